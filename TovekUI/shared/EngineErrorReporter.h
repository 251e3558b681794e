#pragma once

#include "Interfaces/engine/EngineError.h"
#include "skarl2/controls/core/PanelHandle.h"
#include "skarl2/controls/data/KeyValues.h"

// The reactions to an engine error that not every caller wants.
enum ReportFlags : unsigned {
  kReportPlain = 0,
  kReportWithRelogin = 1,      // The ticket and log-in codes open the re-log-in dialog.
  kReportCouldNotConnect = 2,  // A failure to connect or to be logged in shows a box.
};

// Decides, by its code, what the user is shown of an engine error and what is logged.
class CEngineErrorReporter {
 public:
  // True when the caller may go on: the call has not failed, or the could-not-connect box has said
  // all there is to say.
  bool ReportEngineError(const EngineError& error, unsigned flags = kReportPlain);

  // Whether the last report has told the user, or has left the matter to the caller's own box.
  bool WasErrorShown() const { return shown_; }

  // Leaves a message to be posted after a re-log-in. Most reports drop it, so leave it before each.
  void SetPendingCommand(skarl2::RuntimePanel target, skarl2::KeyValuesPtr command);

  // Asks for the password again in the one re-log-in dialog, and hands it the pending command.
  void OpenRefreshLoginDialog();

 private:
  bool shown_ = false;
  skarl2::PanelHandle pendingTarget_;
  skarl2::KeyValuesPtr pendingCommand_;
};

CEngineErrorReporter& GetEngineErrorReporter();

inline bool ReportEngineError(const EngineError& error, unsigned flags = kReportPlain) {
  return GetEngineErrorReporter().ReportEngineError(error, flags);
}

// Only writes to the error log, for when no box can be shown.
void LogEngineError(const EngineError& error);
