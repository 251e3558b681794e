/*
 * Builds a wizard for one game by filling the shared acquisition session and adding pages that
 * take the game from there. Start is separate from the constructor and must be called to show the
 * first page.
 */
#include "TovekUI/games/install/InstallAppWizard.h"

#include "TovekUI/document/GameNames.h"
#include "TovekUI/games/install/InstallSubChooseApps.h"
#include "TovekUI/games/install/InstallSubComplete.h"
#include "TovekUI/games/install/InstallSubConvertApps.h"
#include "TovekUI/shared/AcquisitionSession.h"

CInstallAppWizard::CInstallAppWizard(skarl2::Panel* parent, std::string_view name, int appId)
    : WizardPanel(parent, name) {
  SetSize(404, 396);
  SetDeleteSelfOnClose(true);
  SetTitle("#Tovek_Install_Title");
  SetDialogVariable("game", GetGameLabel(appId));
  MoveToCenterOfScreen();

  // Apps left from an earlier acquisition would otherwise be installed along with this one.
  GetAcquisitionSession().Reset();
  GetAcquisitionSession().AddApp(appId);
  AddInstallPages(*this);
}

void CInstallAppWizard::Start() {
  Run(GetSubPanelByName(kFirstInstallPage));
}

void AddInstallPages(skarl2::WizardPanel& wizard) {
  // Names the completion page and also tells the convert page where to go next, so both uses must
  // match.
  constexpr std::string_view kLastPage = "InstallSubComplete";
  new CInstallSubChooseApps(&wizard, kFirstInstallPage);
  new CInstallSubConvertApps(&wizard, "InstallSubConvertApps", kLastPage);
  new CInstallSubComplete(&wizard, kLastPage);
  GetAcquisitionSession().MeasureFreeSpace();
}
