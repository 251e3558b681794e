// What the dialog shows in its compact and its expanded layout.

#include <algorithm>

#include "TovekUI/document/GameNames.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/games/launch/JoinGameDialog.h"
#include "TovekUI/shared/pages/SponsorBanner.h"
#include "skarl2/controls/buttons/CheckButton.h"
#include "skarl2/controls/indicators/ProgressBar.h"

using namespace skarl2;

namespace {

constexpr float kSecondsBetweenEstimates = 1;
// Half a percent. At 0.004 the waiting text stays, from 0.005 on an estimate is tried.
constexpr float kMinProgressForEstimate = 0.005f;

}  // namespace

std::u16string CJoinGameDialog::WithGameName(std::string_view token) const {
  return LocalizeWithName(token, gameName_);
}

// Returns to the compact state, in which only the info text and the close button show. The waiting
// text is restarted before it is read, so the label begins with its first token.
void CJoinGameDialog::ResetLayout() {
  expanded_ = false;
  for (Panel* control : std::initializer_list<Panel*>{progressBar_, autoLaunchBox_, playButton_,
                                                      hostingLabel_, banner_}) {
    control->SetVisible(false);
  }
  ShowTimeLeft(false);
  closeButton_->SetVisible(true);
  waitingText_.Restart();
  infoLabel_->SetText(WithGameName(waitingText_.GetToken()));
  SetTitle(WithGameName("#TovekUI_JoinDialog_Title"));
}

void CJoinGameDialog::CycleWaitText() {
  waitingText_.Advance();
  infoLabel_->SetText(WithGameName(waitingText_.GetToken()));
}

void CJoinGameDialog::ExpandForUpdateNews() {
  const CGameInfo* game = GetTovekDoc().FindGame(appId_);
  // Expands for news at most once in a dialog's life, and not at all for a game that the catalogue
  // lacks.
  if (expandedForUpdateNews_ || !game || game->HasSeenUpdateNews()) return;
  ShowExpanded();
  expandedForUpdateNews_ = true;
}

void CJoinGameDialog::ShowExpanded() {
  if (!expanded_) {
    // The position is kept because loading the layout can move the frame.
    const Point place = GetPos();
    LoadControlSettings(kExpandedLayout);
    InvalidateLayout(/*layoutNow=*/false, /*reloadScheme=*/true);
    const int lowest = GetSurface()->GetWorkspaceBounds().Bottom() - GetTall();
    // Keeps the taller dialog on the screen: with a workspace bottom of 1040 and a height of 400
    // the lowest top is 640, so 700 becomes 640 and 300 stays. The outer maximum with 0 keeps the
    // title bar reachable when the dialog is taller than the workspace.
    SetPos(place.x, std::max(0, std::min(place.y, lowest)));
  }
  expanded_ = true;
  SetTitle(WithGameName("#TovekUI_JoinDialog_Updating_Title"));
  for (Panel* control : std::initializer_list<Panel*>{progressBar_, autoLaunchBox_, playButton_,
                                                      closeButton_, hostingLabel_, banner_}) {
    control->SetVisible(true);
  }
  ShowTimeLeft(false);
  // Stays disabled until ShowReadyToPlay.
  playButton_->SetEnabled(false);
  CycleWaitText();
  banner_->ShowSponsorOf(appId_);
}

void CJoinGameDialog::ShowProgress(float fraction) {
  if (!expanded_) ShowExpanded();
  UpdateTimeLeft(fraction);
  progressBar_->SetProgress(fraction);
  progressBar_->SetVisible(true);
}

void CJoinGameDialog::UpdateTimeLeft(float fraction) {
  const auto now = static_cast<float>(GetSystem()->GetFrameTime());
  // The time moves only when progress grows. After an advance at second 10 calls return until
  // second 11; if the download stalls, each later call passes and estimates anew with the old
  // progress time.
  if (now < lastProgressTime_ + kSecondsBetweenEstimates) return;
  if (fraction > lastProgress_) {
    lastProgressTime_ = now;
    lastProgress_ = fraction;
  }

  std::optional<std::u16string> timeLeft;
  if (fraction >= kMinProgressForEstimate) {
    timeLeft = ProgressBar::ConstructTimeRemainingString(
        startTime_, now, fraction, lastProgressTime_, /*addRemainingSuffix=*/false);
  }
  // The text is set only when it differs, which spares the label needless updates.
  if (timeLeft && *timeLeft != timeLeftLabel_->GetWideText()) timeLeftLabel_->SetText(*timeLeft);
  // Without an estimate the waiting text takes its place again.
  ShowTimeLeft(timeLeft.has_value());
}

// The estimate takes the place of the waiting text.
void CJoinGameDialog::ShowTimeLeft(bool shown) {
  timeLeftCaption_->SetVisible(shown);
  timeLeftLabel_->SetVisible(shown);
  infoLabel_->SetVisible(!shown);
}

void CJoinGameDialog::ShowReadyToPlay() {
  // Hiding the box is also what lets the next OnReadyToLaunch, after Play, go through to the
  // launch.
  autoLaunchBox_->SetVisible(false);
  closeButton_->SetEnabled(true);
  playButton_->SetEnabled(true);
  playButton_->RequestFocus();
  infoLabel_->SetText(WithGameName("#TovekUI_JoinDialog_ReadyToPlay"));
  SetTitle(WithGameName("#TovekUI_JoinDialog_Ready_Title"));
}
