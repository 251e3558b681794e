#include "TovekUI/shell/login/UseOfflineModeDialog.h"

#include "Interfaces/Text.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/RegistryValue.h"
#include "skarl2/controls/core/Commands.h"

namespace {

constexpr std::string_view kLayout = "Public/UseOfflineMode.res";
constexpr std::string_view kFileSystemModeLayout = "Public/UseOfflineFSMode.res";

}  // namespace

CUseOfflineModeDialog::CUseOfflineModeDialog(skarl2::Panel* parent)
    : Frame(parent, "OfflineModDialog") {
  SetTitle("#TovekUI_OfflineMode_Title");
  SetSizeable(false);
  SetMinimizeButtonVisible(false);
  SetMaximizeButtonVisible(false);
  SetMinimizeToSysTrayButtonVisible(false);
  SetAutoDelete(true);
  AddDialogButton("RetryButton", "#TovekUI_OfflineMode_Retry", "Retry");
  AddDialogButton("OfflineModeButton", "#TovekUI_OfflineMode_StartInOffline", "Offline");
  AddDialogButton("QuitButton", "#TovekUI_OfflineMode_Quit", "Quit");
  RegisterControlSettingsFile(kLayout);
  RegisterControlSettingsFile(kFileSystemModeLayout);
  LoadControlSettings(GetTovekDoc().IsOfflineAFS() ? kFileSystemModeLayout : kLayout);
}

const skarl2::ClassMessageMap& CUseOfflineModeDialog::GetMessageMap() const {
  static const auto& map =
      skarl2::DefineMessageMap("CUseOfflineModeDialog", Frame::GetMessageMap(), {});
  return map;
}

const skarl2::Command<CUseOfflineModeDialog> CUseOfflineModeDialog::kCommands[] = {
    {"Retry", [](CUseOfflineModeDialog& dialog) { dialog.retryChosen_ = true; }},
    {"Offline", [](CUseOfflineModeDialog&) { ClientValue("Offline").SetInt(1); }},
    {"Quit", [](CUseOfflineModeDialog& dialog) { dialog.quitChosen_ = true; }},
};

void CUseOfflineModeDialog::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) return Frame::OnCommand(command);
  Close();
}

const skarl2::ClassCommands& CUseOfflineModeDialog::GetCommands() const {
  static const skarl2::ClassCommands commands(kCommands, Frame::GetCommands());
  return commands;
}
