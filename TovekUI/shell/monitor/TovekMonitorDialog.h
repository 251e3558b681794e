#pragma once

#include <cstdint>
#include <string_view>

#include "TovekUI/shell/monitor/TransferRates.h"
#include "skarl2/controls/windows/Frame.h"

class MonitorHTML;

namespace skarl2 {
class ComboBox;
class GraphPanel;
class ImagePanel;
class Label;
class ListPanel;
}  // namespace skarl2

// Shows how fast games are downloading. It measures, and sets the tray icon, also while hidden.
class CTovekMonitorDialog : public skarl2::Frame {
 public:
  CTovekMonitorDialog(skarl2::Panel* parent, std::string_view name);

  // Only while the dialog shows.
  void RefreshBanner();

  // skarl2::Frame:
  const skarl2::ClassMessageMap& GetMessageMap() const override;
  void Activate() override;

 protected:
  // skarl2::Frame:
  void ApplySchemeSettings(skarl2::IScheme& scheme) override;
  void OnThink() override;
  void OnTick() override;
  void PerformLayout() override;

 private:
  void SetUpGraph();
  void SetUpList();
  void FillComboBoxes();

  void ShowActivity();
  void UpdateBandwidthLabels();
  void UpdateAppList();
  void ShowGame(const CGameInfo& game, std::int64_t bytesPerSecond);

  void OnHistoryWindowChanged();
  void OnGameProperties();
  void OnItemSelected();

  TotalRate totalRate_;
  CacheRates cacheRates_;
  double nextUpdateTime_ = 0;
  float labelledMaximum_ = 0;

  // Owned by this panel.
  skarl2::GraphPanel* graph_;
  skarl2::ListPanel* updateList_;  // A row's user data is its app id.
  skarl2::ImagePanel* activityIcon_;
  skarl2::ComboBox* historyCombo_;
  skarl2::ComboBox* throttleCombo_;  // Nothing reads its choice, so the layout hides it.
  skarl2::Label* usageLabel_;
  skarl2::Button* propertiesButton_;
  MonitorHTML* banner_;
};
