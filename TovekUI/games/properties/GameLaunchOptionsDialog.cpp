#include "TovekUI/games/properties/GameLaunchOptionsDialog.h"

#include "Interfaces/Text.h"
#include "TovekUI/document/GameNames.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/RegistryValue.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/text/TextEntry.h"

using namespace skarl2;

namespace {

constexpr std::string_view kOptionsName = "LaunchOptions";
constexpr int kMaxOptionsLength = 255;

}  // namespace

CGameLaunchOptionsDialog::CGameLaunchOptionsDialog(int appId)
    : Frame(nullptr, "LaunchOptionsDialog"),
      appId_(appId),
      optionsEntry_(new TextEntry(this, kOptionsName)) {
  LoadControlSettings("Tovek/Cached/LaunchOptionsDialog.res");
  optionsEntry_->SetMaximumCharCount(kMaxOptionsLength);
  optionsEntry_->SetText(text::ToWide(AppValue(appId, kOptionsName).GetString().value_or("")));
  SetSizeable(false);
  SetTitle(LocalizeWithName("#TovekUI_LaunchOptions_Title", GetGameName(appId)));
  SetDeleteSelfOnClose(true);
  MoveToCenterOfScreen();
}

const Command<CGameLaunchOptionsDialog> CGameLaunchOptionsDialog::kCommands[] = {
    {"OK",
     [](CGameLaunchOptionsDialog& dialog) {
       if (!AppValue(dialog.appId_, kOptionsName).SetString(dialog.optionsEntry_->GetText())) {
         // The dialog stays as the user left it, so that OK can be pressed again.
         return ShowBox("#TovekUI_LaunchOptionsNotSaved_Title",
                        "#TovekUI_LaunchOptionsNotSaved_Info", &dialog);
       }
       dialog.Close();
     }},
};

void CGameLaunchOptionsDialog::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) Frame::OnCommand(command);
}

const skarl2::ClassCommands& CGameLaunchOptionsDialog::GetCommands() const {
  static const skarl2::ClassCommands commands(kCommands, Frame::GetCommands());
  return commands;
}
