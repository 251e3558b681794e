#pragma once

#include <cstdint>

#include "Interfaces/SharedText.h"

// The records and codes of the engine's calls, accounts, apps and caches.

using EngineCallHandle = int32_t;
inline constexpr EngineCallHandle kNoEngineCall = 0;

// A mounted filesystem or a running search; 0 is none.
using EngineHandle = int32_t;

// The sizes of the buffers that some functions fill without being told a size.
inline constexpr uint32_t kEnginePathSize = 260;
inline constexpr uint32_t kEngineQuestionSize = 256;

// Whether the engine may get on with other calls while one is waited for.
enum class EngineBlockingMode : int32_t { kExclusive = 0, kShared = 1 };

struct EngineCallProgress {
  static constexpr uint32_t kOnePercent = 4096;
  static constexpr uint32_t kComplete = 100 * kOnePercent;

  int32_t hasProgress = 0;
  uint32_t scaledPercent = 0;
};
static_assert(sizeof(EngineCallProgress) == 8);

enum class EngineNotification : int32_t {
  kAppsChanged = 2,
  kMustRestart = 3,
  kSponsorChanged = 4,         // With an app id.
  kSubscriptionReceipt = 5,    // With a subscription id, or -1.
  kConnectionLost = 6,         // With an app id.
  kCacheLoaded = 7,            // With an app id.
  kCacheWorkInFront = 8,       // With an app id.
  kCacheWorkInBackground = 9,  // With an app id.
};

// May be called on any thread, and must not call the engine.
using EngineNotificationCallback = void (*)(EngineNotification code, int32_t value);

enum class EngineOfflineStatus : int32_t {
  kOnline = 0,
  kOffline = 1,
  kOfflineFileSystem = 2,
  kBFS = 3,
};

struct EngineUserIdentity {
  uint16_t instance = 0;
  uint8_t padding[6] = {};
  uint32_t accountLow = 0;
  uint32_t accountHigh = 0;
};
static_assert(sizeof(EngineUserIdentity) == 16);

// How many apps there are, and the buffer sizes that hold any app's texts with their terminator.
struct EngineAppStats {
  uint32_t appCount = 0;
  uint32_t nameSize = 0;
  uint32_t labelSize = 0;
  uint32_t cacheFileNameSize = 0;
};

// The caller supplies the four buffers; the engine fills them and the rest.
struct EngineApp {
  char* name = nullptr;
  uint32_t nameSize = 0;
  char* latestLabel = nullptr;
  uint32_t latestLabelSize = 0;
  char* installedLabel = nullptr;
  uint32_t installedLabelSize = 0;
  char* cacheFileName = nullptr;
  uint32_t cacheFileNameSize = 0;

  int32_t id = 0;
  int32_t latestVersion = 0;
  int32_t installedVersion = 0;
  int32_t minimumCacheSizeMb = 0;
  int32_t fullCacheSizeMb = 0;
  int32_t dependencyCount = 0;
};

// A cache that an app needs.
struct EngineAppDependency {
  int32_t cacheId = 0;
  int32_t isRequired = 0;  // Only a dependency that is not required can be removed.
  int32_t reserved = 0;
};

enum class EngineUpdateKind : int32_t {
  kTransferred = 1,    // `total` is the bytes received during this run.
  kContent = 4,        // Bytes of all the app's caches.
  kNeededOffline = 5,  // Bytes that the app cannot run offline without.
};

struct EngineUpdateStats {
  uint64_t total = 0;
  uint64_t done = 0;
};
static_assert(sizeof(EngineUpdateStats) == 16);

// One app as a refresh of the client reads it, with the values of the keys asked for. What it
// points to lives until the visitor returns.
struct EngineAppSummary {
  int32_t id = 0;
  int32_t latestVersion = 0;
  int32_t installedVersion = 0;
  int32_t minimumCacheSizeMb = 0;
  int32_t fullCacheSizeMb = 0;
  // What `TovekGetAppCacheSize` and `TovekGetAppUpdateStats` of `kContent` would answer now.
  int32_t cacheSizeMb = 0;
  EngineUpdateStats content;
  bool subscribed = false;
  bool pending = false;
  const char* name = "";
  // The name as the engine keeps it while it runs, which a copy shares; null when `name` was made
  // for this call. It is `name` only when `name` points into it.
  const text::SharedText* sharedName = nullptr;
  const char* cacheFileName = "";
  // As `sharedName` is to `name`.
  const text::SharedText* sharedCacheFileName = nullptr;
  const char* folder = "";  // As `TovekGetAppDir` gives it; empty when that would fail.
  const EngineAppDependency* dependencies = nullptr;
  int32_t dependencyCount = 0;
  const char* const* values = nullptr;  // One for each key, in their order; empty when missing.
};

// Called on the caller's thread, and must not call the engine.
using EngineAppVisitor = void (*)(void* context, const EngineAppSummary* app);

struct EngineContentServer {
  char name[20] = {};
};

enum class EngineFindFilter : int32_t { kLocalOnly = 0, kAll = 1 };
enum class EngineEntryKind : int32_t { kFile = 0, kFolder = 1 };

struct EngineFindEntry {
  EngineEntryKind kind = EngineEntryKind::kFile;
  char name[kEnginePathSize] = {};
};
