#pragma once

#include <any>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Interfaces/engine/Engine.h"

// What `ScriptedEngine` shares with the engine functions that it defines. Tests need none of it.
namespace test {

// Any function of the engine.
struct EngineFunction {
  template <typename Function>
  EngineFunction(Function* function) : address(reinterpret_cast<void*>(function)) {}

  void* address;
};

struct ScriptedFailure {
  EngineError error;
  bool atStart = false;
  int times = 1;
};

// What a test wants of one function, and the calls made to it.
struct Script {
  std::optional<ScriptedFailure> TakeFailure();

  std::deque<ScriptedFailure> failures;
  std::any replacement;
  bool pretends = false;  // Succeeds without reaching the local engine.
  bool endsAlreadyDone = false;
  bool held = false;
  std::optional<float> progress;
  std::vector<std::string> calls;
  int aborts = 0;
};

struct PendingCall {
  Script* script = nullptr;
  std::optional<EngineError> outcome;  // Set when the local engine does not know the call.
};

struct Stage {
  std::map<void*, Script> scripts;
  std::map<EngineCallHandle, PendingCall> pending;
  std::vector<std::string> history;
  std::vector<std::string> everyCall;  // With polls, waits and aborts.
  EngineNotificationCallback callback = nullptr;
  int backstageDepth = 0;
};

Stage& GetStage();
Script& ScriptOf(EngineFunction function);

// While one exists, calls go straight to the local engine.
struct Backstage {
  Backstage() { ++GetStage().backstageDepth; }
  ~Backstage() { --GetStage().backstageDepth; }
};

}  // namespace test
