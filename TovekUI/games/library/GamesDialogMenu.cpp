// The context menu of a row of the library.

#include "TovekUI/document/Offers.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/games/library/GamesDialog.h"
#include "TovekUI/shared/Messages.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/lists/SectionedListPanel.h"
#include "skarl2/controls/menus/Menu.h"
#include "skarl2/controls/menus/MenuPlacement.h"

using namespace skarl2;

namespace {

bool IsOnline() {
  return !GetTovekDoc().IsOffline();
}

KeyValuesPtr MakeGameMessage(std::string_view name, const CGameInfo& game) {
  return MakeKeyValues(name, tovek_key::kGameID, game.GetAppId());
}

const char* GetDownloadText(AppStatusCode status) {
  if (status <= AppStatusCode::kPreordered) return "#Tovek_Games_PreDownload";
  if (status <= AppStatusCode::kPreorderedPreloading) return "#Tovek_Games_PreLoading";
  return "#Tovek_Games_DonePreLoading";
}

}  // namespace

void CGamesDialog::OnItemContextMenu(int itemId) {
  ShowItemMenu(itemId, GetInput()->GetCursorPos());
}

void CGamesDialog::ShowSelectedItemMenu() {
  constexpr int kNameColumn = 1;
  const int itemId = list_->GetSelectedItem();
  if (const std::optional<Rect> cell = list_->GetCellBounds(itemId, kNameColumn)) {
    ShowItemMenu(itemId, list_->LocalToScreen({cell->x, cell->Bottom()}));
  }
}

void CGamesDialog::ShowItemMenu(int itemId, Point screenPoint) {
  const KeyValues* row = list_->GetItemData(itemId);
  const CGameInfo* game = row ? GetTovekDoc().FindGame(row->GetInt("AppID")) : nullptr;
  if (!game) return;

  contextMenu_->DeleteAllItems();
  if (game->IsSubscribed()) {
    AddOwnedGameItems(*game, itemId);
  } else {
    AddUnownedGameItems(*game);
  }
  contextMenu_->SetVisible(true);
  PlaceMenuAt(*contextMenu_, screenPoint);
  contextMenu_->RequestFocus();
  contextMenu_->MoveToFront();
}

void CGamesDialog::AddOwnedGameItems(const CGameInfo& game, int itemId) {
  const KeyValues& row = *list_->GetItemData(itemId);
  const bool released = !game.IsPreRelease();
  const bool isMod = !row.GetBool("TovekApp");

  if (released) {
    AddMenuItem("RunGame",
                game.HasLocalCache() ? "#TovekUI_GamesDialog_RightClick_LaunchGames"
                                     : "#TovekUI_GamesDialog_RightClick_InstallGame",
                MakeKeyValues(skarl2::msg::kItemDoubleLeftClick, skarl2::key::kItemID, itemId),
                IsOnline() || game.IsContentComplete());
  }
  AddUpdateNewsItem(game);
  if (released) {
    KeyValuesPtr message = MakeGameMessage(tovek_msg::kCreateDesktopShortcut, game);
    SetKeys(*message, "gameDir", row.GetString("GameDir"), "GameName", row.GetString("GameName"));
    AddMenuItem("CreateDesktopShortcut", "#TovekUI_GamesDialog_RightClick_CreateDesktopShortcut",
                std::move(message));
  }
  if (!isMod && !game.GetManualURL().empty()) {
    AddMenuItem("Manual", "#TovekUI_GamesDialog_RightClick_Manual",
                MakeKeyValues(tovek_msg::kGameManual, skarl2::key::kUrl, game.GetManualURL()),
                IsOnline());
  }
  if (!isMod && released && game.HasLocalCache()) {
    AddMenuItem("BackupGame", "#TovekUI_GamesDialog_RightClick_BackupGame",
                MakeGameMessage(tovek_msg::kBackupGame, game));
  }
  if (!isMod && released) {
    AddMenuItem("Properties", "#TovekUI_GamesDialog_RightClick_Properties",
                MakeGameMessage("GameProperties", game));
  }
  AddDownloadItem(game);
}

void CGamesDialog::AddUnownedGameItems(const CGameInfo& game) {
  if (CanBuyApp(game.GetAppId())) {
    AddMenuItem("Purchase", game.IsPreRelease() ? "#Tovek_Games_PreOrder" : "#Tovek_Games_Purchase",
                MakeGameMessage(tovek_msg::kOpenSubscriptionDialog, game), IsOnline());
  }
  AddUpdateNewsItem(game);
  AddDownloadItem(game);
}

void CGamesDialog::AddUpdateNewsItem(const CGameInfo& game) {
  AddMenuItem("UpdateNews", "#Tovek_GamesDialog_RightClick_UpdateNews",
              MakeGameMessage(tovek_msg::kUpdateNews, game), IsOnline());
}

void CGamesDialog::AddDownloadItem(const CGameInfo& game) {
  if (!game.CanPreload()) return;
  AddMenuItem("Download", GetDownloadText(GetAppStatusCode(game.GetAppId())),
              MakeGameMessage(tovek_msg::kOpenPreDownloadDialog, game), IsOnline());
}

void CGamesDialog::AddMenuItem(std::string_view name, std::string_view text, KeyValuesPtr message,
                               bool enabled) {
  const int item = contextMenu_->AddMenuItem(name, text, std::move(message), this);
  contextMenu_->SetItemEnabled(item, enabled);
}
