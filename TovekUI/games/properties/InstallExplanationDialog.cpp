#include "TovekUI/games/properties/InstallExplanationDialog.h"

#include "Interfaces/filesystem/IFileSystem.h"
#include "TovekUI/document/GameNames.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/Client.h"
#include "TovekUI/shared/WebAddress.h"
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/html/HTML.h"

using namespace skarl2;

CInstallExplanationDialog::CInstallExplanationDialog(Panel* parent, int appId)
    : Frame(parent, "InstallExplanationDialog"),
      appId_(appId),
      page_(new HTML(this, "ExplanationHTML")) {
  SetDeleteSelfOnClose(true);
  SetSizeable(false);
  SetTitle("#Tovek_InstallExplanation_Title");
  AddDialogButton("InstallButton", "#Tovek_InstallExplanation_Install", {})
      ->SetCommand(MakeKeyValues("InstallApp"));
  LoadControlSettings("tovek/cached/InstallExplanationDialog.res");
  SetDialogVariable("game", GetGameLabel(appId));
}

const ClassMessageMap& CInstallExplanationDialog::GetMessageMap() const {
  static const ClassMessageMap& map =
      DefineMessageMap("CInstallExplanationDialog", Frame::GetMessageMap(),
                       {{"InstallApp", &CInstallExplanationDialog::OnInstallApp}});
  return map;
}

void CInstallExplanationDialog::Activate() {
  Frame::Activate();
  MoveToCenterOfScreen();

  const CGameInfo* game = GetTovekDoc().FindGame(appId_);
  const std::optional<std::string> name = game ? game->GetInstallPageURL() : std::nullopt;
  if (!name || !GetFileSystem()->GetLocalCopy(*name)) return;
  if (const auto path = GetFileSystem()->GetLocalPath(*name))
    page_->OpenURL(MakeFileAddress(*path));
}

void CInstallExplanationDialog::OnInstallApp() {
  GetClient().OpenInstallWizard(appId_);
  Close();
}
