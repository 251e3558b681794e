#include "TovekUI/games/caches/DeleteCacheDialog.h"

#include "Interfaces/Text.h"
#include "TovekUI/games/caches/PreloadAppDialog.h"
#include "TovekUI/shared/BusyCursor.h"
#include "TovekUI/shared/PendingEngineCall.h"
#include "TovekUI/shell/document/TovekDoc.h"
#include "TovekUI/shell/modules/GamesUIModule.h"
#include "TovekUI/shared/GameNames.h"

using namespace skarl2;

CDeleteCacheDialog::CDeleteCacheDialog(CPreloadAppDialog& preloadDialog, int appId)
    : Frame(&preloadDialog, "DeleteCache"), preloadDialog_(preloadDialog), appId_(appId) {
  SetTitle("#Tovek_CancelPreloading");
  SetSizeable(false);
  SetMinimizeButtonVisible(false);
  SetMinimizeToSysTrayButtonVisible(false);
  SetDeleteSelfOnClose(true);
  AddDialogButton("OKButton", "#skarl_OK", "Quit");
  AddDialogButton("CancelButton", "#skarl_Cancel", "Cancel");
  LoadControlSettings("tovek/cached/DeleteCache.res");
  SetDialogVariable("game", GetGameName(appId));
  MoveToCenterOfScreen();
  Activate();
  GetInput()->SetAppModalPanel(GetRuntimePanel());
}

void CDeleteCacheDialog::OnCommand(std::string_view command) {
  if (text::EqualsNoCase(command, "Quit")) {
    StopAndDelete();
    Close();
  } else if (text::EqualsNoCase(command, "Cancel")) {
    Close();
  } else {
    Frame::OnCommand(command);
  }
}

void CDeleteCacheDialog::StopAndDelete() {
  const BusyCursor busy;
  PendingEngineCall::Run(EngineBlockingMode::kShared, TovekStopLoadingCache, appId_);
  if (CGameInfo* game = GetTovekDoc().FindGame(appId_)) game->DeleteUnsharedCaches();
  preloadDialog_.ResetProgress();
  GetGamesUIModule().RefreshGamesList();
}
