#include "TovekUI/games/properties/SubGamePropertiesContentPage.h"

#include "Interfaces/Text.h"
#include "Interfaces/debug/Debug.h"
#include "TovekUI/document/GameNames.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/games/properties/GameLaunchOptionsDialog.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/BusyCursor.h"
#include "TovekUI/shared/Client.h"
#include "TovekUI/shared/ConfirmPasswordDialog.h"
#include "TovekUI/shared/ContentProvider.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/Formats.h"
#include "TovekUI/shared/WebAddress.h"
#include "TovekUI/shared/statistics/UsageStatsReporter.h"
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/labels/LabelText.h"
#include "skarl2/controls/labels/URLLabel.h"
#include "skarl2/controls/text/ComboBox.h"
#include "skarl2/controls/windows/QueryBox.h"

using namespace skarl2;

namespace {

enum UpdateChoice { kKeepUpToDate, kDoNotUpdate };

constexpr int kComboLines = 6;
constexpr double kSecondsBetweenLayouts = 3;
constexpr double kSecondsBetweenRateSamples = 2;
constexpr float kSecondsUntilRateSettles = 5.1f;

// The installed games that would lose files with this one, each on an indented line.
std::string ListDependentGames(const CGameInfo& game) {
  constexpr std::size_t kIndent = 12;
  std::string list;
  for (const CGameInfo& other : GetTovekDoc().GetGames()) {
    if (&other != &game && other.HasLocalCache() && other.IsSubscribed() &&
        other.UsesCache(game.GetPrimaryCacheId())) {
      list += '\n' + std::string(kIndent, ' ') + AsLabelText(other.GetName());
    }
  }
  return list;
}

}  // namespace

CSubGamePropertiesContentPage::CSubGamePropertiesContentPage(Frame& dialog, std::string_view name,
                                                             int appId)
    : PropertyPage(&dialog, name),
      dialog_(dialog),
      appId_(appId),
      statusLabel_(new Label(this, "StatusLabel", "")),
      homepageLabel_(new URLLabel(this, "HomepageLabel", "")),
      updateCombo_(new ComboBox(this, "UpdateCombo", kComboLines, /*editable=*/false)) {
  new Button(this, "LaunchOptionsButton", "#TovekUI_GamePropertiesContent_LaunchOptions");
  (new Button(this, "DeleteCacheButton", ""))->SetCommand(MakeKeyValues("DeleteCachePressed"));
  updateCombo_->AddItem("#Tovek_AlwaysKeepThisGameUpToDate");
  updateCombo_->AddItem("#Tovek_DoNotUpdateThisGame");
  LoadControlSettings("Tovek/Cached/SubGamePropertiesContentPage.res");
  statusLabel_->SetText(Localize("#TovekUI_GamePropertiesContent_ReadyToPlay"));
  GetSkarl()->AddTickSignal(GetRuntimePanel());
}

CSubGamePropertiesContentPage::~CSubGamePropertiesContentPage() {
  loadingChange_.Wait(EngineBlockingMode::kExclusive);
}

const ClassMessageMap& CSubGamePropertiesContentPage::GetMessageMap() const {
  using Page = CSubGamePropertiesContentPage;
  static const ClassMessageMap& map =
      DefineMessageMap("CSubGamePropertiesContentPage", PropertyPage::GetMessageMap(),
                       {
                           {skarl2::msg::kTextChanged, &Page::OnTextChanged},
                           {"DeleteCachePressed", &Page::OnDeleteCachePressed},
                           {"DeleteCacheConfirmed", &Page::OnDeleteCacheConfirmed},
                           {"DeleteCacheFullyConfirmed", &Page::OnDeleteCacheFullyConfirmed},
                       });
  return map;
}

const skarl2::Command<CSubGamePropertiesContentPage> CSubGamePropertiesContentPage::kCommands[] = {
    {"PlayGame",
     [](CSubGamePropertiesContentPage& page) {
       GetClient().LaunchApp(page.appId_);
       page.dialog_.OnCommand("Close");
     }},
    {"LaunchOptions",
     [](CSubGamePropertiesContentPage& page) {
       if (!page.launchOptionsDialog_) {
         page.launchOptionsDialog_ = new CGameLaunchOptionsDialog(page.appId_);
       }
       page.launchOptionsDialog_->Activate();
     }},
    {"Backup",
     [](CSubGamePropertiesContentPage& page) { GetClient().OpenBackupWizard(page.appId_); }},
};

