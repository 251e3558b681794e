#include "TovekUI/games/caches/DeleteCacheDialog.h"

#include "Interfaces/Text.h"
#include "TovekUI/document/GameNames.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/BusyCursor.h"
#include "TovekUI/shared/Client.h"
#include "TovekUI/shared/PendingEngineCall.h"
#include "skarl2/controls/core/Commands.h"

using namespace skarl2;

CDeleteCacheDialog::CDeleteCacheDialog(Panel& preloadDialog, int appId,
                                       std::function<void()> onDeleted)
    : CChoiceDialog(&preloadDialog, "DeleteCache", "#Tovek_CancelPreloading"),
      onDeleted_(std::move(onDeleted)),
      appId_(appId) {
  AddDialogButton("OKButton", "#skarl_OK", "Quit");
  AddDialogButton("CancelButton", "#skarl_Cancel", "Cancel");
  LoadControlSettings("tovek/cached/DeleteCache.res");
  SetDialogVariable("game", GetGameLabel(appId));
  DoModal();
}

const Command<CDeleteCacheDialog> CDeleteCacheDialog::kCommands[] = {
    {"Quit",
     [](CDeleteCacheDialog& dialog) {
       dialog.StopAndDelete();
       dialog.Close();
     }},
};

void CDeleteCacheDialog::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) CChoiceDialog::OnCommand(command);
}

const skarl2::ClassCommands& CDeleteCacheDialog::GetCommands() const {
  static const skarl2::ClassCommands commands(kCommands, CChoiceDialog::GetCommands());
  return commands;
}

void CDeleteCacheDialog::StopAndDelete() {
  const BusyCursor busy;
  PendingEngineCall::Run(EngineBlockingMode::kShared, TovekStopLoadingCache, appId_);
  if (CGameInfo* game = GetTovekDoc().FindGame(appId_)) game->DeleteUnsharedCaches();
  onDeleted_();
  GetClient().RefreshGamesList();
}
