/*
 * Turns a fraction into a number of filled segments and paints them; the fraction comes from
 * SetProgress, from the layout or, as a percentage, from a dialog variable. CountFilledSegments
 * links the state to the screen: SetProgress compares its result before and after to decide on a
 * repaint, and PaintBackground draws that many. ConstructTimeRemainingString stands apart and
 * touches none of the bar's state.
 */
#include "skarl2/controls/indicators/ProgressBar.h"

#include <algorithm>
#include <limits>

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Messages.h"

namespace skarl2 {
namespace {

constexpr int kSecondsPerMinute = 60;
constexpr float kPercent = 0.01f;

// Also 0 for a value that is not a number.
float ClampFraction(float value) {
  return value > 0 ? std::min(value, 1.0f) : 0;
}

std::u16string NumberText(int number) {
  return text::ToWide(std::to_string(number));
}

}  // namespace

const ClassMessageMap& ProgressBar::GetMessageMap() const {
  static const auto& map =
      DefineMessageMap("ProgressBar", Panel::GetMessageMap(),
                       {
                           {msg::kSetProgress, &ProgressBar::SetProgress, key::kProgress},
                           {msg::kDialogVariables, &ProgressBar::OnDialogVariables},
                       });
  return map;
}

void ProgressBar::SetProgress(float progress) {
  const int filled = CountFilledSegments();
  progress_ = ClampFraction(progress);
  // A change too small to fill or empty a segment is stored but not painted.
  if (CountFilledSegments() != filled) Repaint();
}

int ProgressBar::CountFilledSegments() const {
  const int pitch = segmentGap_ + segmentWidth_;
  const int segments = pitch > 0 ? GetWide() / pitch : 0;
  // At a width of 120 with the initial gap and segment width there are 10 segments, and 0.57 fills
  // 5, as the product is cut down. The fraction is clamped again because ApplySettings stores the
  // layout's number as it is.
  return static_cast<int>(static_cast<float>(segments) * ClampFraction(progress_));
}

void ProgressBar::SetSegmentInfo(int gap, int width) {
  segmentGap_ = gap;
  segmentWidth_ = width;
}

void ProgressBar::OnDialogVariables(const KeyValues& variables) {
  if (variable_.empty()) return;
  // A message without the variable gives -1 and leaves the bar as it was.
  const int percentage = variables.GetInt(variable_, -1);
  if (percentage >= 0) SetProgress(static_cast<float>(percentage) * kPercent);
}

std::optional<std::u16string> ProgressBar::ConstructTimeRemainingString(float startTime,
                                                                        float currentTime,
                                                                        float progress,
                                                                        float lastReportTime,
                                                                        bool addRemainingSuffix) {
  if (progress <= 0) return std::nullopt;
  // Started at 100 and last reported at 130 with a progress of 0.25, the whole takes 120 seconds;
  // at 140, 40 have passed and 80 remain, which is 1 minute and 20 seconds.
  const float total = (lastReportTime - startTime) / progress;
  const float remaining = total - (std::max(currentTime, lastReportTime) - startTime);
  constexpr auto kTooLong = static_cast<float>(std::numeric_limits<int>::max());
  // The negated range test refuses NaN too, and the upper limit keeps the cast to int within
  // range.
  if (!(remaining > 0 && remaining < kTooLong)) return std::nullopt;

  const int allSeconds = std::max(static_cast<int>(remaining), 1);
  const int minutes = allSeconds / kSecondsPerMinute;
  const int seconds = allSeconds % kSecondsPerMinute;

  std::string token = "#skarl_TimeLeft";
  // Singular and plural have tokens of their own: 80 seconds uses "#skarl_TimeLeftMinuteSeconds".
  if (minutes > 0) token += minutes == 1 ? "Minute" : "Minutes";
  token += seconds == 1 ? "Second" : "Seconds";
  if (addRemainingSuffix) token += "Remaining";
  if (minutes == 0) return Localize(token, {NumberText(seconds)});
  return Localize(token, {NumberText(minutes), NumberText(seconds)});
}

void ProgressBar::ApplySchemeSettings(IScheme& scheme) {
  Panel::ApplySchemeSettings(scheme);
  SetFgColor(scheme.GetColor("IndicatorColor", GetSchemeColor("BrightControlText", scheme)));
  SetBgColor(GetSchemeColor("WindowBgColor", scheme));
  SetBorder(scheme.GetBorder("ButtonDepressedBorder"));
}

void ProgressBar::PaintBackground() {
  Panel::PaintBackground();
  const int pitch = segmentGap_ + segmentWidth_;
  const int filled = CountFilledSegments();
  GetSurface()->DrawSetColor(GetFgColor());
  for (int segment = 0; segment < filled; ++segment) {
    // The gap comes before its segment, so with the initial sizes the segments start at 4, 16 and
    // 28.
    const int x = segment * pitch + segmentGap_;
    GetSurface()->DrawFilledRect(x, barInset_, x + segmentWidth_, GetTall() - barInset_);
  }
}

void ProgressBar::ApplySettings(const KeyValues& settings) {
  progress_ = settings.GetFloat("progress");
  if (std::string variable = settings.GetString("variable"); !variable.empty()) {
    variable_ = std::move(variable);
  }
  Panel::ApplySettings(settings);
}

void ProgressBar::GetSettings(KeyValues& settings) {
  Panel::GetSettings(settings);
  settings.Set("progress", progress_);
  if (!variable_.empty()) settings.Set("variable", variable_);
}

std::string ProgressBar::GetDescription() const {
  return Panel::GetDescription() + ", string progress, string variable";
}

}  // namespace skarl2