void CSubGamePropertiesContentPage::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) PropertyPage::OnCommand(command);
}

const skarl2::ClassCommands& CSubGamePropertiesContentPage::GetCommands() const {
  static const skarl2::ClassCommands commands(kCommands, PropertyPage::GetCommands());
  return commands;
}

void CSubGamePropertiesContentPage::OnResetData() {
  CTovekDoc& document = GetTovekDoc();
  const CGameInfo* game = document.FindGame(appId_);
  if (!game) return;

  SetDialogVariable("DeveloperInfo", AsLabelText(game->GetDeveloper()));
  homepageLabel_->SetText(text::ToWide(AsLabelText(game->GetHomepage())));
  homepageLabel_->SetURL(IsWebAddress(game->GetHomepage()) ? game->GetHomepage() : "");

  const int size = game->GetPrimaryCacheSize();
  const bool installed = size > 0;
  SetControlString("DiskUsageInfo", installed ? FormatMegabytes(size) : "#Tovek_DiskUsageNone");

  wantsLoading_ = IsLoadingEnabled();
  updateCombo_->ActivateItemByRow(wantsLoading_ ? kKeepUpToDate : kDoNotUpdate);
  SetControlString("UpdateInfoText", wantsLoading_ ? "#Tovek_GameProperties_AlwaysUpToDateInfo"
                                                   : "#Tovek_GameProperties_NeverUpdateInfo");

  updateCombo_->SetEnabled(installed && (!document.IsOffline() || document.IsOfflineAFS()));
  SetControlEnabled("DeleteCacheButton", installed);
  SetControlEnabled("BackupFilesButton", installed);
  InvalidateLayout();
}

bool CSubGamePropertiesContentPage::IsLoadingEnabled() const {
  if (loadingChange_.IsPending()) return wantsLoading_;
  bool enabled = false;
  EngineError error;
  const bool answered = TovekIsCacheLoadingEnabled(appId_, &enabled, &error);
  ReportEngineError(error);
  return answered && enabled;
}

void CSubGamePropertiesContentPage::OnTextChanged() {
  const bool wanted = updateCombo_->GetActiveItem() == kKeepUpToDate;
  if (wanted == wantsLoading_) return;
  wantsLoading_ = wanted;
  ReportEngineError(
      loadingChange_.Start(wanted ? TovekStartLoadingCache : TovekStopLoadingCache, appId_));
  if (wanted) {
    GetUsageStatsReporter().StartCacheTimer(appId_);
  } else {
    GetUsageStatsReporter().StopCacheTimer(appId_);
  }
  OnResetData();
}

void CSubGamePropertiesContentPage::OnTick() {
  if (loadingChange_.IsPending()) {
    const EngineError result = loadingChange_.Poll();
    if (result.Succeeded()) OnLoadingChanged();
    if (result.Failed()) OnLoadingChangeFailed(result);
  } else if (const double now = GetSystem()->GetFrameTime(); now > nextLayoutTime_) {
    nextLayoutTime_ = now + kSecondsBetweenLayouts;
    InvalidateLayout();
    Repaint();
  }
}

void CSubGamePropertiesContentPage::OnLoadingChanged() {
  if (wantsLoading_ != IsLoadingEnabled()) {
    (new MessageBox(
         "Tovek - Error",
         "Tovek internal error: Preloader failed change state, but with no error returned."))
        ->ShowOver();
    Error(
        "TovekStart/StopCacheLoadingError() : No error returned, but preloader didn't change "
        "state.");
  }
  OnResetData();
  PostMessage(this, MakeKeyValues("InvalidateLayout"), kSecondsUntilRateSettles);
}

void CSubGamePropertiesContentPage::OnLoadingChangeFailed(const EngineError& error) {
  if (error.NeedsCacheWork()) {
    return GetClient().RunCacheWork(appId_, /*activate=*/true,
                                    error.code == EngineCode::kCacheNeedsDecryption);
  }
  OnResetData();
  if (ReportEngineError(error)) return;
  const char* title =
      wantsLoading_ ? "Tovek - Error stopping preloader" : "Tovek - Error starting preloader";
  (new MessageBox(title, error.description))->ShowOver();
}

