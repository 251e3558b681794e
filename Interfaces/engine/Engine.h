#pragma once

#include <cstdint>

#include "Interfaces/engine/EngineError.h"
#include "Interfaces/engine/EngineRecords.h"
#include "Interfaces/engine/PurchaseRecords.h"

// The content engine: accounts, apps, caches, launches and subscriptions.
//
// Every function fills the error record that it takes last. One that returns `bool` is immediate
// and answers whether it succeeded. One that returns an `EngineCallHandle` starts a call, or
// answers `kNoEngineCall`; what its pointers lead to must live until the call has ended. A text is
// cut to the size of its buffer and always terminated; a `length` does not count the terminator.

#pragma GCC visibility push(default)
extern "C" {

// Calls.

// True once the call has ended, which also releases its handle. Until then the code is `kRunning`.
bool TovekProcessCall(EngineCallHandle call, EngineCallProgress* progress, EngineError* error);
bool TovekBlockingCall(EngineCallHandle call, EngineBlockingMode mode, EngineError* error);
bool TovekAbortCall(EngineCallHandle call, EngineError* error);
bool TovekSetNotificationCallback(EngineNotificationCallback callback, EngineError* error);

// Log-in.

// Logs on a user whose password is remembered.
EngineCallHandle TovekSetUser(const char* name, bool* loggedOn, EngineError* error);
EngineCallHandle TovekLogin(const char* name, const char* password, bool remember,
                            EngineError* error);
EngineCallHandle TovekRefreshLogin(const char* password, bool remember, EngineError* error);
EngineCallHandle TovekLogout(EngineError* error);
bool TovekVerifyPassword(const char* password, bool* correct, EngineError* error);
EngineCallHandle TovekRefreshAccountInfo(EngineError* error);
// `identity` may be null.
bool TovekGetUser(char* name, uint32_t size, uint32_t* length, EngineUserIdentity* identity,
                  EngineError* error);
bool TovekGetUserType(uint32_t* flags, EngineError* error);
bool TovekGetAccountStatus(int32_t* status, EngineError* error);
bool TovekGetOfflineStatus(EngineOfflineStatus* status, EngineError* error);
// The client itself counts as one.
int32_t TovekNumAppsRunning(EngineError* error);
// Stops the service, which the next call starts again.
bool TovekCleanup(EngineError* error);
// Stops it for good: until a `TovekCleanup`, every call fails and none starts it again.
bool TovekShutdownEngine(EngineError* error);

// Accounts.

// `created` is false when the name is taken.
EngineCallHandle TovekCreateAccount(const char* name, const char* email, const char* password,
                                    const char* creationKey, const char* question,
                                    const char* answer, bool* created, EngineError* error);
EngineCallHandle TovekIsAccountNameInUse(const char* name, bool* inUse, EngineError* error);
// The names follow one another, each with its terminator, which `bytesUsed` does count.
EngineCallHandle TovekGenerateSuggestedAccountNames(const char* name, const char* seed, char* names,
                                                    uint32_t size, uint32_t* bytesUsed,
                                                    EngineError* error);
EngineCallHandle TovekGetNumAccountsWithEmailAddress(const char* email, uint32_t* count,
                                                     EngineError* error);
EngineCallHandle TovekChangeEmailAddress(const char* email, EngineError* error);
EngineCallHandle TovekChangePassword(const char* oldPassword, const char* newPassword,
                                     EngineError* error);
EngineCallHandle TovekChangePersonalQA(const char* password, const char* question,
                                       const char* answer, EngineError* error);
// `question` holds `kEngineQuestionSize` bytes. It is empty when a code was mailed instead.
EngineCallHandle TovekRequestForgottenPasswordEmail(const char* email, char* question,
                                                    EngineError* error);
EngineCallHandle TovekChangeForgottenPassword(const char* email, const char* answer,
                                              const char* code, const char* newPassword,
                                              bool* changed, EngineError* error);
EngineCallHandle TovekRequestAccountsByEmailAddressEmail(const char* email, EngineError* error);
bool TovekGetCurrentEmailAddress(char* email, uint32_t size, uint32_t* length, EngineError* error);

// Apps.

bool TovekGetAppStats(EngineAppStats* stats, EngineError* error);
bool TovekGetAppIds(int32_t* ids, uint32_t count, EngineError* error);
bool TovekEnumerateApp(int32_t appId, EngineApp* app, EngineError* error);
// Shows the visitor every app in the order of `TovekGetAppIds`: what `TovekEnumerateApp`,
// `TovekIsAppSubscribed`, `TovekEnumerateAppDependency`, `TovekGetAppDir` and
// `TovekGetAppUserDefinedInfo` for each of the `keyCount` keys would answer, in one call.
bool TovekVisitApps(const char* const* keys, uint32_t keyCount, EngineAppVisitor visit,
                    void* context, EngineError* error);
bool TovekIsAppSubscribed(int32_t appId, bool* subscribed, bool* pending, EngineError* error);
bool TovekEnumerateAppDependency(int32_t appId, int32_t index, EngineAppDependency* dependency,
                                 EngineError* error);
bool TovekInsertAppDependency(int32_t appId, int32_t index, const EngineAppDependency* dependency,
                              EngineError* error);
bool TovekRemoveAppDependency(int32_t appId, int32_t index, EngineError* error);
// `folder` holds `kEnginePathSize` bytes.
bool TovekGetAppDir(int32_t appId, char* folder, EngineError* error);
// A missing key gives an empty text.
bool TovekGetAppUserDefinedInfo(int32_t appId, const char* key, char* value, uint32_t size,
                                uint32_t* length, EngineError* error);
bool TovekGetAppUpdateStats(int32_t appId, EngineUpdateKind kind, EngineUpdateStats* stats,
                            EngineError* error);
// `total` is the bytes received during this run.
bool TovekGetTotalUpdateStats(EngineUpdateStats* stats, EngineError* error);
bool TovekGetSponsorUrl(int32_t appId, char* url, uint32_t size, uint32_t* length,
                        EngineError* error);
bool TovekGetContentServerInfo(int32_t appId, EngineContentServer* server, int32_t* serverId,
                               EngineError* error);

// Caches.

// `folder` holds `kEnginePathSize` bytes.
bool TovekGetCacheDefaultDirectory(char* folder, EngineError* error);
bool TovekIsCacheLoadingEnabled(int32_t appId, bool* enabled, EngineError* error);
EngineHandle TovekMountFilesystem(int32_t appId, const char* mountPoint, EngineError* error);
bool TovekUnmountFilesystem(EngineHandle filesystem, EngineError* error);
EngineHandle TovekFindFirst(const char* pattern, EngineFindFilter filter, EngineFindEntry* entry,
                            EngineError* error);
// Answers 0 with the next entry. Anything else ends the search and releases its handle.
int32_t TovekFindNext(EngineHandle search, EngineFindEntry* entry, EngineError* error);
// The size is 0 when there is no local cache, and setting it to 0 deletes the cache.
EngineCallHandle TovekGetAppCacheSize(int32_t appId, int32_t* sizeMb, EngineError* error);
EngineCallHandle TovekSetAppCacheSize(int32_t appId, int32_t sizeMb, EngineError* error);
// Ends as soon as the caches exist; they go on filling in the background.
EngineCallHandle TovekStartLoadingCache(int32_t appId, EngineError* error);
EngineCallHandle TovekStopLoadingCache(int32_t appId, EngineError* error);
EngineCallHandle TovekRepairOrDecryptCaches(int32_t appId, EngineError* error);
EngineCallHandle TovekLoadCacheFromDir(int32_t appId, const char* folder, EngineError* error);
EngineCallHandle TovekWaitForAppReadyToLaunch(int32_t appId, EngineError* error);
// The arguments are the whole request that led to the launch, which the game does not get whole.
// Split as `os::SplitCommandLine` reads them, the game gets the words after the first
// "-applaunch" that is followed by its id; or else, from the first word that names a file inside
// its folder, that word and the words after it; or else every word. Its launch options, which
// the client puts last, come with them in each case.
EngineCallHandle TovekLaunchApp(int32_t appId, int32_t launchOption, const char* arguments,
                                EngineError* error);
EngineCallHandle TovekWaitForResources(const char* listPath, EngineError* error);

// Subscriptions.

bool TovekGetSubscriptionStats(EngineSubscriptionStats* stats, EngineError* error);
bool TovekGetSubscriptionIds(int32_t* ids, uint32_t count, EngineError* error);
bool TovekEnumerateSubscription(int32_t subscriptionId, EngineSubscription* subscription,
                                EngineError* error);
bool TovekEnumerateSubscriptionDiscount(int32_t subscriptionId, int32_t index,
                                        EngineSubscriptionDiscount* discount, EngineError* error);
bool TovekEnumerateSubscriptionDiscountQualifier(int32_t subscriptionId, int32_t discountIndex,
                                                 int32_t index, int32_t* qualifierId,
                                                 EngineError* error);
bool TovekIsSubscribed(int32_t subscriptionId, bool* subscribed, bool* pending, EngineError* error);
bool TovekGetSubscriptionReceipt(int32_t subscriptionId, SubscriptionReceipt* receipt,
                                 EngineError* error);
// `billing` is null for a free subscription. A purchase is answered by a receipt notification.
EngineCallHandle TovekSubscribe(int32_t subscriptionId, const EngineBillingInfo* billing,
                                EngineError* error);
EngineCallHandle TovekAckSubscriptionReceipt(int32_t subscriptionId, EngineError* error);

}  // extern "C"
#pragma GCC visibility pop
