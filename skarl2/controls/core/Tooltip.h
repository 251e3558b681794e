#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace skarl2 {

class IScheme;
class Panel;

// The delayed hint of one panel. All tooltips show in one shared popup.
class Tooltip {
 public:
  explicit Tooltip(std::string_view text = {});
  Tooltip(const Tooltip&) = delete;
  Tooltip& operator=(const Tooltip&) = delete;
  ~Tooltip();

  void SetText(std::string_view text);
  const std::string& GetText() const { return text_; }
  void SetTooltipDelay(int millis) { delayMillis_ = millis; }
  int GetTooltipDelay() const { return delayMillis_; }
  void SetTooltipFormatToSingleLine() { singleLine_ = true; }
  void SetTooltipFormatToMultiLine() { singleLine_ = false; }

  void ResetDelay();
  // Asks for the tip, which `PerformLayout` shows once the delay has passed.
  void ShowTooltip(Panel* panel);
  void HideTooltip();
  void PerformLayout();
  void ApplySchemeSettings(IScheme& scheme);

 private:
  static constexpr int kDefaultDelayMillis = 500;

  std::string text_;
  std::int64_t showTimeMillis_ = 0;
  int delayMillis_ = kDefaultDelayMillis;
  bool singleLine_ = false;
};

}  // namespace skarl2
