#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Interfaces/engine/Engine.h"
#include "tests/support/engine/SampleCatalogue.h"
#include "tests/support/engine/Script.h"

namespace test {

// The content engine of a test program. Every call goes on to the real local engine, in the test's
// own home, unless the test has scripted it:
//
//   engine.LogIn();
//   engine.Install(sample::kFreeGame);
//   engine.Fail(TovekLaunchApp, EngineCode::kTicketExpired);
//   ...
//   EXPECT_THAT(engine.Calls(TovekLaunchApp), ElementsAre("10, 0, -windowed"));
//
// Downloads are instant, and a launch succeeds without starting a process. The engine reads its
// catalogue at its first call, so a test can add files under "Catalogue/" before that.
class ScriptedEngine {
 public:
  static constexpr char kUser[] = "alice";
  static constexpr char kPassword[] = "open-sesame";
  static constexpr char kEmail[] = "alice@example.com";
  static constexpr char kQuestion[] = "What was your first pet called?";
  static constexpr char kAnswer[] = "biscuit";
  static constexpr char kTestCard[] = "4242424242424242";
  static constexpr int kAlways = -1;

  ScriptedEngine();
  ~ScriptedEngine();
  ScriptedEngine(const ScriptedEngine&) = delete;
  ScriptedEngine& operator=(const ScriptedEngine&) = delete;

  // Preparing the service. None of this is scripted, recorded or notified.

  // Makes an account with the default subscription, and leaves nobody logged in.
  void CreateAccount(const std::string& name = kUser);
  // Makes the account first when there is none.
  void LogIn(const std::string& name = kUser, bool remember = false);
  void Subscribe(int subscriptionId);
  // Each of these three takes the first subscription that has the app, when that is needed.
  void Own(int appId);
  void Install(int appId);
  // Leaves the game installed with nothing downloaded yet.
  void BeginInstall(int appId);
  // Sets a key of "Catalogue/Service.qdf" and restarts the engine, which logs the user out.
  void Configure(const std::string& key, int value);
  void StartRealGames() { ScriptOf(TovekLaunchApp).pretends = false; }

  // Scripting a function. Failures queue up, each for that many calls.

  // An asynchronous call starts well and ends with the failure.
  void Fail(EngineFunction function, EngineCode code, std::string_view description = {},
            int times = 1);
  // An asynchronous call gives no handle.
  void FailToStart(EngineFunction function, EngineCode code, int times = 1);
  // Its calls do their work and end with `kAlreadyDone` in place of `kOk`.
  void EndAsAlreadyDone(EngineFunction function) { ScriptOf(function).endsAlreadyDone = true; }
  // Its calls poll as running, with that progress from 0 to 1, until they are released.
  void Hold(EngineFunction function, std::optional<float> progress = {});
  void Release(EngineFunction function) { ScriptOf(function).held = false; }
  // Engine calls that the replacement makes go straight to the local engine.
  template <typename Function>
  void Replace(Function* function, std::type_identity_t<std::function<Function>> replacement) {
    ScriptOf(function).replacement = std::move(replacement);
  }
  // A refresh sees each app as the change leaves it.
  void ChangeApps(std::function<void(EngineAppSummary& app)> change);
  void SetOfflineStatus(EngineOfflineStatus status);
  void Notify(EngineNotification code, int value = 0) const;

  // What the client did.

  // Each call's numbers and texts, joined by ", ".
  std::vector<std::string> Calls(EngineFunction function) const { return ScriptOf(function).calls; }
  int CallCount(EngineFunction function) const { return static_cast<int>(Calls(function).size()); }
  int AbortCount(EngineFunction function) const { return ScriptOf(function).aborts; }
  // Calls that were started and have neither been seen to end nor been aborted.
  int PendingCount() const { return static_cast<int>(GetStage().pending.size()); }
  // The names of the functions called, in order, without polls and waits.
  const std::vector<std::string>& History() const { return GetStage().history; }
  // The names of all functions called, in order, polls and waits and aborts among them.
  const std::vector<std::string>& EveryCall() const { return GetStage().everyCall; }
  // Also gives back the record's memory, which a library of many games fills by megabytes.
  void ForgetCalls();

 private:
  std::map<std::string, int> settings_;
};

}  // namespace test
