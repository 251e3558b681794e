// The engine functions that need nothing but their script. Forward.cpp has the others.

#include "tests/support/engine/Forward.h"

using test::Forward;
using test::ForwardCall;

// The function passes itself on: its address finds the script and its type fits the local
// counterpart. __func__ is both the recorded name and the symbol looked up in the library, so the
// two cannot drift apart.
EngineCallHandle TovekSetUser(const char* name, bool* loggedOn, EngineError* error) {
  return ForwardCall(TovekSetUser, __func__, name, loggedOn, error);
}

// The password is recorded as plain text and the flag as a digit: "ann", "pw" and true become
// "ann, pw, 1".
EngineCallHandle TovekLogin(const char* name, const char* password, bool remember,
                            EngineError* error) {
  return ForwardCall(TovekLogin, __func__, name, password, remember, error);
}

EngineCallHandle TovekRefreshLogin(const char* password, bool remember, EngineError* error) {
  return ForwardCall(TovekRefreshLogin, __func__, password, remember, error);
}

// The error is not described, so a call is recorded as an empty string; the number of entries
// still tells how often it was made.
EngineCallHandle TovekLogout(EngineError* error) {
  return ForwardCall(TovekLogout, __func__, error);
}

// A scripted failure returns false without writing *correct, so the caller's earlier value remains
// there.
bool TovekVerifyPassword(const char* password, bool* correct, EngineError* error) {
  return Forward(TovekVerifyPassword, __func__, password, correct, error);
}

EngineCallHandle TovekRefreshAccountInfo(EngineError* error) {
  return ForwardCall(TovekRefreshAccountInfo, __func__, error);
}

// The buffer is a plain char* and is left out, but its size is recorded: room for 64 characters
// gives "64".
bool TovekGetUser(char* name, uint32_t size, uint32_t* length, EngineUserIdentity* identity,
                  EngineError* error) {
  return Forward(TovekGetUser, __func__, name, size, length, identity, error);
}

bool TovekGetUserType(uint32_t* flags, EngineError* error) {
  return Forward(TovekGetUserType, __func__, flags, error);
}

bool TovekGetAccountStatus(int32_t* status, EngineError* error) {
  return Forward(TovekGetAccountStatus, __func__, status, error);
}

bool TovekGetOfflineStatus(EngineOfflineStatus* status, EngineError* error) {
  return Forward(TovekGetOfflineStatus, __func__, status, error);
}

// A scripted failure returns 0, which only the error tells apart from a count of zero.
int32_t TovekNumAppsRunning(EngineError* error) {
  return Forward(TovekNumAppsRunning, __func__, error);
}

// A test that calls this itself, as ShellTest::RememberUser does, is recorded just like the client
// unless a Backstage exists.
bool TovekCleanup(EngineError* error) {
  return Forward(TovekCleanup, __func__, error);
}

bool TovekShutdownEngine(EngineError* error) {
  return Forward(TovekShutdownEngine, __func__, error);
}

// The six strings are recorded in the order given here, without the created flag.
EngineCallHandle TovekCreateAccount(const char* name, const char* email, const char* password,
                                    const char* creationKey, const char* question,
                                    const char* answer, bool* created, EngineError* error) {
  return ForwardCall(TovekCreateAccount, __func__, name, email, password, creationKey, question,
                     answer, created, error);
}

// When the script merely pretends, nothing writes *inUse. A test that needs a particular answer
// has to supply a replacement that sets it.
EngineCallHandle TovekIsAccountNameInUse(const char* name, bool* inUse, EngineError* error) {
  return ForwardCall(TovekIsAccountNameInUse, __func__, name, inUse, error);
}

// Both input strings and the size are recorded, but not the names buffer: "ann", "x" and 256 give
// "ann, x, 256".
EngineCallHandle TovekGenerateSuggestedAccountNames(const char* name, const char* seed, char* names,
                                                    uint32_t size, uint32_t* bytesUsed,
                                                    EngineError* error) {
  return ForwardCall(TovekGenerateSuggestedAccountNames, __func__, name, seed, names, size,
                     bytesUsed, error);
}

