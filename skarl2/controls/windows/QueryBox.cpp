#include "skarl2/controls/windows/QueryBox.h"

#include <algorithm>

#include "Interfaces/Text.h"
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/core/Messages.h"

namespace skarl2 {
namespace {

constexpr int kButtonGap = 16;
constexpr int kSideMargin = 24;

}  // namespace

QueryBox::QueryBox(std::string_view titleOrToken, std::string_view textOrToken, Panel* parent)
    : MessageBox(titleOrToken, textOrToken, parent) {
  SetUpButtons();
}

QueryBox::QueryBox(std::u16string_view title, std::u16string_view text, Panel* parent)
    : MessageBox(title, text, parent) {
  SetUpButtons();
}

void QueryBox::SetUpButtons() {
  GetOKButton().SetCommand("OK");
  cancelButton_ = AddDialogButton("CancelButton", "#QueryBox_Cancel", "Cancel");
  SetTabOrder({&GetOKButton(), cancelButton_});
}

const ClassMessageMap& QueryBox::GetMessageMap() const {
  static const ClassMessageMap& map = DefineMessageMap("QueryBox", MessageBox::GetMessageMap());
  return map;
}

void QueryBox::SetOKCommandValue(std::string_view key, int value) {
  if (!okCommand_) okCommand_ = MakeKeyValues(msg::kCommand);
  okCommand_->SetInt(key, value);
}

void QueryBox::SetCancelButtonText(std::string_view textOrToken) {
  cancelButton_->SetText(textOrToken);
  InvalidateLayout();
}

void QueryBox::SetCancelButtonText(std::u16string_view text) {
  cancelButton_->SetText(text);
  InvalidateLayout();
}

const Command<QueryBox> QueryBox::kCommands[] = {
    {"OK", [](QueryBox& box) { box.Answer(std::move(box.okCommand_)); }},
    {"Cancel", [](QueryBox& box) { box.Answer(std::move(box.cancelCommand_)); }},
};

void QueryBox::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) MessageBox::OnCommand(command);
}

const ClassCommands& QueryBox::GetCommands() const {
  static const ClassCommands commands(kCommands, MessageBox::GetCommands());
  return commands;
}

void QueryBox::Answer(KeyValuesPtr answer) {
  if (IsClosed()) return;
  answer_ = std::move(answer);
  OnCommand("Close");
}

void QueryBox::PostResult() {
  MessageBox::PostResult();
  if (answer_) PostActionSignal(std::move(answer_));
}

void QueryBox::PerformLayout() {
  FitButton(GetOKButton());
  FitButton(*cancelButton_);
  const int rowWide = GetOKButton().GetWide() + kButtonGap + cancelButton_->GetWide();
  SetWide(std::max(GetWide(), rowWide + 2 * kSideMargin));
  MessageBox::PerformLayout();
  PlaceButton(GetOKButton(), -rowWide / 2);
  PlaceButton(*cancelButton_, rowWide / 2 - cancelButton_->GetWide());
}

void QueryBox::OnKeyCodeTyped(KeyCode code) {
  if (code == KeyCode::kEscape) {
    OnCommand("Cancel");
  } else {
    MessageBox::OnKeyCodeTyped(code);
  }
}

}  // namespace skarl2
