#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/scrolling/ScrollBarSlider.h"

namespace skarl2 {

// Two arrows and a slider between them. It posts "ScrollBarSliderMoved" {position} as it moves, and
// takes the mouse even while disabled.
class ScrollBar : public Panel {
 public:
  using Range = ScrollBarSlider::Range;

  ScrollBar(Panel* parent, std::string_view name, bool vertical);

  // The slider's.
  void SetValue(int value) { slider_->SetValue(value); }
  int GetValue() const { return slider_->GetValue(); }
  void SetRange(int min, int max) { slider_->SetRange(min, max); }
  Range GetRange() const { return slider_->GetRange(); }
  void SetRangeWindow(int window) { slider_->SetRangeWindow(window); }
  int GetRangeWindow() const { return slider_->GetRangeWindow(); }
  bool IsVertical() const { return slider_->IsVertical(); }
  bool IsSliderVisible() const { return slider_->IsSliderVisible(); }

  // The distance of one step by an arrow.
  void SetButtonPressedScrollValue(int step) { buttonStep_ = step; }

  // Button 0 is the up or left arrow. A part that is replaced loses its parent and is the caller's.
  void SetButton(Button* button, int index);
  Button* GetButton(int index) const { return buttons_.at(index); }
  void SetSlider(ScrollBarSlider* slider);
  ScrollBarSlider* GetSlider() const { return slider_; }
  void UpdateButtonsForImages();

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;
  void OnSizeChanged(int wide, int tall) override;
  void SetPaintBorderEnabled(bool enabled) override { slider_->SetPaintBorderEnabled(enabled); }
  void SetPaintBackgroundEnabled(bool enabled) override;
  void SetPaintEnabled(bool enabled) override { slider_->SetPaintEnabled(enabled); }

 protected:
  virtual void OnSliderMoved(int position) { SendSliderMoveMessage(position); }

  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override;
  void PerformLayout() override;
  void OnMouseFocusTicked() override;

 private:
  void SendSliderMoveMessage(int position);
  void OnScrollButtonPressed(int index);
  void StepScroll(int direction);

  std::array<Button*, 2> buttons_ = {};  // Owned by this panel.
  ScrollBarSlider* slider_ = nullptr;    // Owned by this panel.
  int buttonStep_ = 20;
  std::optional<std::int64_t> nextRepeatMillis_;  // Empty while no arrow is held.
};

}  // namespace skarl2
