#include "skarl2/controls/sheets/PropertyDialog.h"

#include "Interfaces/Text.h"
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/core/Messages.h"

namespace skarl2 {
namespace {

constexpr Size kButtonSize = {72, 24};
constexpr int kButtonStep = 80;
constexpr int kButtonRowTall = 32;
constexpr int kBottomMargin = 4;

}  // namespace

PropertyDialog::PropertyDialog(Panel* parent, std::string_view name)
    : Frame(parent, name),
      sheet_(new PropertySheet(this, "Sheet")),
      okButton_(AddDialogButton("OKButton", "#PropertyDialog_OK", "OK")),
      cancelButton_(AddDialogButton("CancelButton", "#PropertyDialog_Cancel", "Close")),
      applyButton_(AddDialogButton("ApplyButton", "#PropertyDialog_Apply", "Apply")) {
  SetTabOrder({sheet_, okButton_, cancelButton_, applyButton_});
  GetFocusNavGroup().SetDefaultButton(okButton_);
  applyButton_->SetVisible(false);
  applyButton_->SetEnabled(false);
  SetSizeable(false);
}

const ClassMessageMap& PropertyDialog::GetMessageMap() const {
  static const ClassMessageMap& map =
      DefineMessageMap("PropertyDialog", Frame::GetMessageMap(),
                       {{msg::kApplyButtonEnable, &PropertyDialog::OnApplyButtonEnable}});
  return map;
}

void PropertyDialog::AddPage(Panel* page, std::string_view titleOrToken) {
  sheet_->AddPage(page, titleOrToken);
}

void PropertyDialog::ApplyChanges() {
  sheet_->ApplyChanges();
  PostActionSignal(MakeKeyValues(msg::kApplyChanges));
}

void PropertyDialog::SetOKButtonText(std::string_view textOrToken) {
  okButton_->SetText(textOrToken);
}

void PropertyDialog::SetCancelButtonText(std::string_view textOrToken) {
  cancelButton_->SetText(textOrToken);
}

void PropertyDialog::SetApplyButtonText(std::string_view textOrToken) {
  applyButton_->SetText(textOrToken);
}

void PropertyDialog::SetOKButtonVisible(bool visible) {
  SetButtonVisible(*okButton_, visible);
}

void PropertyDialog::SetCancelButtonVisible(bool visible) {
  SetButtonVisible(*cancelButton_, visible);
}

void PropertyDialog::SetApplyButtonVisible(bool visible) {
  SetButtonVisible(*applyButton_, visible);
}

void PropertyDialog::SetButtonVisible(Button& button, bool visible) {
  button.SetVisible(visible);
  InvalidateLayout();
}

void PropertyDialog::EnableApplyButton(bool enabled) {
  applyButton_->SetEnabled(enabled);
  InvalidateLayout();
}

void PropertyDialog::OnApplyButtonEnable() {
  if (!applyButton_->IsEnabled()) EnableApplyButton(true);
}

const Command<PropertyDialog> PropertyDialog::kCommands[] = {
    {"OK",
     [](PropertyDialog& dialog) {
       dialog.ApplyChanges();
       dialog.OnCommand("Close");
     }},
    {"Cancel", [](PropertyDialog& dialog) { dialog.OnCommand("Close"); }},
    {"Apply",
     [](PropertyDialog& dialog) {
       dialog.ApplyChanges();
       dialog.EnableApplyButton(false);
     }},
};

void PropertyDialog::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) Frame::OnCommand(command);
}

const ClassCommands& PropertyDialog::GetCommands() const {
  static const ClassCommands commands(kCommands, Frame::GetCommands());
  return commands;
}

void PropertyDialog::ActivateBuildMode() {
  if (auto* page = dynamic_cast<EditablePanel*>(GetActivePage())) page->ActivateBuildMode();
}

void PropertyDialog::RequestFocus(FocusDirection direction) {
  sheet_->RequestFocus(direction);
}

void PropertyDialog::PerformLayout() {
  Frame::PerformLayout();
  const Rect client = GetClientArea();
  sheet_->SetBounds(client.x, client.y, client.wide, client.tall - kButtonRowTall);

  int x = client.Right();
  const int y = client.Bottom() - kButtonSize.tall - kBottomMargin;
  for (Button* button : {applyButton_, cancelButton_, okButton_}) {
    if (button != okButton_ && !button->IsVisible()) continue;
    x -= kButtonStep;
    button->SetBounds(x, y, kButtonSize.wide, kButtonSize.tall);
  }
  sheet_->InvalidateLayout();
  Repaint();
}

}  // namespace skarl2
