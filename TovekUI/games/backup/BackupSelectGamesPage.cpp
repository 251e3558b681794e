#include "TovekUI/games/backup/BackupSelectGamesPage.h"

#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/Formats.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/labels/LabelText.h"
#include "skarl2/controls/lists/CheckButtonList.h"

CBackupSelectGamesPage::CBackupSelectGamesPage(skarl2::Panel* wizard, BackupPlan& plan)
    : CBackupPage(wizard, plan, backup_page::kGames, backup_page::kDirectory),
      games_(new skarl2::CheckButtonList(this, "AppChecklist")) {
  LoadLayout();
}

const skarl2::ClassMessageMap& CBackupSelectGamesPage::GetMessageMap() const {
  static const skarl2::ClassMessageMap& map = skarl2::DefineMessageMap(
      "CBackupSelectGamesPage", CBackupPage::GetMessageMap(),
      {{skarl2::msg::kCheckButtonChecked, &CBackupSelectGamesPage::OnCheckButtonChecked}});
  return map;
}

void CBackupSelectGamesPage::OnDisplayAsNext() {
  const int tickedId = GetWizardData()->GetInt(kTickedGameKey);
  games_->RemoveAll();
  for (const CGameInfo& game : GetTovekDoc().GetGames()) {
    if (!game.IsSubscribed() || !game.IsContentComplete()) continue;
    games_->AddItem(skarl2::AsLabelText(game.GetName()), game.GetAppId() == tickedId,
                    skarl2::MakeKeyValues("app", "appid", game.GetAppId()));
  }
  SetControlVisible("NoGamesLabel", games_->GetItemCount() == 0);
  games_->SetVisible(games_->GetItemCount() > 0);
}

void CBackupSelectGamesPage::OnDisplay() {
  CBackupPage::OnDisplay();
  OnCheckButtonChecked();
}

void CBackupSelectGamesPage::OnCheckButtonChecked() {
  std::vector<int> appIds;
  for (int item = 0; item < games_->GetItemCount(); ++item) {
    if (games_->IsItemChecked(item)) appIds.push_back(games_->GetItemData(item)->GetInt("appid"));
  }
  GetWizardPanel()->SetNextButtonEnabled(!appIds.empty());
  GetPlan().ChooseGames(std::move(appIds));
  SetControlString("SpaceRequiredLabel", FormatMegabytes(GetPlan().totalSize));
}