EngineCallHandle TovekGetNumAccountsWithEmailAddress(const char* email, uint32_t* count,
                                                     EngineError* error) {
  return ForwardCall(TovekGetNumAccountsWithEmailAddress, __func__, email, count, error);
}

EngineCallHandle TovekChangeEmailAddress(const char* email, EngineError* error) {
  return ForwardCall(TovekChangeEmailAddress, __func__, email, error);
}

// The old password comes first in the record, as in "old, new".
EngineCallHandle TovekChangePassword(const char* oldPassword, const char* newPassword,
                                     EngineError* error) {
  return ForwardCall(TovekChangePassword, __func__, oldPassword, newPassword, error);
}

EngineCallHandle TovekChangePersonalQA(const char* password, const char* question,
                                       const char* answer, EngineError* error) {
  return ForwardCall(TovekChangePersonalQA, __func__, password, question, answer, error);
}

// The question is an output, and its missing const is what keeps it out of the record. Only the
// email address appears there.
EngineCallHandle TovekRequestForgottenPasswordEmail(const char* email, char* question,
                                                    EngineError* error) {
  return ForwardCall(TovekRequestForgottenPasswordEmail, __func__, email, question, error);
}

EngineCallHandle TovekChangeForgottenPassword(const char* email, const char* answer,
                                              const char* code, const char* newPassword,
                                              bool* changed, EngineError* error) {
  return ForwardCall(TovekChangeForgottenPassword, __func__, email, answer, code, newPassword,
                     changed, error);
}

EngineCallHandle TovekRequestAccountsByEmailAddressEmail(const char* email, EngineError* error) {
  return ForwardCall(TovekRequestAccountsByEmailAddressEmail, __func__, email, error);
}

bool TovekGetCurrentEmailAddress(char* email, uint32_t size, uint32_t* length, EngineError* error) {
  return Forward(TovekGetCurrentEmailAddress, __func__, email, size, length, error);
}

bool TovekGetAppStats(EngineAppStats* stats, EngineError* error) {
  return Forward(TovekGetAppStats, __func__, stats, error);
}

// The count is the room in ids and is the only thing recorded, so space for 12 ids gives "12".
bool TovekGetAppIds(int32_t* ids, uint32_t count, EngineError* error) {
  return Forward(TovekGetAppIds, __func__, ids, count, error);
}

bool TovekEnumerateApp(int32_t appId, EngineApp* app, EngineError* error) {
  return Forward(TovekEnumerateApp, __func__, appId, app, error);
}

// The keys are a pointer to pointers, so the record has their count but not their text. Engine
// calls that the visitor makes before this returns run under the Backstage of Perform, and are
// neither recorded nor scripted.
bool TovekVisitApps(const char* const* keys, uint32_t keyCount, EngineAppVisitor visit,
                    void* context, EngineError* error) {
  return Forward(TovekVisitApps, __func__, keys, keyCount, visit, context, error);
}

bool TovekIsAppSubscribed(int32_t appId, bool* subscribed, bool* pending, EngineError* error) {
  return Forward(TovekIsAppSubscribed, __func__, appId, subscribed, pending, error);
}

bool TovekEnumerateAppDependency(int32_t appId, int32_t index, EngineAppDependency* dependency,
                                 EngineError* error) {
  return Forward(TovekEnumerateAppDependency, __func__, appId, index, dependency, error);
}

// The dependency is a struct behind a pointer, so the record shows where it was inserted but not
// what it holds.
bool TovekInsertAppDependency(int32_t appId, int32_t index, const EngineAppDependency* dependency,
                              EngineError* error) {
  return Forward(TovekInsertAppDependency, __func__, appId, index, dependency, error);
}

bool TovekRemoveAppDependency(int32_t appId, int32_t index, EngineError* error) {
  return Forward(TovekRemoveAppDependency, __func__, appId, index, error);
}

