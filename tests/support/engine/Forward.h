/*
 * Carries an engine call from its definition to its script and on to the local engine. Outside a
 * Backstage, Forward and ForwardCall record the call, clear the error and then let a scripted
 * failure, a replacement or the local function decide the result, in that order. ForwardCall also
 * enters the started call as pending, so that later polls can follow the script.
 */
#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>

#include "tests/support/engine/Script.h"

// How a scripted engine function records its call, follows its script and reaches the local engine.
namespace test {

void* FindLocalFunction(const char* name);
void Record(Script& script, const char* name,
            std::initializer_list<std::optional<std::string>> arguments);
// Enters a started call, or one that only has an outcome, among the pending ones.
EngineCallHandle AddPendingCall(Script& script, EngineCallHandle handle);
EngineCallHandle AddPendingCall(Script& script, const EngineError& outcome);

// Gives the recorded text of one argument. Only a const char* shows its characters; other
// pointers, mostly outputs, are left out, and the rest become numbers, so true is "1".
template <typename Argument>
std::optional<std::string> Describe(Argument argument) {
  if constexpr (std::is_same_v<Argument, const char*>) {
    return argument;
  } else if constexpr (std::is_pointer_v<Argument>) {
    return std::nullopt;
  } else {
    return std::to_string(static_cast<long>(argument));
  }
}

// The first parameter serves only to deduce the type that the address is cast to.
template <typename Function>
Function* Local(Function*, const char* name) {
  return reinterpret_cast<Function*>(FindLocalFunction(name));
}

// Runs the function's replacement, or else the local engine's function.
template <typename Function, typename... Arguments>
auto Perform(Function* function, const char* name, Arguments... arguments) {
  // The cast yields null unless the replacement holds exactly a std::function of this signature.
  const auto* replacement = std::any_cast<std::function<Function>>(&ScriptOf(function).replacement);
  // Lasts until the return, so engine calls made by the replacement are neither recorded nor
  // scripted.
  const Backstage backstage;
  return replacement ? (*replacement)(arguments...) : Local(function, name)(arguments...);
}

template <typename... Arguments>
EngineError& ClearedError(Arguments... arguments) {
  // Looking it up by type compiles only if exactly one argument is an EngineError*, which must not
  // be null.
  return *std::get<EngineError*>(std::tuple(arguments...)) = {};
}

// For an immediate function.
template <typename Function, typename... Arguments>
auto Forward(Function* function, const char* name, Arguments... arguments)
    -> decltype(function(arguments...)) {
  if (GetStage().backstageDepth > 0) return Local(function, name)(arguments...);
  Script& script = ScriptOf(function);
  Record(script, name, {Describe(arguments)...});
  EngineError& error = ClearedError(arguments...);
  // Taken after recording, so a failed call is recorded too. The output arguments stay as the
  // caller left them.
  if (const auto failure = script.TakeFailure()) {
    error = failure->error;
    return {};
  }
  const auto result = Perform(function, name, arguments...);
  if (script.endsAlreadyDone && error.Succeeded()) error.code = EngineCode::kAlreadyDone;
  return result;
}

// For a function that starts a call.
template <typename Function, typename... Arguments>
EngineCallHandle ForwardCall(Function* function, const char* name, Arguments... arguments) {
  if (GetStage().backstageDepth > 0) return Local(function, name)(arguments...);
  Script& script = ScriptOf(function);
  Record(script, name, {Describe(arguments)...});
  EngineError& error = ClearedError(arguments...);
  const auto failure = script.TakeFailure();
  // Such a failure leaves nothing to poll; any other one starts normally and shows up when the
  // call is processed.
  if (failure && failure->atStart) {
    error = failure->error;
    return kNoEngineCall;
  }
  // The handle is made up here, and a failure takes precedence over pretending.
  if (failure || (script.pretends && !script.replacement.has_value())) {
    error.code = EngineCode::kRunning;
    return AddPendingCall(script, failure ? failure->error : EngineError());
  }
  return AddPendingCall(script, Perform(function, name, arguments...));
}

}  // namespace test
