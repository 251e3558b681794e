/*
 * Closes the install: OnDisplay leaves Finish as the only enabled button and words the page by
 * what the session's apps have on disk, and ConfirmFinish acts on the check box. With one app the
 * box stands for launching it, with any other number for opening the games list, so both methods
 * must test the count alike.
 */
#include "TovekUI/games/install/InstallSubComplete.h"

#include <algorithm>

#include "TovekUI/document/GameNames.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/AcquisitionSession.h"
#include "TovekUI/shared/Client.h"
#include "skarl2/controls/buttons/CheckButton.h"
#include "skarl2/controls/wizards/WizardPanel.h"

using namespace skarl2;

CInstallSubComplete::CInstallSubComplete(Panel* parent, std::string_view name)
    : WizardSubPanel(parent, name),
      autoLaunchBox_(new CheckButton(this, "AutoLaunchCheck", "< auto launch check >")) {
  LoadControlSettings("tovek/cached/InstallSubComplete.res");
}

void CInstallSubComplete::OnDisplay() {
  WizardPanel& wizard = *GetWizardPanel();
  wizard.SetNextButtonEnabled(false);
  wizard.SetCancelButtonEnabled(false);
  wizard.SetPrevButtonEnabled(false);
  wizard.SetFinishButtonEnabled(true);

  if (const std::span<const int> apps = GetAcquisitionSession().GetApps(); apps.size() == 1) {
    autoLaunchBox_->SetText("#Tovek_Install_AutoLaunchGame");
    SetDialogVariable("game", GetGameLabel(apps.front()));
  } else {
    autoLaunchBox_->SetText("#Tovek_Install_AutoLaunchGamesList");
  }
  // Set on each display, so an earlier choice by the user is not kept.
  autoLaunchBox_->SetSelected(true);

  // What was already downloaded whole, as a game that was installed before, began nothing.
  const std::span<const int> apps = GetAcquisitionSession().GetApps();
  // One unfinished game is enough for the ordinary texts, and a game the document does not know
  // counts as unfinished.
  const bool allHere = std::ranges::all_of(apps, [](int appId) {
    const CGameInfo* game = GetTovekDoc().FindGame(appId);
    return game && game->IsFullyDownloaded();
  });
  SetControlString(
      "Heading", allHere ? "#Tovek_Install_AlreadyHereHeading" : "#Tovek_Install_CompleteHeading");
  SetControlString("InfoLabel",
                   allHere ? "#Tovek_Install_AlreadyHereInfo" : "#Tovek_Install_CompleteInfo");
}

bool CInstallSubComplete::ConfirmFinish() {
  if (!autoLaunchBox_->IsSelected()) return true;
  if (const std::span<const int> apps = GetAcquisitionSession().GetApps(); apps.size() == 1) {
    // The launch text comes from the session, so it must not be reset before Finish is confirmed.
    GetClient().LaunchApp(apps.front(), GetAcquisitionSession().GetLaunchText());
  } else {
    GetClient().ActivateGamesList();
  }
  return true;
}
