#include "skarl2/controls/pickers/CreateDirectoryDialog.h"

#include "Interfaces/Text.h"
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/text/TextEntry.h"

namespace skarl2 {
namespace {

constexpr Size kSize = {320, 100};
constexpr Size kButtonSize = {72, 24};
constexpr int kMargin = 24;
constexpr int kEntryTop = 32;
constexpr int kButtonTop = 64;
constexpr int kOKFromRight = 176;
constexpr int kCancelFromRight = 94;

}  // namespace

CreateDirectoryDialog::CreateDirectoryDialog(Panel* parent, std::string_view proposedName)
    : Frame(parent, {}),
      nameEntry_(new TextEntry(this, "NameEntry")),
      okButton_(AddDialogButton("OKButton", "#skarl_ok", "OK")),
      cancelButton_(AddDialogButton("CancelButton", "#skarl_cancel", "Close")) {
  SetSize(kSize.wide, kSize.tall);
  SetSizeable(false);
  SetDeleteSelfOnClose(true);
  SetTitle("Choose directory name", false);
  MoveToCenterOfScreen();

  SetTabOrder({nameEntry_, okButton_, cancelButton_});
  GetFocusNavGroup().SetDefaultButton(okButton_);
  nameEntry_->SetAllowNonAsciiCharacters(true);
  nameEntry_->SetText(text::ToWide(proposedName));
  nameEntry_->RequestFocus();
  nameEntry_->SelectAllOnFirstFocus(true);
}

const ClassMessageMap& CreateDirectoryDialog::GetMessageMap() const {
  static const ClassMessageMap& map =
      DefineMessageMap("CreateDirectoryDialog", Frame::GetMessageMap());
  return map;
}

const Command<CreateDirectoryDialog> CreateDirectoryDialog::kCommands[] = {
    {"OK",
     [](CreateDirectoryDialog& dialog) {
       dialog.PostActionSignal(
           MakeKeyValues(msg::kCreateDirectory, key::kDir, dialog.GetControlString("NameEntry")));
       dialog.Close();
     }},
    {"Cancel", [](CreateDirectoryDialog& dialog) { dialog.Close(); }},
};

void CreateDirectoryDialog::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) Frame::OnCommand(command);
}

const ClassCommands& CreateDirectoryDialog::GetCommands() const {
  static const ClassCommands commands(kCommands, Frame::GetCommands());
  return commands;
}

void CreateDirectoryDialog::PerformLayout() {
  Frame::PerformLayout();
  const int wide = GetWide();
  nameEntry_->SetBounds(kMargin, kEntryTop, wide - 2 * kMargin, kButtonSize.tall);
  okButton_->SetBounds(wide - kOKFromRight, kButtonTop, kButtonSize.wide, kButtonSize.tall);
  cancelButton_->SetBounds(wide - kCancelFromRight, kButtonTop, kButtonSize.wide, kButtonSize.tall);
}

}  // namespace skarl2
