#include "TovekUI/games/caches/TovekCacheWorkDialog.h"

#include <cmath>

#include "Interfaces/Text.h"
#include "TovekUI/document/GameNames.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "skarl2/controls/labels/Label.h"
#include "skarl2/controls/labels/LabelText.h"

using namespace skarl2;

namespace {

constexpr int kMillisBetweenPolls = 1000;

std::string FindNameOfCache(int appId) {
  CTovekDoc& document = GetTovekDoc();
  if (document.IsGame(appId)) return GetGameName(appId);
  for (const CGameInfo& game : document.GetGames()) {
    if (game.UsesCache(appId) && game.HasLocalCache()) return game.GetName().str();
  }
  const CAppRecord* cache = document.FindAppRecord(appId);
  return cache ? cache->GetName() : "";
}

int ToWholePercent(float fraction) {
  return static_cast<int>(std::lround(fraction * EngineCallProgress::kComplete) /
                          EngineCallProgress::kOnePercent);
}

}  // namespace

CTovekCacheWorkDialog::CTovekCacheWorkDialog(Panel* parent, std::string_view name, bool decrypt)
    : Frame(parent, name), decrypt_(decrypt) {
  new Label(this, "Label1",
            decrypt ? "#Tovek_DecryptingTovekCaches" : "#Tovek_ValidatingTovekCaches");
  new Label(this, "Label2",
            decrypt ? "#Tovek_DecryptingTovekCaches_Label" : "#Tovek_ValidatingTovekCaches_Label");
  LoadControlSettings("Public/TovekCacheWorkDialog.res");
  SetTitle(decrypt ? "#Tovek_CacheDecryption_Title" : "#Tovek_CacheValidation_Title");
  SetSizeable(false);
  SetDeleteSelfOnClose(true);
  MoveToCenterOfScreen();
  SetDialogVariable("cache_number", 0);
  SetDialogVariable("cache_total", 1);
  SetDialogVariable("cache_name", " ");
  SetDialogVariable("progress", 0);
}

void CTovekCacheWorkDialog::AddApp(int appId) {
  apps_.push_back(appId);
  SetDialogVariable("cache_total", static_cast<int>(apps_.size()));
}

void CTovekCacheWorkDialog::SetCompletionCommand(Panel* target, KeyValuesPtr command) {
  completionTarget_.SetPanel(target);
  completionCommand_ = std::move(command);
}

void CTovekCacheWorkDialog::StartWork() {
  ActivateMinimized();
  GetSkarl()->AddTickSignal(GetRuntimePanel(), kMillisBetweenPolls);
  if (!call_.IsPending()) StartNextApp();
}

void CTovekCacheWorkDialog::OnTick() {
  if (call_.IsPending()) PollCall();
  if (!call_.IsPending()) Finish();
}

void CTovekCacheWorkDialog::StartNextApp() {
  while (startedCount_ < apps_.size()) {
    const int appId = apps_[startedCount_++];
    if (!Accept(call_.Start(TovekRepairOrDecryptCaches, appId))) continue;
    SetDialogVariable("cache_number", static_cast<int>(startedCount_));
    SetDialogVariable("cache_name", AsLabelText(GetDisplayName(appId)));
    SetDialogVariable("progress", 0);
    return;
  }
}

void CTovekCacheWorkDialog::PollCall() {
  const EngineError result = call_.Poll();
  if (const std::optional<float> fraction = call_.GetProgress()) {
    SetDialogVariable("progress", ToWholePercent(*fraction));
  }
  if (result.IsRunning()) return;
  if (Accept(result)) {
    PendingEngineCall::Run(EngineBlockingMode::kExclusive, TovekStartLoadingCache,
                           apps_[startedCount_ - 1]);
  }
  StartNextApp();
}

bool CTovekCacheWorkDialog::Accept(const EngineError& result) {
  if (ReportEngineError(result)) return true;
  failedApp_ = apps_[startedCount_ - 1];
  return false;
}

std::string CTovekCacheWorkDialog::GetDisplayName(int appId) const {
  const std::string name = FindNameOfCache(appId);
  return decrypt_ && text::EqualsNoCase(name, "Brannock: Irreth") ? "Brannock 2" : name;
}

void CTovekCacheWorkDialog::Finish() {
  SetDialogVariable("progress", 100);
  if (completionTarget_ && failedApp_) {
    ShowBoxWithVariable("#Tovek_ContentServersBusy_Title", "#Tovek_ContentServersBusy_Info", "game",
                        GetDisplayName(*failedApp_));
  } else if (completionTarget_ && completionCommand_) {
    PostMessage(completionTarget_.GetPanel(), std::move(completionCommand_));
  }
  Close();
}
