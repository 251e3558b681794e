#pragma once

#include <optional>

#include "skarl2/controls/core/Panel.h"

namespace skarl2 {

// The track of a scroll bar with its nob. It keeps the value, and posts "ScrollBarSliderMoved"
// {position} when that changes.
class ScrollBarSlider : public Panel {
 public:
  struct Range {
    int min = 0;
    int max = 0;

    bool operator==(const Range&) const = default;
  };

  ScrollBarSlider(Panel* parent, std::string_view name, bool vertical);

  // Kept from the minimum up to the maximum less the window. The upper limit wins, so the value is
  // below the minimum when the window exceeds the range.
  void SetValue(int value);
  int GetValue() const { return value_; }
  // Neither of these touches the value. The window is the part of the range that shows at once.
  void SetRange(int min, int max);
  void SetRangeWindow(int window) { rangeWindow_ = window; }
  Range GetRange() const { return range_; }
  int GetRangeWindow() const { return rangeWindow_; }

  bool IsVertical() const { return vertical_; }
  bool IsSliderVisible() const;
  // The nob's edges, in pixels along the track.
  Range GetNobPos() const { return nob_; }
  // The length that the bar's arrows take.
  void SetButtonOffset(int pixels) { buttonOffset_ = pixels; }

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;
  void OnSizeChanged(int wide, int tall) override;

 protected:
  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override;
  void PerformLayout() override { RecomputeNobPosFromValue(); }
  void PaintBackground() override;
  void Paint() override;
  void OnCursorEntered() override { SetHovered(true); }
  void OnCursorExited() override { SetHovered(false); }
  void OnCursorMoved(int x, int y) override;
  void OnMousePressed(MouseCode code) override;
  void OnMouseDoublePressed(MouseCode code) override { OnMousePressed(code); }
  void OnMouseReleased(MouseCode code) override;
  void OnMouseCaptureLost() override;

 private:
  struct Drag {
    Range nob;
    int cursor = 0;
  };

  int LastValue() const { return range_.max - rangeWindow_; }
  int AlongTrack(Point point) const { return vertical_ ? point.y : point.x; }
  int PaintLength() const;
  float RangeLength() const;
  float NobLength(float trackLength) const;
  void RecomputeNobPosFromValue();
  void RecomputeValueFromNobPos();
  void SendScrollBarSliderMovedMessage();
  void SetHovered(bool hovered);

  const bool vertical_;
  Range range_;
  int rangeWindow_ = 0;
  int value_ = 0;
  Range nob_;
  std::optional<Drag> drag_;  // As things stood when it began.
  int buttonOffset_ = 0;
  bool hovered_ = false;
  Color armedNobColor_;
  int nobMargin_ = 0;
  IBorder* nobBorder_ = nullptr;
};

}  // namespace skarl2
