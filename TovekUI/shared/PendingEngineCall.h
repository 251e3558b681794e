#pragma once

#include <optional>
#include <string>

#include "Interfaces/engine/Engine.h"

// One asynchronous engine call, from its start to its end. It is aborted when this object goes.
//
//   EngineError error = login_.Start(TovekLogin, name, password, remember);
//   ...
//   if (login_.IsPending()) error = login_.Poll();  // On each tick.
//
// The records that it answers have either failed, or the code `kRunning`, or the code `kOk`, and
// the call is pending exactly while the code is `kRunning`. Once the client has shut the engine
// down, nothing reaches it: a start fails, and a pending call stays pending until it is aborted.
class PendingEngineCall {
 public:
  PendingEngineCall() = default;
  ~PendingEngineCall() { Abort(); }
  PendingEngineCall(const PendingEngineCall&) = delete;
  PendingEngineCall& operator=(const PendingEngineCall&) = delete;

  // Aborts a pending call and starts `function(arguments..., &error)`. The answer is `kRunning` or
  // a failure; a start that gives no handle has failed.
  template <typename Function, typename... Arguments>
  EngineError Start(Function* function, const Arguments&... arguments) {
    Abort();
    if (IsEngineShutDown()) return ShutDownError();
    EngineError error;
    handle_ = function(Pass(arguments)..., &error);
    return Started(error);
  }

  // Starts a call and waits for its end.
  template <typename Function, typename... Arguments>
  static EngineError Run(EngineBlockingMode mode, Function* function,
                         const Arguments&... arguments) {
    PendingEngineCall call;
    const EngineError error = call.Start(function, arguments...);
    return call.IsPending() ? call.Wait(mode) : error;
  }

  bool IsPending() const { return handle_ != kNoEngineCall; }

  // Fails when no call is pending.
  EngineError Poll();

  // These two succeed when no call is pending.
  EngineError Wait(EngineBlockingMode mode);
  EngineError Abort();

  // From 0 to 1, when the last poll reported any.
  std::optional<float> GetProgress() const { return progress_; }

 private:
  static const char* Pass(const std::string& text) { return text.c_str(); }
  template <typename Argument>
  static const Argument& Pass(const Argument& argument) {
    return argument;
  }

  static bool IsEngineShutDown();
  static EngineError ShutDownError();
  EngineError Started(const EngineError& error);
  EngineError Ended(const EngineError& error);

  EngineCallHandle handle_ = kNoEngineCall;
  std::optional<float> progress_;
};
