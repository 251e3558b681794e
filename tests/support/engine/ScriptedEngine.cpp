/*
 * Prepares the local engine for a test and scripts how it answers the client. Preparation runs
 * through Must, which waits for asynchronous calls and turns a failure into an exception.
 * Scripting writes to the state behind GetStage and ScriptOf, which lies outside the object, so
 * the constructor and destructor both reset it. Settings gather in settings_ and reach the engine
 * through a file that Configure rewrites.
 */
#include "tests/support/engine/ScriptedEngine.h"

#include <algorithm>
#include <stdexcept>

#include "tests/support/PrivateHome.h"

namespace test {

namespace {

// Calls an immediate function, or starts a call and waits for it. Any failure fails the test.
template <typename Function, typename... Arguments>
void Must(Function* function, Arguments... arguments) {
  // Lives to the end of the function, so the wait runs under it as well as the call.
  const Backstage backstage;
  EngineError error;
  const auto result = function(arguments..., &error);
  // While the call is running, result is only its handle. The wait puts the outcome into the same
  // error, so one check serves both kinds of call.
  if (error.IsRunning()) TovekBlockingCall(result, EngineBlockingMode::kShared, &error);
  if (error.Failed()) {
    throw std::runtime_error(std::string("Preparing the engine failed: ") + error.description);
  }
}

// Keeps notifications from the client.
struct Silence {
  Silence() { Must(TovekSetNotificationCallback, nullptr); }
  // Relies on the stage still holding the client's callback after the constructor gave the engine
  // null.
  ~Silence() { Must(TovekSetNotificationCallback, GetStage().callback); }
};

int FindSubscriptionWithApp(int appId) {
  EngineSubscriptionStats stats;
  Must(TovekGetSubscriptionStats, &stats);
  std::vector<int32_t> ids(stats.subscriptionCount);
  Must(TovekGetSubscriptionIds, ids.data(), stats.subscriptionCount);
  for (const int id : ids) {
    // A fresh buffer for each subscription, so that no ids of the one before linger in the tail,
    // which the count searches too.
    std::vector<int32_t> apps(stats.maxAppCount);
    EngineSubscription subscription{.appIds = apps.data(), .appIdCapacity = stats.maxAppCount};
    Must(TovekEnumerateSubscription, id, &subscription);
    if (subscription.billingType != BillingType::kNotForSale && std::ranges::count(apps, appId)) {
      return id;
    }
  }
  throw std::runtime_error("No subscription has app " + std::to_string(appId));
}

bool IsOwned(int appId) {
  bool owned = false;
  bool pending = false;
  Must(TovekIsAppSubscribed, appId, &owned, &pending);
  return owned;
}

}  // namespace

ScriptedEngine::ScriptedEngine() {
  GetStage() = {};
  // Comes after the reset, which would wipe it.
  ScriptOf(TovekLaunchApp).pretends = true;
  Configure("KilobytesPerSecond", 0);
}

ScriptedEngine::~ScriptedEngine() {
  Must(TovekCleanup);
  GetStage() = {};
}

void ScriptedEngine::CreateAccount(const std::string& name) {
  LogIn(name);
  Must(TovekLogout);
}

// The account is made only while the "Offline" setting is absent or 0, so an offline login needs
// an account from before. The default subscription follows the login, and only when this call made
// the account.
void ScriptedEngine::LogIn(const std::string& name, bool remember) {
  bool created = false;
  const bool offline = settings_.contains("Offline") && settings_.at("Offline") != 0;
  if (!offline) {
    Must(TovekCreateAccount, name.c_str(), kEmail, kPassword, "", kQuestion, kAnswer, &created);
  }
  Must(TovekLogin, name.c_str(), kPassword, remember);
  if (created) Must(TovekSubscribe, 0, nullptr);
}

void ScriptedEngine::Subscribe(int subscriptionId) {
  const Silence silence;
  EngineBillingInfo billing{.cardType = CardType::kVisa};
  // Copies the closing null as well, 17 characters for the 16 digits.
  std::ranges::copy(kTestCard, billing.cardNumber);
  Must(TovekSubscribe, subscriptionId, &billing);
  Must(TovekAckSubscriptionReceipt, subscriptionId);
}

void ScriptedEngine::Own(int appId) {
  if (!IsOwned(appId)) Subscribe(FindSubscriptionWithApp(appId));
}

void ScriptedEngine::Install(int appId) {
  Own(appId);
  // Made after Own, because the Silence inside Subscribe restores the callback when it ends and
  // would cut this one short.
  const Silence silence;
  Must(TovekStartLoadingCache, appId);
  Must(TovekWaitForAppReadyToLaunch, appId);
}

void ScriptedEngine::BeginInstall(int appId) {
  Own(appId);
  Must(TovekSetAppCacheSize, appId, 1);
}

// Writes all settings so far, not just the new one: after the constructor, setting "Offline" to 1
// gives a file with both "KilobytesPerSecond" and "Offline". The cleanup comes first, as the
// engine reads its files at its first call.
void ScriptedEngine::Configure(const std::string& key, int value) {
  Must(TovekCleanup);
  settings_[key] = value;
  std::string keys;
  for (const auto& [name, number] : settings_) {
    keys += '"' + name + "\" \"" + std::to_string(number) + "\"\n";
  }
  WriteFile(DataFolder() / "Catalogue/Service.qdf", "\"Service\"\n{\n" + keys + "}\n");
  if (GetStage().callback) Must(TovekSetNotificationCallback, GetStage().callback);
}

void ScriptedEngine::ChangeApps(std::function<void(EngineAppSummary& app)> change) {
  struct Visit {
    EngineAppVisitor visit;
    void* context;
    const std::function<void(EngineAppSummary&)>& change;
  };
  Replace(TovekVisitApps,
          [change = std::move(change)](const char* const* keys, uint32_t keyCount,
                                       EngineAppVisitor visit, void* context, EngineError* error) {
            Visit outer{visit, context, change};
            // The visitor is a plain function pointer and can capture nothing, so the change and
            // the caller's own visitor travel through the context. That context is on the stack
            // and serves only visits made during the call.
            const auto visitChanged = [](void* changing, const EngineAppSummary* app) {
              const Visit& inner = *static_cast<Visit*>(changing);
              EngineAppSummary changed = *app;
              inner.change(changed);
              inner.visit(inner.context, &changed);
            };
            return TovekVisitApps(keys, keyCount, visitChanged, &outer, error);
          });
}

void ScriptedEngine::Fail(EngineFunction function, EngineCode code, std::string_view description,
                          int times) {
  ScriptOf(function).failures.push_back(
      {.error = EngineError::From(code, description.empty() ? "A scripted failure." : description),
       .times = times});
}

void ScriptedEngine::FailToStart(EngineFunction function, EngineCode code, int times) {
  Fail(function, code, {}, times);
  // The last entry is the one that Fail has just queued.
  ScriptOf(function).failures.back().atStart = true;
}

void ScriptedEngine::Hold(EngineFunction function, std::optional<float> progress) {
  ScriptOf(function).held = true;
  // Without a progress, this clears the one from an earlier Hold.
  ScriptOf(function).progress = progress;
}

void ScriptedEngine::SetOfflineStatus(EngineOfflineStatus status) {
  Replace(TovekGetOfflineStatus, [status](EngineOfflineStatus* answer, EngineError*) {
    *answer = status;
    return true;
  });
}

void ScriptedEngine::Notify(EngineNotification code, int value) const {
  if (!GetStage().callback) throw std::logic_error("The client has set no notification callback");
  GetStage().callback(code, value);
}

void ScriptedEngine::ForgetCalls() {
  // Assigns new vectors because clear() would keep the capacity. Failures, holds, replacements and
  // pending calls stay as they are.
  GetStage().history = std::vector<std::string>();
  GetStage().everyCall = std::vector<std::string>();
  for (auto& [function, script] : GetStage().scripts) {
    script.calls = std::vector<std::string>();
    script.aborts = 0;
  }
}

}  // namespace test
