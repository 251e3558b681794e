#pragma once

#include <optional>
#include <string>

#include "skarl2/controls/core/Panel.h"

namespace skarl2 {

// Shows a fraction from 0 to 1 as a row of segments. Its layout may name a dialog variable that
// gives it a percentage.
class ProgressBar : public Panel {
 public:
  ProgressBar(Panel* parent, std::string_view name) : Panel(parent, name) {}

  virtual void SetProgress(float progress);
  float GetProgress() const { return progress_; }
  void SetSegmentInfo(int gap, int width);
  // The room above and below the segments.
  void SetBarInset(int pixels) { barInset_ = pixels; }
  int GetBarInset() const { return barInset_; }

  // A text such as "2 minutes 5 seconds", from times in seconds of one clock. None when no time is
  // left or there is no progress to judge by.
  static std::optional<std::u16string> ConstructTimeRemainingString(float startTime,
                                                                    float currentTime,
                                                                    float progress,
                                                                    float lastReportTime,
                                                                    bool addRemainingSuffix);

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;
  void ApplySettings(const KeyValues& settings) override;
  void GetSettings(KeyValues& settings) override;
  std::string GetDescription() const override;

 protected:
  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override;
  void PaintBackground() override;

 private:
  void OnDialogVariables(const KeyValues& variables);
  int CountFilledSegments() const;

  float progress_ = 0;
  int segmentGap_ = 4;
  int segmentWidth_ = 8;
  int barInset_ = 4;
  std::string variable_;
};

}  // namespace skarl2
