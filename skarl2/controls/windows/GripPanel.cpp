/*
 * Turns mouse drags on the edges and corners of a frame into new bounds for it. A left press
 * stores the frame's bounds and the cursor position, cursor moves hand the travel since then to
 * ApplyDrag, and a release or a lost capture ends the drag. drag_ has a value only in between. The
 * geometry is worked out for one axis at a time, with the same helpers for both.
 */
#include "skarl2/controls/windows/GripPanel.h"

#include <algorithm>

#include "skarl2/controls/windows/Frame.h"

namespace skarl2 {
namespace {

constexpr Point kBottomRight = {1, 1};
constexpr int kEdgeThickness = 5;
constexpr int kCornerSize = 8;
constexpr int kMarkedCornerSize = 18;
constexpr char16_t kMarkShadowGlyph = u'o';
constexpr char16_t kMarkGlyph = u'p';

struct Span {
  int start;
  int length;
};

// Where a grip lies on one axis of a frame. `crossEdge` is the edge that it moves on the other.
Span GripSpan(int edge, int crossEdge, int frameLength) {
  // A strip fills the room between two corners. On a frame 400 wide the top one starts at 8 and is
  // 384 long; the bottom one is 374 long, as it stops at the larger marked corner.
  if (edge == 0) {
    const int farCorner = crossEdge > 0 ? kMarkedCornerSize : kCornerSize;
    return {kCornerSize, frameLength - kCornerSize - farCorner};
  }
  int length = crossEdge == 0 ? kEdgeThickness : kCornerSize;
  // Only the bottom right corner has both edges positive. On a frame 400 wide it starts at 382.
  if (edge > 0 && crossEdge > 0) length = kMarkedCornerSize;
  return {edge < 0 ? 0 : frameLength - length, length};
}

// Moves one edge of a span, while the other stays put.
Span Resize(Span span, int edge, int travel, int minimumLength) {
  // For a left edge, a span of 300 from 100 and a travel of 40 give 260 from 140, so the right
  // edge stays at 400. A minimum of 280 would stop it at 120. An edge of 0 cancels the travel.
  const int length = std::max(span.length + travel * edge, minimumLength);
  return {edge < 0 ? span.start + span.length - length : span.start, length};
}

}  // namespace

GripPanel::GripPanel(Frame& frame, Point edges) : Panel(&frame, {}), frame_(frame), edges_(edges) {
  SetPaintEnabled(false);
  SetPaintBackgroundEnabled(false);
  SetPaintBorderEnabled(false);
}

void GripPanel::LayOutOnFrame(Size frameSize) {
  const Span across = GripSpan(edges_.x, edges_.y, frameSize.wide);
  const Span down = GripSpan(edges_.y, edges_.x, frameSize.tall);
  SetBounds(across.start, down.start, across.length, down.length);
}

void GripPanel::ShowSizeable(bool sizeable) {
  SetCursor(sizeable ? GetResizeCursor() : CursorCode::kArrow);
  const bool marked = sizeable && edges_ == kBottomRight;
  // The mark is made of two glyphs, one drawn by PaintBackground and one by Paint, so both are
  // switched together.
  SetPaintEnabled(marked);
  SetPaintBackgroundEnabled(marked);
  Repaint();
}

CursorCode GripPanel::GetResizeCursor() const {
  if (edges_.x == 0) return CursorCode::kResizeVertical;
  if (edges_.y == 0) return CursorCode::kResizeHorizontal;
  // Equal signs mean top left or bottom right, which lie on the falling diagonal.
  return edges_.x == edges_.y ? CursorCode::kResizeFalling : CursorCode::kResizeRising;
}

void GripPanel::ApplyDrag(Rect start, Point travel) {
  // The grips of a fixed frame still take presses and start drags, so the resize is refused here.
  if (!frame_.IsSizeable()) return;
  const Size minimum = frame_.GetMinimumSize();
  const Span across = Resize({start.x, start.wide}, edges_.x, travel.x, minimum.wide);
  const Span down = Resize({start.y, start.tall}, edges_.y, travel.y, minimum.tall);
  frame_.SetBounds(across.start, down.start, across.length, down.length);
  frame_.InvalidateLayout();
}

void GripPanel::ApplySchemeSettings(IScheme& scheme) {
  Panel::ApplySchemeSettings(scheme);
  SetFgColor(GetSchemeColor("BorderBright", scheme));
  SetBgColor(GetSchemeColor("BorderSelection", scheme));
  glyphFont_ = scheme.GetFont("Marlett", IsProportional());
}

void GripPanel::PaintBackground() {
  DrawGlyph(kMarkShadowGlyph, GetBgColor());
}

void GripPanel::Paint() {
  DrawGlyph(kMarkGlyph, GetFgColor());
}

void GripPanel::DrawGlyph(char16_t glyph, Color color) const {
  ISurface& surface = *GetSurface();
  surface.DrawSetTextFont(glyphFont_);
  surface.DrawSetTextColor(color);
  surface.DrawSetTextPos(0, 0);
  surface.DrawUnicodeChar(glyph);
}

void GripPanel::OnMousePressed(MouseCode code) {
  if (code != MouseCode::kLeft) return;
  drag_ = Drag{frame_.GetBounds(), GetInput()->GetCursorPos()};
  GetInput()->SetMouseCapture(GetRuntimePanel());
  if (!frame_.ContainsFocus()) frame_.RequestFocus();
  frame_.Repaint();
}

void GripPanel::OnCursorMoved(int, int) {
  if (!drag_) return;
  // If the button is up but no release has arrived, the drag ends here; otherwise the frame would
  // keep following the cursor.
  if (!GetInput()->IsMouseDown(MouseCode::kLeft)) {
    OnMouseReleased(MouseCode::kLeft);
    return;
  }
  // The travel counts from the start of the drag, not from the last move. A cursor that went
  // beyond the minimum size therefore has to come all the way back before the edge moves again.
  ApplyDrag(drag_->frameBounds, GetInput()->GetCursorPos() - drag_->cursor);
  frame_.Repaint();
}

void GripPanel::OnMouseReleased(MouseCode) {
  drag_.reset();
  GetInput()->SetMouseCapture(kNoPanel);
}

void GripPanel::OnMouseCaptureLost() {
  Panel::OnMouseCaptureLost();
  drag_.reset();
}

}  // namespace skarl2
