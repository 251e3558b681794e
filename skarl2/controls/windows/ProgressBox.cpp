/*
 * Shows a progress bar, the percentage done in the title and the time left in the label.
 * SetProgress stores the value with its times, and OnThink works out the label's text from them.
 * Until the progress first changes there is no start time, and neither the ticks nor OnThink do
 * anything to the display. Cancel button and shutdown request both run the "Cancel" command, which
 * sends a signal and closes the box.
 */
#include "skarl2/controls/windows/ProgressBox.h"

#include <algorithm>

#include "Interfaces/Text.h"
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/indicators/ProgressBar.h"

namespace skarl2 {
namespace {

// Longer texts are cut to this many UTF-16 units, not refused.
constexpr std::size_t kMaxTextLength = 127;
constexpr int kTickMillis = 1000;

constexpr Size kInitialSize = {384, 128};
constexpr int kTallWithoutLabel = 92;
constexpr int kLabelWide = 344;
constexpr Point kLabelOffset = {16, 12};
constexpr int kBarGap = 4;
constexpr int kBarMargins = 44;
constexpr Size kButtonSize = {72, 24};
constexpr int kButtonGap = 10;

// An unknown token gives an empty text. For the time text that turns the estimate off, as OnThink
// returns early on an empty template.
std::u16string_view TokenText(std::string_view token) {
  return GetLocalize()->FindToken(token).value_or(u"");
}

float Now() {
  return static_cast<float>(GetSystem()->GetFrameTime());
}

}  // namespace

ProgressBox::ProgressBox(std::string_view titleOrToken, std::string_view textToken,
                         std::string_view noEstimateToken, Panel* parent)
    : ProgressBox(Localize(titleOrToken), TokenText(textToken), TokenText(noEstimateToken),
                  parent) {
  // The other constructor gave the label the looked-up text, which is empty for an unknown token.
  // The label now gets the token itself.
  infoLabel_->SetText(noEstimateToken);
}

ProgressBox::ProgressBox(std::u16string_view title, std::u16string_view text,
                         std::u16string_view noEstimateText, Panel* parent)
    : Frame(parent, {}, parent == nullptr),
      infoLabel_(new Label(this, {}, noEstimateText)),
      progressBar_(new ProgressBar(this, {})),
      cancelButton_(AddDialogButton({}, "#Skarl_Cancel", "Cancel")),
      titleTemplate_(title.substr(0, kMaxTextLength)),
      timeTemplate_(text.substr(0, kMaxTextLength)),
      noEstimateText_(noEstimateText.substr(0, kMaxTextLength)) {
  // The bar stays hidden until the first SetProgress.
  progressBar_->SetVisible(false);
  cancelButton_->SetSize(kButtonSize.wide, kButtonSize.tall);
  SetMenuButtonResponsive(false);
  SetMinimizeButtonVisible(false);
  SetCancelButtonVisible(false);
  SetSizeable(false);
  SetSize(kInitialSize.wide, kInitialSize.tall);
  SetDeleteSelfOnClose(true);
  GetSkarl()->AddTickSignal(GetRuntimePanel(), kTickMillis);
  UpdateTitle();
}

const ClassMessageMap& ProgressBox::GetMessageMap() const {
  static const ClassMessageMap& map =
      DefineMessageMap("ProgressBox", Frame::GetMessageMap(),
                       {{"ShutdownRequest", &ProgressBox::OnShutdownRequest}});
  return map;
}

void ProgressBox::ShowOver(Panel* window) {
  CenterOver(window);
  Activate();
}

void ProgressBox::DoModal(Panel* window) {
  ShowOver(window);
  GetInput()->SetAppModalPanel(GetRuntimePanel());
}

void ProgressBox::SetProgress(float progress) {
  progressBar_->SetProgress(progress);
  progressBar_->SetVisible(true);
  // Repeating a value shows the bar but leaves the times alone, so lastProgressTime_ marks the
  // last real change.
  if (progress == progress_) return;
  // The estimate counts from the first change of progress, not from when the box opened.
  if (!startTime_) startTime_ = Now();
  progress_ = progress;
  lastProgressTime_ = Now();
  UpdateTitle();
}

void ProgressBox::UpdateTitle() {
  // A progress of 0.5 gives "- 50% complete" and 1.2 is capped at 100. Below one percent, as with
  // 0.005, the number is 0 and the title gets no percentage.
  const int percent = progress_ > 0 ? static_cast<int>(std::min(progress_, 1.0f) * 100) : 0;
  const std::string done = percent > 0 ? text::Format("- %d%% complete", percent) : "";
  SetTitle(GetLocalize()->ConstructString(titleTemplate_, {text::ToWide(done)}));
}

void ProgressBox::SetCancelButtonVisible(bool visible) {
  // The title bar's close button comes and goes with Cancel. The new layout is needed because the
  // bar gives up room to a visible Cancel button.
  SetCloseButtonVisible(visible);
  cancelButton_->SetVisible(visible);
  InvalidateLayout();
}

void ProgressBox::SetCancelButtonEnabled(bool enabled) {
  cancelButton_->SetEnabled(enabled);
  // A disabled Cancel button keeps its place beside the bar, while the close button disappears.
  SetCloseButtonVisible(enabled);
  InvalidateLayout();
  Repaint();
}

const Command<ProgressBox> ProgressBox::kCommands[] = {
    {"Cancel", [](ProgressBox& box) { box.OnCancel(); }},
};

void ProgressBox::OnCommand(std::string_view command) {
  // Commands that the table lacks go on to the frame.
  if (!RunCommand(*this, kCommands, command)) Frame::OnCommand(command);
}

const ClassCommands& ProgressBox::GetCommands() const {
  static const ClassCommands commands(kCommands, Frame::GetCommands());
  return commands;
}

void ProgressBox::OnCancel() {
  // The signal goes out first, because the box is set to delete itself on closing.
  PostActionSignal(MakeKeyValues("ProgressBoxCancelled"));
  Close();
}

void ProgressBox::OnShutdownRequest() {
  // Going through the command means that listeners get the same signal as after a click on Cancel.
  PostMessage(this, MakeKeyValues(msg::kCommand, key::kCommand, "Cancel"));
}

void ProgressBox::OnTick() {
  if (startTime_) Repaint();
  Frame::OnTick();
}

void ProgressBox::OnThink() {
  if (!startTime_ || timeTemplate_.empty()) return;
  const auto timeLeft = ProgressBar::ConstructTimeRemainingString(*startTime_, Now(), progress_,
                                                                  lastProgressTime_, true);
  // Without an estimate the label falls back to the fixed text.
  const std::u16string line =
      timeLeft ? GetLocalize()->ConstructString(timeTemplate_, {*timeLeft}) : noEstimateText_;
  // The label is touched only when the line differs, which spares it needless updates between
  // changes.
  if (line != infoLabel_->GetWideText()) infoLabel_->SetText(line);
}

void ProgressBox::ApplySchemeSettings(IScheme& scheme) {
  Frame::ApplySchemeSettings(scheme);
  // The label needs its font before its height can be measured. A height of 20 makes the box 112
  // tall, in place of the height set in the constructor.
  infoLabel_->PerformApplySchemeSettings();
  const int labelTall = infoLabel_->GetContentSize().tall;
  SetSize(kInitialSize.wide, labelTall + kTallWithoutLabel);
  infoLabel_->SetSize(kLabelWide, labelTall);
}

void ProgressBox::PerformLayout() {
  const Rect client = GetClientArea();
  infoLabel_->SetPos(client.x + kLabelOffset.x, client.y + kLabelOffset.y);
  const Rect label = infoLabel_->GetBounds();
  // The third value is a width. In a box 384 wide the client area ends at 379, so the bar starts
  // at 21, is 335 wide and ends at 356.
  Rect bar = {label.x, label.Bottom() + kBarGap, client.Right() - kBarMargins, kButtonSize.tall};
  if (cancelButton_->IsVisible()) {
    // The button takes the right end of the full bar, so it is placed before the bar is narrowed.
    // With the box above it starts at 284, and the bar shrinks to 253 and ends at 274, which
    // leaves the gap of 10.
    cancelButton_->SetPos(bar.Right() - cancelButton_->GetWide(), bar.y);
    bar.wide -= cancelButton_->GetWide() + kButtonGap;
  }
  progressBar_->SetBounds(bar);
  Frame::PerformLayout();
}

}  // namespace skarl2
