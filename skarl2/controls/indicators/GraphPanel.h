#pragma once

#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "skarl2/controls/core/Panel.h"

namespace skarl2 {

// A bar graph of a value over time, with the newest bar at the right.
class GraphPanel : public Panel {
 public:
  struct Range {
    float min = 0;
    float max = 0;

    bool operator==(const Range&) const = default;
  };

  GraphPanel(Panel* parent, std::string_view name) : Panel(parent, name) {}

  // The value holds from the time of the sample before up to `time`.
  void AddSample(float time, float value);
  // The first window is also the length of the history, unless that has been set.
  void SetDisplayTimeWindow(float seconds);
  void SetHistoryLength(float seconds) { historyLength_ = seconds; }
  void SetReservedValue(float value) { reservedValue_ = value; }

  void SetFixedVerticalRange(float min, float max);
  // After each paint the range ends at the first of these levels that is above all that was shown.
  void SetScaleLevels(std::span<const float> levels);
  Range GetDisplayedRange() const { return range_; }
  int GetVisibleElementCount() const;

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;

 protected:
  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override;
  void Paint() override;

 private:
  struct GraphSample {
    float time;
    float value;
  };

  void PaintBar(int x, float value) const;
  void ChooseScale(float highest);

  std::deque<GraphSample> samples_;  // Oldest first.
  float displayTimeWindow_ = 100;
  std::optional<float> historyLength_;
  float reservedValue_ = 0;
  Range range_ = {0, 1};
  std::vector<float> scaleLevels_;
  bool useScaleLevels_ = true;
};

}  // namespace skarl2
