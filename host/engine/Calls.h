#pragma once

#include <cstdint>
#include <functional>
#include <map>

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

// The calls that have been started and whose end the client has not seen yet.
class Calls {
 public:
  EngineCallHandle Add(CallStep step);
  CallState Poll(EngineCallHandle handle);
  EngineError Wait(EngineCallHandle handle);
  void Abort(EngineCallHandle handle);

 private:
  CallStep& Get(EngineCallHandle handle);

  std::map<EngineCallHandle, CallStep> steps_;
};

// A handle that this process has not given out before, even across a clean-up.
int32_t NewHandle();

}  // namespace engine
