#pragma once

#include <optional>

#include "skarl2/controls/core/Panel.h"

namespace skarl2 {

class Frame;

// A strip along an edge of a frame, or a corner, that resizes the frame when it is dragged.
class GripPanel : public Panel {
 public:
  // On each axis the grip moves the near edge (-1), the far edge (1) or neither (0).
  GripPanel(Frame& frame, Point edges);

  // Takes its place on a frame of that size.
  void LayOutOnFrame(Size frameSize);
  // Shows by its cursor, and in the bottom right corner by a mark, whether dragging resizes.
  void ShowSizeable(bool sizeable);

 protected:
  // `start` is where the frame was when the drag began, `travel` how far the cursor has gone since.
  virtual void ApplyDrag(Rect start, Point travel);
  Frame& GetFrame() const { return frame_; }

  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override;
  void PaintBackground() override;
  void Paint() override;
  void OnMousePressed(MouseCode code) override;
  void OnCursorMoved(int x, int y) override;
  void OnMouseReleased(MouseCode code) override;
  void OnMouseCaptureLost() override;

 private:
  struct Drag {
    Rect frameBounds;
    Point cursor;
  };

  CursorCode GetResizeCursor() const;
  void DrawGlyph(char16_t glyph, Color color) const;

  Frame& frame_;
  Point edges_;
  std::optional<Drag> drag_;
  FontHandle glyphFont_ = kNoFont;
};

}  // namespace skarl2
