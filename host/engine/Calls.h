#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "Interfaces/engine/EngineError.h"
#include "Interfaces/engine/EngineRecords.h"

namespace engine {

// How far a call has come. It has no progress to show while `work.total` is 0.
struct CallState {
  EngineError result = EngineError::From(EngineCode::kRunning);
  EngineUpdateStats work;
};

// Brings a call a little further each time it is run; it may also fail by throwing.
using CallStep = std::function<CallState()>;
// Work for the engine's own thread, which answers what hands its outputs to the caller. That runs
// on the caller's thread once a poll has seen the work succeed, and never after an abort.
using CallWork = std::function<std::function<void()>()>;

// Held by each thread while it uses the service.
std::recursive_mutex& ServiceMutex();

// The calls that have been started and whose end the client has not seen yet. Their steps run on
// the polling thread, their work on a thread of their own; both hold the service's mutex.
class Calls {
 public:
  Calls();
  Calls(const Calls&) = delete;
  Calls& operator=(const Calls&) = delete;
  // Work that has not begun is dropped; work under way ends first.
  ~Calls();

  EngineCallHandle Add(CallStep step);
  EngineCallHandle Add(CallWork work);
  // These three take the service's mutex only to run a step, so that work on the engine's thread
  // goes on meanwhile.
  CallState Poll(EngineCallHandle handle);
  EngineError Wait(EngineCallHandle handle);
  void Abort(EngineCallHandle handle);
  // Until the work given to the engine's thread has ended, so that what the caller does next sees
  // all that it did, as if it had been done at once. At once on that thread.
  void AwaitWork();

 private:
  struct Call {
    CallStep step;                      // Empty for work on the engine's thread.
    std::optional<EngineError> result;  // The work's, once it has ended.
    std::function<void()> deliver;
  };

  Call& Get(EngineCallHandle handle);
  CallState RunStep(EngineCallHandle handle, std::unique_lock<std::mutex>& lock);
  CallState Finish(EngineCallHandle handle, std::unique_lock<std::mutex>& lock);
  void RunWork(std::stop_token stop);

  std::mutex mutex_;  // Guards the four below. Never taken while the service's mutex is wanted.
  std::map<EngineCallHandle, Call> calls_;
  std::deque<std::pair<EngineCallHandle, CallWork>> queue_;
  bool working_ = false;
  std::condition_variable_any changed_;
  // Waiting from the start, as a thread that begins only with the first work keeps it waiting.
  std::jthread thread_;
};

// A handle that this process has not given out before, even across a clean-up.
int32_t NewHandle();

}  // namespace engine
