#include "skarl2/controls/windows/MessageBox.h"

#include <algorithm>

#include "skarl2/controls/buttons/Button.h"

namespace skarl2 {
namespace {

constexpr int kRoomAroundText = 100;
constexpr int kButtonPadding = 10;
constexpr int kMargin = 15;

int MiddleOf(Rect clientArea) {
  return clientArea.x + clientArea.Right() / 2;
}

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
  SetCommand(MakeKeyValues("Command", "command", command));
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
  PostMessage(this, MakeKeyValues("Close"));
}

void MessageBox::OnClose() {
  if (closed_) return;
  closed_ = true;
  // Deletion comes last: it is immediate once the runtime has stopped.
  SetDeleteSelfOnClose(false);
  Frame::OnClose();
  PostResult();
  MarkForDeletion();
}

void MessageBox::PostResult() {
  if (closeCommand_) PostActionSignal(std::move(closeCommand_));
}

void MessageBox::ApplySchemeSettings(IScheme& scheme) {
  Frame::ApplySchemeSettings(scheme);
  messageLabel_->PerformApplySchemeSettings();
  const Size text = messageLabel_->GetContentSize();
  messageLabel_->SetSize(text.wide, text.tall);
  SetSize(text.wide + kRoomAroundText, text.tall + kRoomAroundText);
  CenterOver(windowBelow_.GetPanel());
}

void MessageBox::PerformLayout() {
  FitButton(*okButton_);
  const int contentWide = std::max(messageLabel_->GetWide(), 2 * okButton_->GetWide());
  SetWide(std::max(GetWide(), contentWide + kRoomAroundText));

  const Rect client = GetClientArea();
  messageLabel_->SetPos(MiddleOf(client) - messageLabel_->GetWide() / 2, client.y + kMargin);
  PlaceButton(*okButton_, -okButton_->GetWide() / 2);
  Frame::PerformLayout();
}

void MessageBox::FitButton(Button& button) {
  const Size content = button.GetContentSize();
  button.SetSize(std::max(button.GetWide(), content.wide + kButtonPadding),
                 std::max(button.GetTall(), content.tall + kButtonPadding));
}

void MessageBox::PlaceButton(Button& button, int offsetFromMiddle) const {
  const Rect client = GetClientArea();
  button.SetPos(MiddleOf(client) + offsetFromMiddle, client.Bottom() - button.GetTall() - kMargin);
}

}  // namespace skarl2
