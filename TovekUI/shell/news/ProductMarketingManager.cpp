#include "TovekUI/shell/news/ProductMarketingManager.h"

#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/games/survey/QuarnSurveyWizard.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shared/SafeNames.h"
#include "host/os/store/Registry.h"

namespace {

bool IsNoticeOn(std::string_view name) {
  return ClientValue(name).GetInt().value_or(1) != 0;
}

// At the first start this stores a value for every game there is.
std::vector<std::reference_wrapper<const CGameInfo>> TakeGamesWithUnseenNews() {
  std::vector<std::reference_wrapper<const CGameInfo>> games;
  os::registry::WriteTogether([&] {
    games = GetTovekDoc().FindGamesWithUnseenNews();
    for (const CGameInfo& game : games)
      game.MarkUpdateNewsSeen();
  });
  return games;
}

}  // namespace

ProductMarketingManager& GetProductMarketingManager() {
  static ProductMarketingManager manager;
  return manager;
}

void ProductMarketingManager::ShowStartupNews() {
  const bool ofNewGames = IsNoticeOn("NotifyAvailableGames");
  if (ofNewGames) AddFirstDueMessage();
  AddUnseenGameNews(IsNoticeOn("NotifyMyGames"), ofNewGames);

  if (!dialog_) {
    OpenSurveyWizardIfDue(GetSurveyWizardHandle());
  } else if (GetTovekDoc().IsCreatingNewAccount()) {
    dialog_->Activate();
  } else {
    dialog_->ActivateMinimized();
  }
}

void ProductMarketingManager::AddMessagePage(int id, std::string_view address) {
  FindOrCreateDialog().AddPage(id, address);
}

void ProductMarketingManager::AddAppPage(int appId) {
  if (const CGameInfo* game = GetTovekDoc().FindGame(appId)) {
    FindOrCreateDialog().AddPage(appId, game->GetVersionPageURL());
  }
}

void ProductMarketingManager::ShowAppPage(int appId) {
  if (const CGameInfo* game = GetTovekDoc().FindGame(appId)) {
    ShowPage(appId, game->GetVersionPageURL());
  }
}

void ProductMarketingManager::ShowPage(int id, std::string_view address) {
  CProductMarketingDialog& dialog = FindOrCreateDialog();
  dialog.Clear();
  dialog.AddPage(id, address);
  dialog.Activate();
}

CProductMarketingDialog& ProductMarketingManager::FindOrCreateDialog() {
  if (!dialog_) dialog_ = new CProductMarketingDialog(nullptr, "ProductMarketingDialog");
  return *dialog_.Get();
}

void ProductMarketingManager::AddFirstDueMessage() {
  CTovekDoc& document = GetTovekDoc();
  for (int index = 0; index < document.GetMessageCount(); ++index) {
    const std::string name = document.GetMessageName(index);
    if (!IsSafeName(name) || !document.IsMessageForUser(index)) continue;
    const RegistryValue seen = ClientValue("Messages\\" + name);
    if (seen.IsOn() && !document.IsCreatingNewAccount()) continue;

    AddMessagePage(document.GetMessageNotHaveAppId(index), document.GetMessageURL(index));
    seen.SetInt(1);
    return;
  }
}

void ProductMarketingManager::AddUnseenGameNews(bool ofMyGames, bool ofNewGames) {
  for (const CGameInfo& game : TakeGamesWithUnseenNews()) {
    if (GetTovekDoc().IsCreatingNewAccount() || !game.IsVisible()) continue;

    const bool mine = game.IsSubscribed() && game.HasLocalCache();
    const bool isNew = game.IsJustReleased() || game.IsPreRelease();
    if (mine ? ofMyGames : isNew && ofNewGames) AddAppPage(game.GetAppId());
  }
}