// No size is passed for the folder, so the caller's buffer must have room for whatever path is
// written.
bool TovekGetAppDir(int32_t appId, char* folder, EngineError* error) {
  return Forward(TovekGetAppDir, __func__, appId, folder, error);
}

// Input and size are recorded around the skipped buffer: app 10, key "name" and size 64 give "10,
// name, 64".
bool TovekGetAppUserDefinedInfo(int32_t appId, const char* key, char* value, uint32_t size,
                                uint32_t* length, EngineError* error) {
  return Forward(TovekGetAppUserDefinedInfo, __func__, appId, key, value, size, length, error);
}

// The kind is recorded as its number, not by name.
bool TovekGetAppUpdateStats(int32_t appId, EngineUpdateKind kind, EngineUpdateStats* stats,
                            EngineError* error) {
  return Forward(TovekGetAppUpdateStats, __func__, appId, kind, stats, error);
}

bool TovekGetTotalUpdateStats(EngineUpdateStats* stats, EngineError* error) {
  return Forward(TovekGetTotalUpdateStats, __func__, stats, error);
}

bool TovekGetSponsorUrl(int32_t appId, char* url, uint32_t size, uint32_t* length,
                        EngineError* error) {
  return Forward(TovekGetSponsorUrl, __func__, appId, url, size, length, error);
}

bool TovekGetContentServerInfo(int32_t appId, EngineContentServer* server, int32_t* serverId,
                               EngineError* error) {
  return Forward(TovekGetContentServerInfo, __func__, appId, server, serverId, error);
}

bool TovekGetCacheDefaultDirectory(char* folder, EngineError* error) {
  return Forward(TovekGetCacheDefaultDirectory, __func__, folder, error);
}

bool TovekIsCacheLoadingEnabled(int32_t appId, bool* enabled, EngineError* error) {
  return Forward(TovekIsCacheLoadingEnabled, __func__, appId, enabled, error);
}

// The result stands for a mount and not for a started call, so this goes through Forward and
// nothing becomes pending. A scripted failure returns a value-initialized handle.
EngineHandle TovekMountFilesystem(int32_t appId, const char* mountPoint, EngineError* error) {
  return Forward(TovekMountFilesystem, __func__, appId, mountPoint, error);
}

bool TovekUnmountFilesystem(EngineHandle filesystem, EngineError* error) {
  return Forward(TovekUnmountFilesystem, __func__, filesystem, error);
}

EngineHandle TovekFindFirst(const char* pattern, EngineFindFilter filter, EngineFindEntry* entry,
                            EngineError* error) {
  return Forward(TovekFindFirst, __func__, pattern, filter, entry, error);
}

// A scripted failure returns 0 and leaves the entry untouched, so the error has to be read as
// well.
int32_t TovekFindNext(EngineHandle search, EngineFindEntry* entry, EngineError* error) {
  return Forward(TovekFindNext, __func__, search, entry, error);
}

// Here sizeMb is an output and is not recorded: asking about app 10 gives "10".
EngineCallHandle TovekGetAppCacheSize(int32_t appId, int32_t* sizeMb, EngineError* error) {
  return ForwardCall(TovekGetAppCacheSize, __func__, appId, sizeMb, error);
}

// Here sizeMb is a value and is recorded: 512 for app 10 gives "10, 512".
EngineCallHandle TovekSetAppCacheSize(int32_t appId, int32_t sizeMb, EngineError* error) {
  return ForwardCall(TovekSetAppCacheSize, __func__, appId, sizeMb, error);
}

// With its script held, the call keeps running through each TovekProcessCall. A scripted progress
// of 0.5 is then reported as half of EngineCallProgress::kComplete.
EngineCallHandle TovekStartLoadingCache(int32_t appId, EngineError* error) {
  return ForwardCall(TovekStartLoadingCache, __func__, appId, error);
}

// This has a script of its own, so holding or failing it does not touch TovekStartLoadingCache.
// Nor does it drop a pending start call, which leaves the map only when it ends or is aborted.
EngineCallHandle TovekStopLoadingCache(int32_t appId, EngineError* error) {
  return ForwardCall(TovekStopLoadingCache, __func__, appId, error);
}

