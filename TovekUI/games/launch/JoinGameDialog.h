#pragma once

#include <string>
#include <string_view>

#include "TovekUI/shared/PendingEngineCall.h"
#include "TovekUI/shared/WaitingText.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/windows/Frame.h"

class MonitorHTML;

namespace skarl2 {
class Button;
class CheckButton;
class Label;
class ProgressBar;
}  // namespace skarl2

// Stands between a launch request and the running game: it waits until the engine has the game
// ready, expands to show any download, and launches. It deletes itself when it closes.
class CJoinGameDialog : public skarl2::Frame {
 public:
  CJoinGameDialog();
  ~CJoinGameDialog() override;

  // The user's launch options for the game follow the launch text.
  void Start(int appId, std::string_view gameName, std::string_view launchText);
  int GetAppId() const { return appId_; }

  // skarl2::Frame:
  void OnCommand(std::string_view command) override;
  const skarl2::ClassCommands& GetCommands() const override;
  static const skarl2::Command<CJoinGameDialog> kCommands[];

 protected:
  // skarl2::Frame:
  void OnTick() override;
  void OnClose() override;

 private:
  static constexpr char kExpandedLayout[] = "Tovek/cached/JoinGameDialogExpanded.res";

  // The engine's calls.
  void BeginWait();
  void PollWait();
  void OnReadyToLaunch();
  void OnLaunchResult(const EngineError& result);
  void OnLaunched();
  void FlushCache();
  void AbortCalls();

  // Failures.
  void LeaveLaunchWithReporter();
  void OnCallFailed(const char* function, const EngineError& error);
  bool CloseIfReported(const EngineError& error);
  void OnTovekError(const EngineError& error);
  void OfferToFlushCache();

  // What shows.
  void ResetLayout();
  void ExpandForUpdateNews();
  void ShowExpanded();
  void ShowProgress(float fraction);
  void UpdateTimeLeft(float fraction);
  void ShowTimeLeft(bool shown);
  void ShowReadyToPlay();
  void CycleWaitText();
  std::u16string WithGameName(std::string_view token) const;

  int appId_ = 0;
  std::string gameName_;
  std::string launchText_;
  std::string arguments_;
  PendingEngineCall waitCall_;
  PendingEngineCall launchCall_;

  bool expanded_ = false;
  bool expandedForUpdateNews_ = false;
  WaitingText waitingText_{"#TovekUI_JoinDialog_PreparingToPlay"};
  float startTime_ = 0;
  float lastProgressTime_ = 0;
  float lastProgress_ = 0;

  // Owned by this panel.
  skarl2::Label* infoLabel_;
  skarl2::Label* timeLeftCaption_;
  skarl2::Label* timeLeftLabel_;
  skarl2::Label* hostingLabel_;
  skarl2::ProgressBar* progressBar_;
  skarl2::CheckButton* autoLaunchBox_;
  skarl2::Button* playButton_;
  skarl2::Button* closeButton_;
  MonitorHTML* banner_;
};
