#pragma once

#include "skarl2/controls/windows/GripPanel.h"

namespace skarl2 {

// Lies over a frame's title bar and moves the frame, snapping it to the edges of the work area and
// of the other windows.
class CaptionGripPanel : public GripPanel {
 public:
  explicit CaptionGripPanel(Frame& frame) : GripPanel(frame, {0, 0}) {}

 private:
  // Snaps `bounds` to the windows among the descendants of a panel.
  void SnapToWindowsUnder(RuntimePanel parent, Rect& bounds) const;

  // GripPanel:
  void ApplyDrag(Rect start, Point travel) override;
};

}  // namespace skarl2
