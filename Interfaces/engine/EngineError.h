#pragma once

#include <cstdint>
#include <string_view>

// How a call into the content engine ended.
enum class EngineCode : int32_t {
  kOk = 0,
  kCannotConnect = 1,
  kUnknown = 2,
  kBadArgument = 3,
  kNotFound = 4,
  kContentServersBusy = 5,  // The description says "No CS online" when there are none at all.
  kBadHandle = 6,
  kLoginRefused = 8,

  // The local files are damaged: every code from the first to the last of these.
  kFirstCacheDamage = 14,
  kCacheUnreadable = 20,
  kCacheInterrupted = 22,
  kLastCacheDamage = 22,

  kRunning = 23,
  kAlreadyDone = 24,  // A success.

  // The user must log in again.
  kNotLoggedIn = 25,
  kTicketMissing = 29,
  kTicketInvalid = 33,
  kTicketRevoked = 34,
  kTicketInUseElsewhere = 35,
  kTicketNotYetValid = 36,
  kTicketExpired = 41,
  kLoginRequired = 101,
  kSessionLost = 200,

  kNotSubscribed = 104,
  kNotEnoughDiskSpace = 106,
  kPurchasePending = 111,
  kCacheMissing = 112,
  kCacheNeedsDecryption = 114,
  kAccountDisabled = 115,
  kCacheNeedsValidation = 116,
  kAlreadyRunning = 117,  // A copy of the app that the engine started still runs.
  kOffline = 201,
};

// The record that every engine function fills.
struct EngineError {
  // A record with that code; a description that is too long is cut.
  static EngineError From(EngineCode code, std::string_view description = {}) {
    EngineError error{.code = code};
    description.copy(error.description, sizeof error.description - 1);
    return error;
  }

  bool Succeeded() const { return code == EngineCode::kOk || code == EngineCode::kAlreadyDone; }
  bool IsRunning() const { return code == EngineCode::kRunning; }
  bool Failed() const { return !Succeeded() && !IsRunning(); }

  bool IsCacheDamage() const {
    return code >= EngineCode::kFirstCacheDamage && code <= EngineCode::kLastCacheDamage;
  }
  bool NeedsCacheWork() const {
    return code == EngineCode::kCacheNeedsDecryption || code == EngineCode::kCacheNeedsValidation;
  }

  EngineCode code = EngineCode::kOk;
  int32_t detailType = 0;
  int32_t detailCode = 0;
  char description[256] = {};
};
static_assert(sizeof(EngineError) == 268);
