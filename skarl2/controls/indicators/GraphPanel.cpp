/*
 * Collects samples and draws them as bars from right to left, each bar taking the largest value in
 * its slice of the time window. AddSample merges repeats and drops old samples; Paint walks the
 * rest from the newest backwards. With scale levels, Paint picks the range only after drawing, so
 * the bars on screen use the range chosen before.
 */
#include "skarl2/controls/indicators/GraphPanel.h"

#include <algorithm>
#include <cmath>

namespace skarl2 {
namespace {

constexpr int kBarWidth = 2;
constexpr int kBarPitch = 4;

}  // namespace

const ClassMessageMap& GraphPanel::GetMessageMap() const {
  static const auto& map = DefineMessageMap("GraphPanel", Panel::GetMessageMap());
  return map;
}

void GraphPanel::AddSample(float time, float value) {
  // The first sample stays, as the beginning of the time that the next one stands for.
  if (samples_.size() > 1 && samples_.back().value == value) {
    // A run of equal values grows by moving the last time: after (1, 5) and (2, 5), adding (3, 5)
    // leaves (1, 5) and (3, 5).
    samples_.back().time = time;
  } else {
    samples_.push_back({time, value});
  }
  while (historyLength_ && samples_.size() > 1 && samples_.front().time < time - *historyLength_) {
    samples_.pop_front();
  }
  Repaint();
}

void GraphPanel::SetDisplayTimeWindow(float seconds) {
  displayTimeWindow_ = seconds;
  if (!historyLength_) historyLength_ = seconds;
}

void GraphPanel::SetFixedVerticalRange(float min, float max) {
  useScaleLevels_ = false;
  range_ = {min, max};
}

void GraphPanel::SetScaleLevels(std::span<const float> levels) {
  useScaleLevels_ = true;
  scaleLevels_.assign(levels.begin(), levels.end());
}

int GraphPanel::GetVisibleElementCount() const {
  return GetWide() / kBarPitch;
}

void GraphPanel::ApplySchemeSettings(IScheme& scheme) {
  Panel::ApplySchemeSettings(scheme);
  SetFgColor(scheme.GetColor("IndicatorColor", GetSchemeColor("BrightControlText", scheme)));
  SetBgColor(GetSchemeColor("WindowBgColor", scheme));
  SetBorder(scheme.GetBorder("ButtonDepressedBorder"));
}

// Each bar shows the highest value that held during its span of time. The oldest sample has no
// beginning, so it only counts towards the scale.
void GraphPanel::Paint() {
  if (samples_.empty() || GetVisibleElementCount() <= 0) return;
  const float span = displayTimeWindow_ / static_cast<float>(GetVisibleElementCount());
  float spanStart = samples_.back().time - span;
  // Rounding down to a multiple of the span keeps the slices still while samples arrive: with a
  // span of 2, last times of 101 and 101.5 both start the newest slice at 98.
  spanStart -= std::fmod(spanStart, span);

  GetSurface()->DrawSetColor(GetFgColor());
  float highest = samples_.front().value;
  std::size_t current = samples_.size() - 1;
  for (int x = GetWide() - kBarPitch; x > 0 && current > 0; x -= kBarPitch) {
    float bar = 0;
    for (; current > 0; --current) {
      bar = std::max(bar, samples_[current].value);
      highest = std::max(highest, samples_[current].value);
      // The sample that reaches over the boundary stays current, so it counts in the next bar to
      // the left too.
      if (samples_[current - 1].time <= spanStart) break;
    }
    spanStart -= span;
    PaintBar(x - kBarPitch, bar);
  }
  if (useScaleLevels_) ChooseScale(highest);
}

void GraphPanel::PaintBar(int x, float value) const {
  const float extent = range_.max - range_.min;
  const auto tall = static_cast<float>(GetTall());
  const float height = extent > 0 ? value * tall / extent : 0;
  if (height > 0) {
    const int top = GetTall() - static_cast<int>(std::min(height, tall));
    GetSurface()->DrawFilledRect(x, top, x + kBarWidth, GetTall());
  }
}

void GraphPanel::ChooseScale(float highest) {
  // The test is strict: with levels 1, 10 and 100, a highest value of 10 gives 100. The search
  // follows the order given, so it finds the closest level only if they ascend.
  const auto level = std::ranges::find_if(scaleLevels_, [=](float top) { return top > highest; });
  range_ = {0, level != scaleLevels_.end() ? *level : highest};
}

}  // namespace skarl2
