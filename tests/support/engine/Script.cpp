#include "tests/support/engine/Script.h"

namespace test {

std::optional<ScriptedFailure> Script::TakeFailure() {
  if (failures.empty()) return std::nullopt;
  const ScriptedFailure failure = failures.front();
  if (--failures.front().times == 0) failures.pop_front();
  return failure;
}

Stage& GetStage() {
  // Never destroyed, since the client's static objects may call the engine as they go.
  static Stage* const stage = new Stage;
  return *stage;
}

Script& ScriptOf(EngineFunction function) {
  return GetStage().scripts[function.address];
}

}  // namespace test
