#include "TovekUI/games/drivers/DriverUpdatePageDialog.h"

#include <utility>

#include "Interfaces/Text.h"
#include "TovekUI/document/GameInfo.h"
#include "TovekUI/games/drivers/DriverInfoUploader.h"
#include "TovekUI/games/drivers/IVideoDriverManager.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/Client.h"
#include "skarl2/controls/buttons/CheckButton.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/labels/LabelText.h"
#include "skarl2/controls/labels/URLLabel.h"

using namespace skarl2;

namespace {

// In the order of DriverWarningKind.
constexpr std::array kLayouts = {"tovek/cached/DriverUnsupportedPageDialog.res",
                                 "tovek/cached/DriverUnknownPageDialog.res",
                                 "tovek/cached/DriverUpdatePageDialog.res"};

std::string_view GetSystemToken(int driverProduct) {
  switch (driverProduct) {
    case kProductWindows98:
      return "#TovekUI_OSVersionWin98";
    case kProductWindows2000:
      return "#TovekUI_OSVersion2000";
    case kProductWindowsXP:
      return "#TovekUI_OSVersionXP";
    default:
      return "#TovekUI_OSVersionUnknown";
  }
}

}  // namespace

CDriverUpdatePageDialog::CDriverUpdatePageDialog(Panel* parent, std::string_view name)
    : Frame(parent, name),
      systemLabel_(new Label(this, "OS", "")),
      descriptionLabel_(new Label(this, "DriverDesc", "")),
      versionLabel_(new Label(this, "DriverVersion", "")),
      helpLink_(new URLLabel(this, "InfoURL", "")),
      suppressBox_(new CheckButton(this, "SuppressCheckbox", "")),
      uploadButton_(AddDialogButton("UploadDetails", "", "Upload")) {
  new Label(this, "Info", "");
  AddDialogButton("Continue", "", "Continue");
  AddDialogButton("CancelButton", "#skarl_Cancel", "Cancel");
  SetTitle("");
  for (const char* layout : kLayouts)
    RegisterControlSettingsFile(layout);
  SetSizeable(false);
  MoveToCenterOfScreen();
  GetSkarl()->AddTickSignal(GetRuntimePanel());
}

void CDriverUpdatePageDialog::ShowDriverPage(DriverWarningKind kind, const CGameInfo& game,
                                             std::string_view arguments,
                                             const VideoAdapterInfo& adapter,
                                             std::string_view helpAddress) {
  EndUpload();  // One under way was for another warning.
  kind_ = kind;
  appId_ = game.GetAppId();
  arguments_ = arguments;
  adapter_ = adapter;

  LoadControlSettingsAndUserConfig(kLayouts.at(static_cast<std::size_t>(kind)));
  SetDialogVariable("game", AsLabelText(game.GetName()));
  const bool isUnknown = kind == DriverWarningKind::kUnknown;
  uploadButton_->SetVisible(isUnknown);
  uploadButton_->SetEnabled(isUnknown && VideoDriverChecks().NeedsDriverInfoUpload(appId_));
  suppressBox_->SetSelected(false);  // A tick left from before was meant for another warning.
  helpLink_->SetURL(helpAddress);
  ShowAdapter();
  Activate();
}

void CDriverUpdatePageDialog::ShowAdapter() {
  // A single "&" would mark a hotkey.
  descriptionLabel_->SetText(text::ToWide(AsLabelText(adapter_.description)));
  versionLabel_->SetText(adapter_.IsDriverVersionKnown() ? adapter_.FormatDriverVersion()
                                                         : "#TovekUI_DriverPage_VersionUnknown");
  systemLabel_->SetText(GetSystemToken(adapter_.GetDriverProduct()));
}

const Command<CDriverUpdatePageDialog> CDriverUpdatePageDialog::kCommands[] = {
    {"Upload",
     [](CDriverUpdatePageDialog& dialog) {
       if (dialog.kind_ == DriverWarningKind::kUnknown) dialog.UploadDriverInfo();
       dialog.uploadButton_->SetEnabled(false);
     }},
    {"Continue", [](CDriverUpdatePageDialog& dialog) { dialog.ContinueLaunch(); }},
    {"Cancel", [](CDriverUpdatePageDialog& dialog) { dialog.Close(); }},
};

void CDriverUpdatePageDialog::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) Frame::OnCommand(command);
}

const skarl2::ClassCommands& CDriverUpdatePageDialog::GetCommands() const {
  static const skarl2::ClassCommands commands(kCommands, Frame::GetCommands());
  return commands;
}

void CDriverUpdatePageDialog::OnTick() {
  if (uploading_) UploadWhenServerFound();
}

void CDriverUpdatePageDialog::UploadDriverInfo() {
  if (uploading_ || !VideoDriverChecks().NeedsDriverInfoUpload(appId_)) return;
  uploading_ = true;
  UploadWhenServerFound();
}

void CDriverUpdatePageDialog::UploadWhenServerFound() {
  const std::optional<std::string> server = DriverInfoUploader::FindServer();
  // Again in each frame, since the panel under the mouse sets its own.
  if (!server) return GetSurface()->SetCursor(CursorCode::kBusy);
  EndUpload();
  if (DriverInfoUploader::Send(appId_, adapter_, *server))
    VideoDriverChecks().SetDriverInfoUploaded(appId_, true);
}

void CDriverUpdatePageDialog::EndUpload() {
  if (std::exchange(uploading_, false)) GetSurface()->SetCursor(CursorCode::kArrow);
}

void CDriverUpdatePageDialog::ContinueLaunch() {
  const bool saved = VideoDriverChecks().SetNoWarning(appId_, kind_, suppressBox_->IsSelected());
  GetClient().LaunchApp(appId_, arguments_, /*checkVideoDriver=*/false);
  Close();
  if (!saved) ShowChoiceNotSavedBox();
}
