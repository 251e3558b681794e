#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace skarl2 {

class IScheme;
class Panel;

// The one popup in which every tooltip shows. The text controls make it (text/TooltipWindow),
// so that the base of the toolkit needs no text control of its own.
class TooltipWindow {
 public:
  virtual ~TooltipWindow() = default;

  virtual Panel& AsPanel() = 0;
  // Shapes the window round the text and shows it by the cursor.
  virtual void ShowTip(std::string_view text, bool singleLine) = 0;
  virtual void ApplyTipScheme(IScheme& scheme) = 0;
};

// Makes the popup; null until the text controls are there (skarl2/controls/Hooks.cpp).
using TooltipWindowMaker = std::unique_ptr<TooltipWindow> (*)();
void SetTooltipWindowMaker(TooltipWindowMaker maker);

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