EngineCallHandle TovekRepairOrDecryptCaches(int32_t appId, EngineError* error) {
  return ForwardCall(TovekRepairOrDecryptCaches, __func__, appId, error);
}

EngineCallHandle TovekLoadCacheFromDir(int32_t appId, const char* folder, EngineError* error) {
  return ForwardCall(TovekLoadCacheFromDir, __func__, appId, folder, error);
}

// If the script ends already done, the call still starts as usual; only a successful end is turned
// into EngineCode::kAlreadyDone, in End.
EngineCallHandle TovekWaitForAppReadyToLaunch(int32_t appId, EngineError* error) {
  return ForwardCall(TovekWaitForAppReadyToLaunch, __func__, appId, error);
}

// The option stands between the id and the arguments in the record: 10, 0 and "-window" give "10,
// 0, -window".
EngineCallHandle TovekLaunchApp(int32_t appId, int32_t launchOption, const char* arguments,
                                EngineError* error) {
  return ForwardCall(TovekLaunchApp, __func__, appId, launchOption, arguments, error);
}

EngineCallHandle TovekWaitForResources(const char* listPath, EngineError* error) {
  return ForwardCall(TovekWaitForResources, __func__, listPath, error);
}

bool TovekGetSubscriptionStats(EngineSubscriptionStats* stats, EngineError* error) {
  return Forward(TovekGetSubscriptionStats, __func__, stats, error);
}

bool TovekGetSubscriptionIds(int32_t* ids, uint32_t count, EngineError* error) {
  return Forward(TovekGetSubscriptionIds, __func__, ids, count, error);
}

bool TovekEnumerateSubscription(int32_t subscriptionId, EngineSubscription* subscription,
                                EngineError* error) {
  return Forward(TovekEnumerateSubscription, __func__, subscriptionId, subscription, error);
}

// Subscription and index are both recorded, so requests for several discounts of one subscription
// can be told apart: "7, 0" and "7, 1".
bool TovekEnumerateSubscriptionDiscount(int32_t subscriptionId, int32_t index,
                                        EngineSubscriptionDiscount* discount, EngineError* error) {
  return Forward(TovekEnumerateSubscriptionDiscount, __func__, subscriptionId, index, discount,
                 error);
}

// Three numbers lead to one qualifier: subscription 7, its discount 0 and index 1 are recorded as
// "7, 0, 1".
bool TovekEnumerateSubscriptionDiscountQualifier(int32_t subscriptionId, int32_t discountIndex,
                                                 int32_t index, int32_t* qualifierId,
                                                 EngineError* error) {
  return Forward(TovekEnumerateSubscriptionDiscountQualifier, __func__, subscriptionId,
                 discountIndex, index, qualifierId, error);
}

// Neither flag is written on a scripted failure, so callers see what they had put there.
bool TovekIsSubscribed(int32_t subscriptionId, bool* subscribed, bool* pending,
                       EngineError* error) {
  return Forward(TovekIsSubscribed, __func__, subscriptionId, subscribed, pending, error);
}

bool TovekGetSubscriptionReceipt(int32_t subscriptionId, SubscriptionReceipt* receipt,
                                 EngineError* error) {
  return Forward(TovekGetSubscriptionReceipt, __func__, subscriptionId, receipt, error);
}

// The billing details sit behind a struct pointer and stay out of the record, which holds only the
// id, such as "6" for sample::kPaidGameSubscription.
EngineCallHandle TovekSubscribe(int32_t subscriptionId, const EngineBillingInfo* billing,
                                EngineError* error) {
  return ForwardCall(TovekSubscribe, __func__, subscriptionId, billing, error);
}

// A scripted failure set to two times fails two calls in a row; the third reaches the replacement,
// the pretended success or the local engine.
EngineCallHandle TovekAckSubscriptionReceipt(int32_t subscriptionId, EngineError* error) {
  return ForwardCall(TovekAckSubscriptionReceipt, __func__, subscriptionId, error);
}
