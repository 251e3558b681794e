// The checks that every request to launch a game goes through.

#include "Interfaces/filesystem/IFileSystem.h"
#include "TovekUI/document/Offers.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/games/drivers/VideoDriverManager.h"
#include "TovekUI/games/launch/JoinGameDialog.h"
#include "TovekUI/games/library/GamesDialog.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/Client.h"
#include "TovekUI/shared/Messages.h"
#include "TovekUI/shared/SafeNames.h"
#include "skarl2/controls/lists/SectionedListPanel.h"

using namespace skarl2;

// The keys must match those that OnLaunchGame reads, as this message is how a launch is repeated
// after a new log-in or cache work.
KeyValuesPtr CGamesDialog::MakeLaunchMessage(int appId, std::string_view arguments) {
  return MakeKeyValues(tovek_msg::kLaunchGame, tovek_key::kGameID, appId, tovek_key::kLaunchText,
                       arguments);
}

void CGamesDialog::OnLaunchGame(const KeyValues& message) {
  LaunchGame(message.GetInt(tovek_key::kGameID), message.GetString(tovek_key::kLaunchText),
             /*checkVideoDriver=*/true);
}

void CGamesDialog::OnItemDoubleLeftClick(int itemId) {
  const KeyValues* row = list_->GetItemData(itemId);
  if (!row) return;
  const std::optional<std::string> arguments =
      row->GetBool("TovekApp") ? std::string() : MakeModArguments(row->GetString("GameDir"));
  // A mod's folder that yields no arguments launches nothing, whereas a game of its own launches
  // with empty ones.
  if (arguments) LaunchGame(row->GetInt("AppID"), *arguments, /*checkVideoDriver=*/true);
}

// Takes a request through the checks in order, and the first that applies decides. True means that
// the request was dealt with, if only by a box, the storefront or an install. False is left for an
// unknown or hidden game, one that cannot be bought, and a refusal by the video driver check.
bool CGamesDialog::LaunchGame(int appId, std::string_view arguments, bool checkVideoDriver) {
  const CGameInfo* game = GetTovekDoc().FindGame(appId);
  if (!game || !game->IsVisible()) return false;

  // Offline, only a game with complete content gets past this point, since nothing could be
  // fetched for it.
  if (GetTovekDoc().IsOffline() && !game->IsContentComplete()) {
    ShowGameNotReadyOfflineBox();
  } else if (game->CanPreload()) {
    GetClient().OpenPreloadDialog(appId);
  } else if (!game->IsSubscribed() || game->IsPreRelease()) {
    if (!CanBuyApp(appId)) return false;
    OnOpenSubscriptionDialog(appId);
  } else if (!game->HasLocalCache()) {
    // The arguments go along with the install request.
    GetClient().RequestInstall(appId, arguments);
  } else if (!RefuseWhileBusy(appId)) {
    // Checked last, when nothing else stands in the way, and before the dialog exists.
    if (checkVideoDriver && !GetVideoDriverManager().CheckVideoDriver(*game, arguments)) {
      return false;
    }
    joinGameDialog_ = new CJoinGameDialog();
    joinGameDialog_->Start(appId, game->GetName(), arguments);
  }
  return true;
}

// One game is prepared at a time, and none while caches are being repaired.
bool CGamesDialog::RefuseWhileBusy(int appId) {
  if (joinGameDialog_ && joinGameDialog_->IsVisible()) {
    joinGameDialog_->Activate();
    // A second request for the same game only brings its dialog to the front. For another game the
    // dialog comes forward too, and the box below explains the refusal.
    if (joinGameDialog_->GetAppId() == appId) return true;
  } else if (!GetClient().IsCacheWorkDialogVisible()) {
    return false;
  }
  ShowBox("#Tovek_RunGame_Title_Error", "#Tovek_RunGame_AnotherGameIsBeingRan");
  return true;
}

bool CGamesDialog::LaunchGameByPath(std::string_view path, std::string_view arguments) {
  const std::optional<std::string> fullPath = GetFileSystem()->GetLocalPath(path);
  const CGameInfo* game = fullPath ? GetTovekDoc().FindGameHoldingPath(*fullPath) : nullptr;
  if (!game) return false;
  // The result is not passed on: true here means that the path belongs to a game, even if the
  // launch was refused.
  LaunchGame(game->GetAppId(), arguments, /*checkVideoDriver=*/true);
  return true;
}
