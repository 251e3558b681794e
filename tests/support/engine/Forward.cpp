/*
 * Loads the staged Tovek.so, keeps the record of engine calls, and defines the functions that
 * poll, await or abort a started call or set the notification callback. AddPendingCall enters a
 * call with its script in the Stage's pending map. TovekProcessCall and TovekBlockingCall hand it
 * to End, which takes the result from the entry or the local engine and drops the entry once the
 * call is over.
 */
#include "tests/support/engine/Forward.h"

#include <dlfcn.h>

#include <stdexcept>

#include "tests/support/PrivateHome.h"

namespace test {

namespace {

// Ends a pending call with its scripted outcome, or with what `finish` gets of the local engine.
template <typename Finish>
void End(EngineCallHandle handle, EngineError& error, const Finish& finish) {
  // A handle that is not pending belongs to no script, so the local engine alone answers for it.
  const auto call = GetStage().pending.find(handle);
  if (call == GetStage().pending.end()) return finish();
  if (call->second.outcome) {
    error = *call->second.outcome;
  } else {
    finish();
  }
  if (call->second.script->endsAlreadyDone && error.Succeeded()) {
    error.code = EngineCode::kAlreadyDone;
  }
  // A call that still runs keeps its entry, so that the next poll finds its script again.
  if (!error.IsRunning()) GetStage().pending.erase(call);
}

// For the functions that no script records.
void Note(const char* name) {
  if (GetStage().backstageDepth == 0) GetStage().everyCall.emplace_back(name);
}

Script* FindScript(EngineCallHandle handle) {
  const auto call = GetStage().pending.find(handle);
  return call == GetStage().pending.end() ? nullptr : call->second.script;
}

}  // namespace

void* FindLocalFunction(const char* name) {
  // Opened on first use and never closed, so the function addresses stay valid.
  static void* const library = dlopen((ClientFolder() / "Tovek.so").c_str(), RTLD_NOW);
  void* function = library ? dlsym(library, name) : nullptr;
  if (!function) throw std::runtime_error(std::string("The staged Tovek.so lacks ") + name);
  return function;
}

void Record(Script& script, const char* name,
            std::initializer_list<std::optional<std::string>> arguments) {
  std::string& call = script.calls.emplace_back();
  // Empty until an argument has been written, so a skipped pointer leaves no stray comma: 10, a
  // buffer and 64 give "10, 64".
  std::string_view separator;
  for (const auto& argument : arguments) {
    if (!argument) continue;
    call.append(separator).append(*argument);
    separator = ", ";
  }
  GetStage().history.emplace_back(name);
  GetStage().everyCall.emplace_back(name);
}

EngineCallHandle AddPendingCall(Script& script, EngineCallHandle handle) {
  // The address of the script stays good because a std::map does not move its elements.
  if (handle != kNoEngineCall) GetStage().pending[handle] = {&script};
  return handle;
}

EngineCallHandle AddPendingCall(Script& script, const EngineError& outcome) {
  static EngineCallHandle last = 1'000'000'000;  // Beyond the local engine's handles.
  GetStage().pending[++last] = {&script, outcome};
  return last;
}

}  // namespace test

using namespace test;

bool TovekProcessCall(EngineCallHandle call, EngineCallProgress* progress, EngineError* error) {
  Note(__func__);
  *progress = {};
  // A held call reports that it runs, without asking the local engine, until the test releases it.
  if (const Script* script = FindScript(call); script && script->held) {
    if (script->progress) {
      *progress = {true, static_cast<uint32_t>(*script->progress * EngineCallProgress::kComplete)};
    }
    *error = EngineError::From(EngineCode::kRunning);
    return false;
  }
  const auto process = Local(TovekProcessCall, __func__);
  End(call, *error, [&] { process(call, progress, error); });
  // True once the call is over, even if it failed; the error tells which.
  return !error->IsRunning();
}

bool TovekBlockingCall(EngineCallHandle call, EngineBlockingMode mode, EngineError* error) {
  Note(__func__);
  const auto block = Local(TovekBlockingCall, __func__);
  End(call, *error, [&] { block(call, mode, error); });
  return error->Succeeded();
}

bool TovekAbortCall(EngineCallHandle call, EngineError* error) {
  Note(__func__);
  if (const auto pending = GetStage().pending.extract(call)) {
    ++pending.mapped().script->aborts;
    GetStage().history.emplace_back(__func__);
    *error = {};
    // The local engine never issued this handle, so it must not be asked to abort it.
    if (pending.mapped().outcome) return true;
  }
  return Local(TovekAbortCall, __func__)(call, error);
}

bool TovekSetNotificationCallback(EngineNotificationCallback callback, EngineError* error) {
  // Kept even when the script makes the call below fail.
  if (GetStage().backstageDepth == 0) GetStage().callback = callback;
  return Forward(TovekSetNotificationCallback, __func__, callback, error);
}
