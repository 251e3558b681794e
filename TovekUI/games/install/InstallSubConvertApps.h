#pragma once

#include <optional>
#include <string>

#include "TovekUI/shared/PendingEngineCall.h"
#include "TovekUI/shared/WaitingText.h"
#include "skarl2/controls/wizards/WizardSubPanel.h"

namespace skarl2 {
class Label;
class ProgressBar;
}  // namespace skarl2

// Takes what it can from a retail installation, starts loading the chosen games, and then turns to
// the next page by itself. A step that fails still tries its other items, and is the last.
class CInstallSubConvertApps : public skarl2::WizardSubPanel {
 public:
  CInstallSubConvertApps(skarl2::Panel* parent, std::string_view name, std::string_view nextPage);

  // skarl2::WizardSubPanel:
  void OnDisplayAsNext() override;
  bool ConfirmCancel() override;
  skarl2::WizardSubPanel* GetNextSubPanel() override { return GetSiblingSubPanel(nextPage_); }

 protected:
  // skarl2::WizardSubPanel:
  void OnTick() override;

 private:
  enum class Step { kIdle, kConvertCaches, kLoadApps, kCopyContent, kDeleteFiles };

  // The first failed call, for the box at the end.
  struct CallFailure {
    EngineError error;
    std::string gameName;
  };

  void Begin(Step step);
  void Advance();
  void Finish();

  // The steps that call the engine.
  void StartNextCall();
  void ConvertNextCache();
  void LoadNextApp();
  void StartLoading();
  void OnCallResult(const EngineError& result, const char* caller = "OnTick");
  void OnCallSucceeded();
  void OnCallFailed(const EngineError& error, const char* caller);
  void ShowCallProgress();
  void ShowWaitingText();

  // The steps that handle a file in a tick.
  void RunCopyJob();
  void DeleteRetailFile();

  skarl2::ProgressBar* progressBar_;  // Owned by this panel, as are the labels.
  skarl2::Label* infoLabel_;
  skarl2::Label* statusLabel_;
  std::string nextPage_;

  Step step_ = Step::kIdle;
  std::size_t nextItem_ = 0;  // Of the step's caches, apps, jobs or files.
  bool jobStarted_ = false;
  bool failed_ = false;
  std::optional<CallFailure> callFailure_;

  PendingEngineCall call_;
  int callAppId_ = 0;
  std::string callSubject_;
  WaitingText waitingText_{""};
  bool retried_ = false;
  bool repaired_ = false;
  bool unlocking_ = false;  // The call repairs or decrypts.
};
