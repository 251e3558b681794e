#include "host/engine/Calls.h"

#include <chrono>
#include <thread>

#include "host/engine/EngineFailure.h"

namespace engine {

int32_t NewHandle() {
  static int32_t last = 0;
  return ++last;
}

EngineCallHandle Calls::Add(CallStep step) {
  return steps_.emplace(NewHandle(), std::move(step)).first->first;
}

CallState Calls::Poll(EngineCallHandle handle) {
  const CallStep& step = Get(handle);
  CallState state;
  if (const EngineError error = Attempt([&] { state = step(); }); error.Failed()) {
    state.result = error;
  }
  if (!state.result.IsRunning()) steps_.erase(handle);
  return state;
}

EngineError Calls::Wait(EngineCallHandle handle) {
  constexpr std::chrono::milliseconds kPause(2);
  CallState state;
  while ((state = Poll(handle)).result.IsRunning()) {
    std::this_thread::sleep_for(kPause);
  }
  return state.result;
}

void Calls::Abort(EngineCallHandle handle) {
  Get(handle);
  steps_.erase(handle);
}

CallStep& Calls::Get(EngineCallHandle handle) {
  Require(steps_.contains(handle), EngineCode::kBadHandle, "There is no such call.");
  return steps_.at(handle);
}

}  // namespace engine
