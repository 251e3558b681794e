/*
 * Shows a text and an OK button in a frame sized to the text, and sends its result once when it
 * closes. The public constructors set the texts on the children that the private one makes.
 * ApplySchemeSettings measures the label, sizes the box and centres it, and PerformLayout then
 * places the children and widens the box if they need it. Closing ends in OnClose, which posts the
 * result before the box is deleted.
 */
#include "skarl2/controls/windows/MessageBox.h"

#include <algorithm>

#include "Interfaces/Text.h"
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/core/Messages.h"

namespace skarl2 {
namespace {

constexpr int kRoomAroundText = 100;
constexpr int kButtonPadding = 10;
constexpr int kMargin = 15;
constexpr int kWrappedTextWide = 480;

}  // namespace

MessageBox::MessageBox(Panel* parent)
    : Frame(parent, {}, false),
      messageLabel_(new Label(this, {}, "")),
      okButton_(AddDialogButton("OKButton", "#MessageBox_OK", "Close")) {
  SetMenuButtonResponsive(false);
  SetMinimizeButtonVisible(false);
  SetCloseButtonVisible(false);
  SetSizeable(false);
}

MessageBox::MessageBox(std::string_view titleOrToken, std::string_view textOrToken, Panel* parent)
    : MessageBox(parent) {
  SetTitle(titleOrToken);
  messageLabel_->SetText(textOrToken);
}

MessageBox::MessageBox(std::u16string_view title, std::u16string_view text, Panel* parent)
    : MessageBox(parent) {
  SetTitle(title);
  messageLabel_->SetText(text);
}

const ClassMessageMap& MessageBox::GetMessageMap() const {
  static const ClassMessageMap& map = DefineMessageMap(
      "MessageBox", Frame::GetMessageMap(), {{"ShutdownRequest", &MessageBox::OnShutdownRequest}});
  return map;
}

void MessageBox::ShowOver(Panel* window) {
  // Kept so that ApplySchemeSettings can centre the box over the same window after changing its
  // size.
  windowBelow_.SetPanel(window);
  CenterOver(window);  // And again whenever the scheme gives the box its size.
  SetVisible(true);
  SetEnabled(true);
  MoveToFront();
  if (okButton_->IsVisible()) {
    okButton_->RequestFocus();
  } else {
    RequestFocus();
  }
  InvalidateLayout();
}

void MessageBox::DoModal(Panel* window) {
  ShowOver(window);
  GetInput()->SetAppModalPanel(GetRuntimePanel());
}

void MessageBox::SetCommand(std::string_view command) {
  SetCommand(MakeKeyValues(msg::kCommand, key::kCommand, command));
}

void MessageBox::SetOKButtonVisible(bool visible) {
  okButton_->SetVisible(visible);
}

void MessageBox::SetOKButtonText(std::string_view textOrToken) {
  okButton_->SetText(textOrToken);
  InvalidateLayout();
}

void MessageBox::SetOKButtonText(std::u16string_view text) {
  okButton_->SetText(text);
  InvalidateLayout();
}

void MessageBox::SetCloseButtonMode(bool showCloseButton) {
  SetCloseButtonVisible(showCloseButton);
  okButton_->SetCommand("");
}

std::string MessageBox::GetText() const {
  return messageLabel_->GetText();
}

void MessageBox::OnShutdownRequest() {
  // Posted rather than called, so the box is not closed and marked for deletion while it is still
  // handling this message.
  PostMessage(this, MakeKeyValues(msg::kClose));
}

void MessageBox::OnClose() {
  if (closed_) return;
  // Set before any other call, so that a close arriving during the steps below returns early and
  // neither the result nor the deletion happens twice.
  closed_ = true;
  // Deletion comes last: it is immediate once the runtime has stopped.
  SetDeleteSelfOnClose(false);
  // With the frame's own deletion turned off, the members are still there for PostResult and its
  // overrides.
  Frame::OnClose();
  PostResult();
  MarkForDeletion();
}

void MessageBox::PostResult() {
  if (closeCommand_) PostActionSignal(std::move(closeCommand_));
}

void MessageBox::ApplySchemeSettings(IScheme& scheme) {
  Frame::ApplySchemeSettings(scheme);
  const int textGap = text::ParseInt(scheme.GetSettingString("MessageBox/TextGap"));
  buttonInset_ = text::ParseInt(scheme.GetSettingString("MessageBox/ButtonInset"));
  // The label must have its final size before the box is measured from it. A label of 300 by 40
  // with a text gap of 10 makes a box of 400 by 150.
  FitLabel();
  const Size label = messageLabel_->GetSize();
  SetSize(label.wide + kRoomAroundText, label.tall + kRoomAroundText + textGap);
  CenterOver(windowBelow_.GetPanel());
}

// A text keeps its own lines, unless they would make the box wider than the work area.
void MessageBox::FitLabel() {
  // The label's font has to be in place before its text is measured.
  messageLabel_->PerformApplySchemeSettings();
  // A label that already wraps keeps its width when the scheme is applied again.
  if (!messageLabel_->IsWrapping()) messageLabel_->SizeToContents();
  // In a work area 1280 wide, a label of more than 1180 is wrapped to 480.
  if (messageLabel_->GetWide() + kRoomAroundText > GetSurface()->GetWorkspaceBounds().wide) {
    messageLabel_->SetWrap(true);
    messageLabel_->SetWide(kWrappedTextWide);
  }
  // The line breaks at the new width decide the height, so the layout has to happen before the
  // height is read.
  messageLabel_->InvalidateLayout(/*layoutNow=*/true);
  messageLabel_->SetTall(messageLabel_->GetContentSize().tall);
}

void MessageBox::PerformLayout() {
  FitButton(*okButton_);
  // Short texts still leave room for twice the button's width: a label of 60 and a button of 90
  // need 180, so the box gets at least 280. It never shrinks here.
  const int contentWide = std::max(messageLabel_->GetWide(), 2 * okButton_->GetWide());
  SetWide(std::max(GetWide(), contentWide + kRoomAroundText));

  // The positions depend on the width just set. The frame's own layout runs last for the same
  // reason, as it places the title buttons from the right edge.
  messageLabel_->SetPos((GetWide() - messageLabel_->GetWide()) / 2, GetClientArea().y + kMargin);
  PlaceButton(*okButton_, -okButton_->GetWide() / 2);
  Frame::PerformLayout();
}

void MessageBox::FitButton(Button& button) const {
  const Size content = button.GetContentSize();
  // The inset counts on both sides: a content width of 60 with an inset of 5 needs 80. A button
  // that is already larger keeps its size.
  button.SetSize(std::max(button.GetWide(), content.wide + kButtonPadding + 2 * buttonInset_),
                 std::max(button.GetTall(), content.tall + kButtonPadding));
}

void MessageBox::PlaceButton(Button& button, int offsetFromMiddle) const {
  button.SetPos(GetWide() / 2 + offsetFromMiddle,
                GetClientArea().Bottom() - button.GetTall() - kMargin);
}

}  // namespace skarl2
