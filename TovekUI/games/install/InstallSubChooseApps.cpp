/*
 * Shows what an install needs and what the disk has, and settles which apps the shared acquisition
 * session holds. OnDisplayAsNext fills the list in one of two ways, a choice among purchased games
 * or a single fixed game, and then calls OnChoiceChanged, which also answers each later tick of a
 * box. That method brings the session, the copy jobs, the size labels and the Next button into
 * line with the list. ConfirmNext has the last word on disk space.
 */
#include "TovekUI/games/install/InstallSubChooseApps.h"

#include "TovekUI/document/GameNames.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/games/install/RetailFiles.h"
#include "TovekUI/shared/AcquisitionSession.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/Formats.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/labels/LabelText.h"
#include "skarl2/controls/lists/CheckButtonList.h"
#include "skarl2/controls/wizards/WizardPanel.h"

using namespace skarl2;

namespace {

constexpr std::string_view kListLayout = "tovek/cached/InstallSubChooseApps.res";
constexpr std::string_view kSingleAppLayout = "tovek/cached/InstallSubChooseApps_SingleApp.res";

}  // namespace

CInstallSubChooseApps::CInstallSubChooseApps(Panel* parent, std::string_view name)
    : WizardSubPanel(parent, name), list_(new CheckButtonList(this, "GameCheckButtonList")) {
  RegisterControlSettingsFile(kListLayout);
  RegisterControlSettingsFile(kSingleAppLayout);
}

const ClassMessageMap& CInstallSubChooseApps::GetMessageMap() const {
  static const ClassMessageMap& map = DefineMessageMap(
      "CInstallSubChooseApps", WizardSubPanel::GetMessageMap(),
      {{skarl2::msg::kCheckButtonChecked, &CInstallSubChooseApps::OnChoiceChanged}});
  return map;
}

void CInstallSubChooseApps::OnDisplayAsNext() {
  // The list and offeredApps_ are emptied together because an item's id is used as its index in
  // offeredApps_.
  list_->RemoveAll();
  offeredApps_.clear();
  // Must come before ShowChosenGame and PlanCopyJobs, which both read the retail folder.
  GetAcquisitionSession().DetectRetailInstall();
  if (GetAcquisitionSession().IsPurchase()) {
    OfferPurchasedGames();
  } else {
    ShowChosenGame();
  }
  GetAcquisitionSession().MeasureFreeSpace();
  OnChoiceChanged();
}

void CInstallSubChooseApps::OnDisplay() {
  GetWizardPanel()->SetFinishButtonEnabled(false);
  GetWizardPanel()->SetCancelButtonEnabled(true);
  GetWizardPanel()->SetPrevButtonEnabled(false);
}

bool CInstallSubChooseApps::ConfirmNext() {
  CAcquisitionSession& session = GetAcquisitionSession();
  // Measured again because the free space may have changed while the page was open.
  session.MeasureFreeSpace();
  // The install has to be strictly smaller than the free space: needing 500 with 500 free brings
  // up the box.
  if (session.GetTotalInstallSize() < session.GetFreeSpace()) return true;
  ShowBox("#Tovek_ErrorNotEnoughDiskSpace_Title", "#Tovek_ErrorNotEnoughDiskSpace");
  return false;
}

WizardSubPanel* CInstallSubChooseApps::GetNextSubPanel() {
  return GetSiblingSubPanel("InstallSubConvertApps");
}

void CInstallSubChooseApps::OfferPurchasedGames() {
  CTovekDoc& document = GetTovekDoc();
  const auto* bought = document.FindSubscription(GetAcquisitionSession().GetSubscriptionId());
  for (const CGameInfo& game : document.GetGames()) {
    // Without a matching subscription no game is offered, which leaves the session without apps
    // and the Next button disabled.
    if (!bought || !bought->ContainsApp(game.GetAppId())) continue;
    if (game.IsPreRelease() && !game.CanPreload()) continue;
    // Games that are new or not yet released start out checked; older ones in the same purchase
    // are left for the user to pick.
    list_->AddItem(AsLabelText(game.GetName()), game.IsPreRelease() || game.IsJustReleased());
    offeredApps_.push_back(game.GetAppId());
  }
  LoadControlSettings(kListLayout);
}

void CInstallSubChooseApps::ShowChosenGame() {
  CAcquisitionSession& session = GetAcquisitionSession();
  for (const int appId : session.GetApps()) {
    const std::string name = GetGameLabel(appId);
    // The lone item is checked and locked, so it cannot be deselected.
    list_->SetItemCheckable(list_->AddItem(name, /*checked=*/true), false);
    SetDialogVariable("game", name);
  }
  LoadControlSettings(kSingleAppLayout);
  list_->SetVisible(false);
  SetControlString("CopyInfo", session.GetRetailFolder().empty()
                                   ? "#Tovek_Install_WillDownloadAllFiles"
                                   : "#Tovek_Install_WillConvertExistingFiles");
}

void CInstallSubChooseApps::OnChoiceChanged() {
  CAcquisitionSession& session = GetAcquisitionSession();
  // Outside a purchase offeredApps_ is empty, so rebuilding the apps from it would drop the chosen
  // game.
  if (session.IsPurchase()) {
    session.ClearApps();
    for (int item = 0; item < std::ssize(offeredApps_); ++item) {
      if (list_->IsItemChecked(item)) session.AddApp(offeredApps_[item]);
    }
  }
  // The jobs are derived from the session's apps, so they are planned anew after every change.
  PlanCopyJobs(session);

  SetControlString("DriveSpaceLabel", FormatMegabytes(session.GetFreeSpace()));
  SetControlString("InstallSizeLabel", FormatMegabytes(session.GetTotalInstallSize()));
  // The later pages rely on this: the convert page takes the session's first app without checking
  // that there is one.
  GetWizardPanel()->SetNextButtonEnabled(!session.GetApps().empty());
}