void CSubGamePropertiesContentPage::PerformLayout() {
  PropertyPage::PerformLayout();
  CGameInfo* game = GetTovekDoc().FindGame(appId_);
  if (!game) return;

  MeasureRate(*game);
  const EngineUpdateStats content =
      game->GetAppRecord().GetUpdateStats(EngineUpdateKind::kContent).value_or(EngineUpdateStats());
  SetDialogVariable("cache_usage",
                    content.total == 0 ? 0 : static_cast<int>(content.done * 100 / content.total));
  ShowStatus(*game, content.done == content.total);
}

void CSubGamePropertiesContentPage::MeasureRate(CGameInfo& game) {
  const double now = GetSystem()->GetFrameTime();
  if (rateSample_ && now - rateSample_->time <= kSecondsBetweenRateSamples) return;
  const auto transferred = game.GetAppRecord().GetUpdateStats(EngineUpdateKind::kTransferred);
  if (!transferred) return;

  const bool grew = rateSample_ && transferred->total > rateSample_->bytes;
  game.SetDownloadRate(
      grew ? static_cast<int>(static_cast<double>(transferred->total - rateSample_->bytes) /
                              (now - rateSample_->time))
           : 0);
  rateSample_ = RateSample{.time = now, .bytes = transferred->total};
}

void CSubGamePropertiesContentPage::ShowStatus(const CGameInfo& game, bool complete) {
  if (GetContentProvider().GetProviderId() == appId_) {
    return statusLabel_->SetText(Localize("#TovekUI_GamePropertiesContent_Launching"));
  }

  bool ready = false;
  if (game.GetDownloadRate() > 0) {
    statusLabel_->SetText(Localize("#TovekUI_GamePropertiesContent_Updating",
                                   {FormatBitRate(game.GetDownloadRate())}));
  } else if (complete && game.IsPreRelease()) {
    statusLabel_->SetText(Localize("#TovekUI_GamePropertiesContent_NotReleased"));
  } else {
    ready = complete && !game.IsSubscriptionPending();
    statusLabel_->SetText(Localize(ready ? "#TovekUI_GamePropertiesContent_ReadyToPlay"
                                         : "#TovekUI_GamePropertiesContent_RequiresUpdate"));
  }
  SetControlString("OfflinePlayLabel", ready ? "#TovekUI_GamePropertiesContent_ReadyForOffline"
                                             : "#TovekUI_GamePropertiesContent_NotReadyForOffline");
}

void CSubGamePropertiesContentPage::OnDeleteCachePressed() {
  const CGameInfo* game = GetTovekDoc().FindGame(appId_);
  if (!game) return;

  const std::string name = game->GetName().str();
  if (const std::string dependents = ListDependentGames(*game); !dependents.empty()) {
    auto* refusal =
        new MessageBox(LocalizeWithName("#Tovek_CantDeleteCache_Title", name),
                       Localize("#Tovek_CantDeleteCache_Info",
                                {text::ToWide(AsLabelText(name)), text::ToWide(dependents)}));
    return refusal->DoModal();
  }
  auto* query = new QueryBox(Localize("#Tovek_DeleteCacheConfirmation_Title"),
                             LocalizeWithName("#Tovek_DeleteCacheConfirmation_Text", name), this);
  query->SetOKButtonText("#Tovek_DeleteCache_Button");
  query->SetOKCommand(MakeKeyValues("DeleteCacheConfirmed"));
  query->DoModal();
}

void CSubGamePropertiesContentPage::OnDeleteCacheConfirmed() {
  if (GetTovekDoc().IsCyberCafeWithSavedPassword()) {
    auto* confirmation = new CConfirmPasswordDialog(this);
    confirmation->SetConfirmedMessage(MakeKeyValues("DeleteCacheFullyConfirmed"));
    confirmation->ActivateCentered();
  } else if (GetTovekDoc().IsCyberCafeAccount()) {
    ShowBox("#Tovek_CyberCafe_FeatureLocked_Title", "#Tovek_CyberCafe_FeatureLocked");
  } else {
    OnDeleteCacheFullyConfirmed();
  }
}

void CSubGamePropertiesContentPage::OnDeleteCacheFullyConfirmed() {
  const BusyCursor busy;
  loadingChange_.Wait(EngineBlockingMode::kShared);
  if (IsLoadingEnabled()) {
    ReportEngineError(
        PendingEngineCall::Run(EngineBlockingMode::kShared, TovekStopLoadingCache, appId_));
  }
  if (CGameInfo* game = GetTovekDoc().FindGame(appId_)) game->DeleteUnsharedCaches();
  OnResetData();
  RequestFocusNext();  // The button that had it is disabled now.
  GetClient().RefreshGamesList();
}
