#include "TovekUI/shell/monitor/TovekMonitorDialog.h"

#include <cmath>

#include "Interfaces/Text.h"
#include "TovekUI/document/GameImages.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/DialogListPanel.h"
#include "TovekUI/shared/Formats.h"
#include "TovekUI/shared/Messages.h"
#include "TovekUI/shared/pages/SponsorBanner.h"
#include "TovekUI/shell/modules/GamesUIModule.h"
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/images/ImagePanel.h"
#include "skarl2/controls/indicators/GraphPanel.h"
#include "skarl2/controls/text/ComboBox.h"

using namespace skarl2;

namespace {

constexpr double kSecondsBetweenUpdates = 2;
constexpr int kComboLines = 6;
constexpr float kCompletePercent = 99.9f;

// In bits per second.
constexpr float kScaleLevels[] = {28'800,  56'000,    128'000,   256'000,    512'000,
                                  768'000, 1'500'000, 5'000'000, 10'000'000, 100'000'000};

struct HistoryWindow {
  std::string_view token;
  float seconds;
};

constexpr HistoryWindow kHistoryWindows[] = {
    {"#Tovek_Time_5Minutes", 300}, {"#Tovek_Time_1Hour", 3600}, {"#Tovek_Time_1Day", 86'400}};

// The tray icon's frame, and the same picture for the dialog.
struct Activity {
  int frame;
  std::string_view image;
};

constexpr Activity kIdle = {0, "Public/tovek_tray"};
constexpr Activity kWorking = {1, "Public/tovek_updating"};
constexpr Activity kOffline = {2, "Public/tovek_offline"};

bool IsCutOff() {
  return GetTovekDoc().IsOffline() && !GetTovekDoc().IsOfflineAFS();
}

bool CanBeListed(const CGameInfo& game) {
  return game.HasLocalCache() && (game.IsSubscribed() || game.CanPreload()) && !game.IsComingSoon();
}

std::int64_t ShareOut(std::int64_t amount, std::int64_t part, std::int64_t whole) {
  if (part == whole) return amount;
  if (whole == 0) return 0;
  return static_cast<std::int64_t>(static_cast<double>(part) / static_cast<double>(whole) *
                                   static_cast<double>(amount));
}

std::string DescribeProgress(float percent, std::int64_t bytesPerSecond) {
  if (percent > kCompletePercent) return "complete";
  return bytesPerSecond > 0 ? text::ToNarrow(FormatBitRate(bytesPerSecond)) : "--";
}

}  // namespace

CTovekMonitorDialog::CTovekMonitorDialog(Panel* parent, std::string_view name)
    : Frame(parent, name),
      totalRate_(GetSystem()->GetFrameTime()),
      graph_(new GraphPanel(this, "BandwidthUsageHistory")),
      updateList_(new CDialogListPanel(this, "UpdateList")),
      activityIcon_(new ImagePanel(this, "TovekActivityIcon")),
      historyCombo_(new ComboBox(this, "HistoryWindowCombo", kComboLines, /*editable=*/false)),
      throttleCombo_(new ComboBox(this, "BandwidthThrottleCombo", kComboLines, /*editable=*/false)),
      usageLabel_(new Label(this, "TovekNetworkUsageLabel", "")),
      propertiesButton_(new Button(this, "Button2", "")),
      banner_(new MonitorHTML(this, "BannerAd")) {
  SetTitle(GetTovekDoc().IsOffline() ? "#Tovek_MonitorTitle_Offline" : "#Tovek_MonitorTitle");
  SetSizeable(false);
  SetUpGraph();
  SetUpList();
  FillComboBoxes();
  propertiesButton_->SetCommand(MakeKeyValues(tovek_msg::kGameProperties));
  LoadControlSettingsAndUserConfig("Tovek/Cached/TovekMonitorDialog.res");
  GetSkarl()->AddTickSignal(GetRuntimePanel());
}

void CTovekMonitorDialog::SetUpGraph() {
  graph_->SetFixedVerticalRange(0, kScaleLevels[0]);  // Until there is something to paint.
  graph_->SetScaleLevels(kScaleLevels);
  graph_->SetReservedValue(kHistoryWindows[0].seconds);
  graph_->SetHistoryLength(std::rbegin(kHistoryWindows)->seconds);
}

void CTovekMonitorDialog::SetUpList() {
  updateList_->AddColumnHeader(0, "AppIcon", "", /*width=*/24,
                               ListPanel::kColumnFixedSize | ListPanel::kColumnImage);
  updateList_->AddColumnHeader(1, "AppName", "#Tovek_Game", /*width=*/192);
  updateList_->AddColumnHeader(2, "Status", "#Tovek_Status", /*width=*/128);
  updateList_->AddColumnHeader(3, "CachePercentage", "#Tovek_Monitor_AppAcquiredPercentage",
                               /*width=*/64);
  updateList_->SetEmptyListText(IsCutOff() ? "#Tovek_MonitorScanning_Offline"
                                           : "#Tovek_MonitorScanning");
}

void CTovekMonitorDialog::FillComboBoxes() {
  for (const HistoryWindow& window : kHistoryWindows)
    historyCombo_->AddItem(window.token);
  historyCombo_->ActivateItem(0);

  for (const char* token : {"#TovekUI_5_kb", "#TovekUI_50_kb", "#TovekUI_100_kb", "#TovekUI_250_kb",
                            "#TovekUI_1_Mb", "#TovekUI_10_Mb"}) {
    throttleCombo_->AddItem(token);
  }
  throttleCombo_->ActivateItem(1);
}

const ClassMessageMap& CTovekMonitorDialog::GetMessageMap() const {
  static const ClassMessageMap& map = DefineMessageMap(
      "CTovekMonitorDialog", Frame::GetMessageMap(),
      {
          {skarl2::msg::kTextChanged, &CTovekMonitorDialog::OnHistoryWindowChanged},
          {tovek_msg::kGameProperties, &CTovekMonitorDialog::OnGameProperties},
          {skarl2::msg::kItemSelected, &CTovekMonitorDialog::OnItemSelected},
      });
  return map;
}

void CTovekMonitorDialog::Activate() {
  Frame::Activate();
  RefreshBanner();
  cacheRates_.FindCaches();
}

void CTovekMonitorDialog::RefreshBanner() {
  if (IsVisible()) banner_->ShowSponsorOf(CTovekDoc::GetPlatformAppId());
}

void CTovekMonitorDialog::ApplySchemeSettings(IScheme& scheme) {
  Frame::ApplySchemeSettings(scheme);
  updateList_->SetImageList(LoadGameImages());
}

// The graph chooses its scale after it has painted. The bars and the labels follow in the next
// frame.
void CTovekMonitorDialog::OnThink() {
  Frame::OnThink();
  if (graph_->GetDisplayedRange().max == labelledMaximum_) return;
  UpdateBandwidthLabels();
  graph_->Repaint();
}

void CTovekMonitorDialog::OnTick() {
  const double now = GetSystem()->GetFrameTime();
  if (now <= nextUpdateTime_) return;
  nextUpdateTime_ = now + kSecondsBetweenUpdates;

  if (totalRate_.Sample(now)) {
    graph_->AddSample(static_cast<float>(now),
                      static_cast<float>(totalRate_.GetAverage() * kBitsPerByte));
  }
  ShowActivity();
  InvalidateLayout();
}

void CTovekMonitorDialog::ShowActivity() {
  const Activity& activity = IsCutOff() ? kOffline : totalRate_.GetAverage() > 0 ? kWorking : kIdle;
  GetSkarl()->PostMessage(
      GetSurface()->GetRootPanel(),
      MakeKeyValues(tovek_msg::kSetNotifyIcon, tovek_key::kFrame, activity.frame));
  activityIcon_->SetImage(GetSchemeManager()->GetImage(activity.image));
}

void CTovekMonitorDialog::PerformLayout() {
  Frame::PerformLayout();
  OnItemSelected();
  usageLabel_->SetText(
      Localize("#Tovek_NetworkUsageInfo", {FormatBitRate(totalRate_.GetAverage())}));
  if (!IsCutOff()) UpdateAppList();
}

void CTovekMonitorDialog::UpdateBandwidthLabels() {
  constexpr double kUnitStep = 1000;
  labelledMaximum_ = graph_->GetDisplayedRange().max;
  double top = labelledMaximum_;
  const char* unit = "#TovekUI_b_s";
  for (const char* largerUnit : {"#TovekUI_kb_s", "#TovekUI_Mb_s"}) {
    if (top < kUnitStep) break;
    top /= kUnitStep;
    unit = largerUnit;
  }
  // One decimal where the level is not whole, as 1.5 Mb/s.
  const double tenths = std::round(top * 10);
  SetControlString("BandwidthUsageTopLabel", std::fmod(tenths, 10) == 0
                                                 ? text::Format("%.0f", tenths / 10)
                                                 : text::Format("%.1f", tenths / 10));
  SetControlString("BandwidthUsageCenterLabel", unit);
}

void CTovekMonitorDialog::UpdateAppList() {
  if (GetTovekDoc().GetAppRecordCount() == 0) return;
  const std::int64_t total = cacheRates_.Measure(GetSystem()->GetFrameTime());
  for (const CGameInfo& game : GetTovekDoc().GetGames()) {
    const int itemId = updateList_->GetItemIDFromUserData(game.GetAppId());
    if (!CanBeListed(game)) {
      updateList_->RemoveItem(itemId);
      continue;
    }
    const CacheRates::Share share = cacheRates_.TakeShare(game);
    if (share.hasLoaded || itemId != ListPanel::kNoItem) {
      ShowGame(game, ShareOut(totalRate_.GetAverage(), share.rate, total));
    }
  }
  if (totalRate_.GetAverage() < 1) updateList_->SetEmptyListText("#Tovek_NoGamesUpdating");
}

void CTovekMonitorDialog::ShowGame(const CGameInfo& game, std::int64_t bytesPerSecond) {
  const int appId = game.GetAppId();
  int itemId = updateList_->GetItemIDFromUserData(appId);
  if (itemId == ListPanel::kNoItem) {
    itemId = updateList_->AddItem(*MakeKeyValues("app", "AppName", game.GetName(), "appID", appId,
                                                 "AppIcon", GetImageIndex(game, /*ready=*/true)),
                                  appId);
  }
  const float percent = game.GetAppRecord().GetPercentLoaded(EngineUpdateKind::kContent);
  SetKeys(*updateList_->GetItem(itemId), "Status", DescribeProgress(percent, bytesPerSecond),
          "CachePercentage", text::Format("%d%%", static_cast<int>(percent)));
  updateList_->ApplyItemChanges(itemId);
}

void CTovekMonitorDialog::OnHistoryWindowChanged() {
  const int item = historyCombo_->GetActiveItem();
  if (item < 0 || item >= std::ssize(kHistoryWindows)) return;
  graph_->SetDisplayTimeWindow(kHistoryWindows[item].seconds);
  graph_->Repaint();
}

void CTovekMonitorDialog::OnItemSelected() {
  const bool selected = updateList_->GetSelectedItemsCount() > 0;
  propertiesButton_->SetEnabled(selected);
  if (selected) GetFocusNavGroup().SetDefaultButton(propertiesButton_);
}

void CTovekMonitorDialog::OnGameProperties() {
  const KeyValues* row = updateList_->GetItem(updateList_->GetSelectedItem(0));
  if (!row || !GetTovekDoc().IsGame(row->GetInt("appID"))) return;
  GetSkarl()->PostMessage(
      GetGamesUIModule().GetMainPanel(),
      MakeKeyValues(tovek_msg::kGameProperties, tovek_key::kGameID, row->GetInt("appID")));
}
