#include "host/engine/exports/Export.h"

using namespace engine;

bool TovekProcessCall(EngineCallHandle call, EngineCallProgress* progress, EngineError* error) {
  CallState state;
  if (OnCalls(error, [&](Calls& calls) { state = calls.Poll(call); })) {
    *error = state.result;
  }
  *progress = {};
  if (const auto [total, done] = state.work; total != 0) {
    *progress = {true, static_cast<uint32_t>(done * EngineCallProgress::kComplete / total)};
  }
  return !error->IsRunning();
}

bool TovekBlockingCall(EngineCallHandle call, EngineBlockingMode /*mode*/, EngineError* error) {
  EngineError result;
  if (OnCalls(error, [&](Calls& calls) { result = calls.Wait(call); })) *error = result;
  return error->Succeeded();
}

bool TovekAbortCall(EngineCallHandle call, EngineError* error) {
  return OnCalls(error, [&](Calls& calls) { calls.Abort(call); });
}

bool TovekSetNotificationCallback(EngineNotificationCallback callback, EngineError* error) {
  return Immediate(error, [&](Service& service) { service.notifier.SetCallback(callback); });
}

EngineCallHandle TovekSetUser(const char* name, bool* loggedOn, EngineError* error) {
  return ShortCall(error, [&](Service& service) {
    *loggedOn = service.session.LogOnRemembered(name);
    if (*loggedOn) service.ResumeLoading();
  });
}

EngineCallHandle TovekLogin(const char* name, const char* password, bool remember,
                            EngineError* error) {
  return ThreadCall(error, [name = std::string(name), password = std::string(password),
                            remember](Service& service) {
    service.session.LogIn(name, password, remember);
    service.ResumeLoading();
  });
}

EngineCallHandle TovekRefreshLogin(const char* password, bool remember, EngineError* error) {
  return ThreadCall(error, [password = std::string(password), remember](Service& service) {
    service.session.LogIn(service.session.User().name, password, remember);
  });
}

EngineCallHandle TovekLogout(EngineError* error) {
  return ShortCall(error, [&](Service& service) { service.session.LogOut(); });
}

bool TovekVerifyPassword(const char* password, bool* correct, EngineError* error) {
  return Immediate(
      error, [&](Service& service) { *correct = service.session.IsPasswordCorrect(password); });
}

EngineCallHandle TovekRefreshAccountInfo(EngineError* error) {
  return ShortCall(error, [&](Service& service) { service.store.AnnounceReceipts(); });
}

bool TovekGetUser(char* name, uint32_t size, uint32_t* length, EngineUserIdentity* identity,
                  EngineError* error) {
  return Immediate(error, [&](Service& service) {
    const Account user = service.session.User();
    *length = WriteText(name, size, user.name);
    if (identity) *identity = {.instance = 1, .accountLow = static_cast<uint32_t>(user.id)};
  });
}

bool TovekGetUserType(uint32_t* flags, EngineError* error) {
  return Immediate(error, [&](Service& service) {
    service.session.User();
    *flags = 0;  // Every account here is an ordinary one.
  });
}

bool TovekGetAccountStatus(int32_t* status, EngineError* error) {
  return Immediate(error, [&](Service& service) {
    service.session.User();
    *status = 0;  // Every account here is in good standing.
  });
}

bool TovekGetOfflineStatus(EngineOfflineStatus* status, EngineError* error) {
  return Immediate(error, [&](Service& service) {
    *status = service.catalogue.Settings().offline ? EngineOfflineStatus::kOffline
                                                   : EngineOfflineStatus::kOnline;
  });
}

int32_t TovekNumAppsRunning(EngineError* error) {
  int games = 0;
  Immediate(error, [&](Service& service) { games = service.processes.CountRunning(); });
  return 1 + games;
}

bool TovekCleanup(EngineError* error) {
  *error = Attempt(Service::Stop);
  return error->Succeeded();
}

bool TovekShutdownEngine(EngineError* error) {
  *error = Attempt(Service::ShutDown);
  return error->Succeeded();
}
