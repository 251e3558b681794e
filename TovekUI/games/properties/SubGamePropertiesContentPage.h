#pragma once

#include <cstdint>
#include <optional>

#include "TovekUI/shared/PendingEngineCall.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/sheets/PropertyPage.h"

namespace skarl2 {
class ComboBox;
class Frame;
class Label;
class URLLabel;
}  // namespace skarl2

class CGameInfo;

// A game's state and disk usage, whether it is kept up to date, and what can be done with its
// files.
class CSubGamePropertiesContentPage : public skarl2::PropertyPage {
 public:
  CSubGamePropertiesContentPage(skarl2::Frame& dialog, std::string_view name, int appId);
  ~CSubGamePropertiesContentPage() override;

  // skarl2::PropertyPage:
  const skarl2::ClassMessageMap& GetMessageMap() const override;
  void OnCommand(std::string_view command) override;
  const skarl2::ClassCommands& GetCommands() const override;
  static const skarl2::Command<CSubGamePropertiesContentPage> kCommands[];
  void OnResetData() override;

 protected:
  virtual void OnTextChanged();
  virtual void OnDeleteCachePressed();
  virtual void OnDeleteCacheConfirmed();
  virtual void OnDeleteCacheFullyConfirmed();

  // skarl2::PropertyPage:
  void OnTick() override;
  void PerformLayout() override;

 private:
  struct RateSample {
    double time = 0;
    std::uint64_t bytes = 0;
  };

  bool IsLoadingEnabled() const;
  void OnLoadingChanged();
  void OnLoadingChangeFailed(const EngineError& error);
  void MeasureRate(CGameInfo& game);
  void ShowStatus(const CGameInfo& game, bool complete);

  skarl2::Frame& dialog_;
  int appId_;
  bool wantsLoading_ = false;
  PendingEngineCall loadingChange_;
  double nextLayoutTime_ = 0;
  std::optional<RateSample> rateSample_;

  skarl2::Label* statusLabel_;  // Owned by this panel, as are the next two.
  skarl2::URLLabel* homepageLabel_;
  skarl2::ComboBox* updateCombo_;
  skarl2::HandleTo<skarl2::Frame> launchOptionsDialog_;
};
