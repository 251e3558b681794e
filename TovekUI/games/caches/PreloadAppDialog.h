#pragma once

#include "Interfaces/engine/EngineError.h"
#include "TovekUI/document/Offers.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/windows/Frame.h"

namespace skarl2 {
class ProgressBar;
}

// Downloads a game ahead of its release. Each status of the game has a layout of its own.
class CPreloadAppDialog : public skarl2::Frame {
 public:
  CPreloadAppDialog(skarl2::Panel* parent, int appId);

  // The download has been stopped for good.
  void ResetProgress();

  // skarl2::Frame:
  void Activate() override;
  void OnCommand(std::string_view command) override;
  const skarl2::ClassCommands& GetCommands() const override;
  static const skarl2::Command<CPreloadAppDialog> kCommands[];

 protected:
  // skarl2::Frame:
  void OnTick() override;

 private:
  static constexpr float kNoPercent = -1;

  void StartPreloading();
  void ExplainFailure(const EngineError& error);
  void PausePreloading();

  void FollowStatus();
  void ReloadLayout();
  void ShowProgress(float percent);

  int appId_;
  AppStatusCode status_ = AppStatusCode::kNone;
  double nextUpdateTime_ = 0;
  float lastPercent_ = kNoPercent;
  skarl2::ProgressBar* progressBar_;  // Owned by this panel, as are the buttons.
  skarl2::Button* cancelButton_;
  skarl2::Button* pauseButton_;
};
