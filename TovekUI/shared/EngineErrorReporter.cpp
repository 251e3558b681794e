#include "TovekUI/shared/EngineErrorReporter.h"

#include "Interfaces/debug/Debug.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/Client.h"
#include "skarl2/controls/core/Toolkit.h"

namespace {

constexpr std::string_view kLoginErrorTitle = "#Tovek_Login_ErrorTitle";

bool NeedsLogin(EngineCode code) {
  using enum EngineCode;
  switch (code) {
    case kNotLoggedIn:
    case kTicketMissing:
    case kTicketInvalid:
    case kTicketRevoked:
    case kTicketInUseElsewhere:
    case kTicketNotYetValid:
    case kTicketExpired:
    case kLoginRequired:
    case kSessionLost:
      return true;
    default:
      return false;
  }
}

// False for a code that has no such box.
bool ShowOwnBox(EngineCode code) {
  switch (code) {
    case EngineCode::kNotEnoughDiskSpace:
      ShowBox("#Tovek_ErrorNotEnoughDiskSpace_Title", "#Tovek_ErrorNotEnoughDiskSpace");
      return true;
    case EngineCode::kPurchasePending:
      ShowBox("#Tovek_ErrorPurchasePending_Title", "#Tovek_ErrorPurchasePending_Info");
      return true;
    case EngineCode::kCacheMissing:
      ShowBox("#Tovek_ErrorCacheMissing_Title", "#Tovek_ErrorCacheMissing");
      return true;
    default:
      return false;
  }
}

void LogAndPrint(const EngineError& error) {
  LogEngineError(error);
  skarl2::GetSkarl()->ErrorPrintf("Tovek error: %s\n", error.description);
}

}  // namespace

void LogEngineError(const EngineError& error) {
  Error("Tovek error: %s\n", error.description);
}

bool CEngineErrorReporter::ReportEngineError(const EngineError& error, unsigned flags) {
  shown_ = false;
  if (!error.Failed()) {
    pendingTarget_ = {};
    return true;
  }

  // What fails once the engine is shut down is only the quit's doing.
  if (GetClient().IsEngineShutDown()) return false;
  if (!skarl2::GetSkarl()->IsRunning()) {  // No frame is left in which a box could show.
    LogEngineError(error);
    return false;
  }

  const bool needsLogin = NeedsLogin(error.code);
  const bool isUnreachable = needsLogin || error.code == EngineCode::kCannotConnect;
  if (needsLogin && (flags & kReportWithRelogin)) {
    OpenRefreshLoginDialog();
    LogAndPrint(error);
    shown_ = true;
  } else if (isUnreachable && (flags & kReportCouldNotConnect)) {
    ShowBox(kLoginErrorTitle, "#Tovek_ErrorCouldNotConnect");
    LogEngineError(error);
    shown_ = true;
    return true;
  } else if (error.code == EngineCode::kNotSubscribed || ShowOwnBox(error.code)) {
    shown_ = true;
  } else if (error.code == EngineCode::kOffline) {
    ShowBox(kLoginErrorTitle, "#Tovek_ErrorOffline");
    LogEngineError(error);
  } else if (!error.NeedsCacheWork()) {
    LogAndPrint(error);
    pendingTarget_ = {};
  }
  return false;
}

void CEngineErrorReporter::SetPendingCommand(skarl2::RuntimePanel target,
                                             skarl2::KeyValuesPtr command) {
  pendingTarget_.SetRuntimePanel(target);
  pendingCommand_ = std::move(command);
}

void CEngineErrorReporter::OpenRefreshLoginDialog() {
  const skarl2::RuntimePanel target = pendingTarget_.GetRuntimePanel();
  const skarl2::KeyValues* command = pendingTarget_ ? pendingCommand_.get() : nullptr;
  pendingTarget_ = {};
  GetClient().AskForPasswordAgain(target, command);
}

CEngineErrorReporter& GetEngineErrorReporter() {
  static CEngineErrorReporter reporter;
  return reporter;
}
