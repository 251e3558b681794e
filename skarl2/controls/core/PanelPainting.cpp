// A panel's steps of a frame: scheme, layout and painting.

#include <utility>

#include "skarl2/controls/core/DrawContext.h"
#include "skarl2/controls/core/Panel.h"
#include "skarl2/controls/core/PanelEditing.h"
#include "skarl2/controls/core/Tooltip.h"

namespace skarl2 {

namespace {

constexpr std::uint8_t kOpaque = 255;
constexpr Color kMissingColor = {255, 255, 255, kOpaque};
constexpr Color kBuildOverlayColor = {0, 0, 0, kOpaque};
constexpr int kBuildOverlayWidth = 2;

}  // namespace

void Panel::Think() {
  // `OnThink` may delete this panel, so the handle is tested before any member is read again.
  const PanelHandle self(this);
  OnThink();
  if (!self || !IsVisible()) return;
  // The tooltip compares the clock with its show time on each call, so it is called on every
  // visible think, not just when a layout is pending.
  if (tooltip_) tooltip_->PerformLayout();
  // A hidden panel has already returned, so its pending layout waits until it thinks while
  // visible.
  if (layoutPending_) InternalPerformLayout();
}

// The panel's own scheme wins, then whatever the tree answers for the runtime parent, and the
// default scheme serves a panel with neither.
SchemeHandle Panel::GetScheme() const {
  if (scheme_) return scheme_;
  if (const RuntimePanel parent = GetRuntimeParent()) return GetPanelTree()->GetScheme(parent);
  return GetSchemeManager()->GetDefaultScheme();
}

IScheme* Panel::GetIScheme() const {
  return GetSchemeManager()->GetIScheme(GetScheme());
}

void Panel::SetSchemeByName(std::string_view name) {
  if (name.empty()) return;
  // An unknown name gives a null handle and leaves the present scheme in place, as an empty name
  // does.
  if (const SchemeHandle scheme = GetSchemeManager()->GetScheme(name)) SetScheme(scheme);
}

Color Panel::GetSchemeColor(std::string_view name, const IScheme& scheme) {
  return scheme.GetColor(name, kMissingColor);
}

Color Panel::GetSchemeColorWithDefault(std::string_view name, Color fallback,
                                       const IScheme& scheme) {
  return scheme.GetColor(name, fallback);
}

void Panel::PerformApplySchemeSettings() {
  if (!schemePending_) return;
  // Without a scheme nothing is applied and `schemePending_` stays set, so the next call tries
  // again.
  if (IScheme* scheme = GetIScheme()) ApplySchemeSettings(*scheme);
  Repaint();  // Colours, fonts and borders may all have changed.
}

void Panel::ApplySchemeSettings(IScheme& scheme) {
  SetFgColor(GetSchemeColor("FgColor", scheme));
  SetBgColor(GetSchemeColor("BgColor", scheme));
  // `PerformApplySchemeSettings` does not clear this flag itself. Until this line has run, each
  // call of it applies the scheme again.
  schemePending_ = false;
  if (IsBuildGroupEnabled()) buildGroup_->PanelSchemeApplied();
}

// Without `layoutNow` this only marks the panel, and the next visible `Think` does the layout. A
// scheme reload goes through the whole subtree at once, children before their parent, so a parent
// laid out here finds its children with their new scheme and, if asked for, their new layout.
void Panel::InvalidateLayout(bool layoutNow, bool reloadScheme) {
  layoutPending_ = true;
  if (reloadScheme) {
    schemePending_ = true;
    // By index, since a child's layout may add or delete its siblings.
    for (int i = 0; i < GetChildCount(); ++i) {
      if (Panel* child = GetChild(i)) child->InvalidateLayout(layoutNow, true);
    }
    PerformApplySchemeSettings();
  }
  if (layoutNow) {
    InternalPerformLayout();
    Repaint();
  }
}

void Panel::InternalPerformLayout() {
  // Cleared before the layout runs, so that an `InvalidateLayout` made during `PerformLayout`
  // survives and brings another layout on a later think.
  layoutPending_ = false;
  PerformLayout();
}

void Panel::OnSizeChanged(int /*wide*/, int /*tall*/) {
  InvalidateLayout();
}

void Panel::InternalMove() {
  OnMove();
  for (Panel* child : GetChildren())
    child->OnMove();
}

void Panel::ForceSolveTraverse() {
  GetSurface()->SolveTraverse(runtimePanel_, true);
}

void Panel::SetProportional(bool proportional) {
  // Children are told only on a change, but the layout is invalidated even when the value stays
  // the same.
  if (proportional != proportional_) {
    proportional_ = proportional;
    for (Panel* child : GetChildren())
      child->SetProportional(proportional);
  }
  InvalidateLayout();
}

int Panel::Scaled(int pixels) const {
  return IsProportional() ? GetSchemeManager()->GetProportionalScaledValue(pixels) : pixels;
}

int Panel::Normalized(int pixels) const {
  return IsProportional() ? GetSchemeManager()->GetProportionalNormalizedValue(pixels) : pixels;
}

void Panel::SetBorder(IBorder* border) {
  // Only a different border needs a repaint. The inset goes to the tree every time, so setting the
  // same border again also passes on an inset that has changed since.
  if (std::exchange(border_, border) != border) Repaint();
  GetPanelTree()->SetInset(runtimePanel_, border ? border->GetInset() : Inset{});
}

Inset Panel::GetInset() const {
  return GetPanelTree()->GetInset(runtimePanel_);
}

Rect Panel::GetClipRect() const {
  return GetPanelTree()->GetClipRect(runtimePanel_);
}

// The size left inside the border: a 100 by 40 panel whose border has an inset of 2 on each side
// gives 96 by 36.
Size Panel::GetPaintSize() const {
  const Size size = GetSize();
  const Inset inset = border_ ? border_->GetInset() : Inset{};
  return {size.wide - inset.left - inset.right, size.tall - inset.top - inset.bottom};
}

bool Panel::IsOpaque() const {
  return IsVisible() && paintBackground_ && bgColor_.a == kOpaque;
}

// `step` is one of the panel's own paint flags, passed by reference so that its setters share the
// rule that only a change asks for a repaint.
void Panel::SetPaintStep(bool& step, bool enabled) {
  if (std::exchange(step, enabled) != enabled) Repaint();
}

void Panel::Repaint() {
  repaintRequested_ = true;
  GetSurface()->RequestRepaint(runtimePanel_);
}

// Walks the subtree even when this panel draws nothing itself, since a child may have its own
// repaint request. The order sets what covers what: background, content, children, then border,
// build overlay and post-child painting.
void Panel::PaintTraverse(bool repaint, bool allowForcedRepaint) {
  if (!IsVisible()) return;
  // The request is taken only when forced repaints are allowed. Otherwise it stays set for a later
  // traversal.
  if (allowForcedRepaint && std::exchange(repaintRequested_, false)) repaint = true;
  if (GetClipRect().IsEmpty()) repaint = false;

  if (repaint && (paintBorder_ || paintBackground_ || paint_)) {
    // Each context lives only for its own `if` statement, so the background's, without insets, has
    // ended before the inset one for `Paint` begins.
    if (const DrawContext context(runtimePanel_); paintBackground_) PaintBackground();
    if (const DrawContext context(runtimePanel_, /*useInsets=*/true); paint_) Paint();
  }
  PaintChildren(repaint, allowForcedRepaint);
  if (repaint) PaintOverChildren();
  GetSurface()->EndPaintTraverse(runtimePanel_);
}

void Panel::PaintChildren(bool repaint, bool allowForcedRepaint) {
  IPanelTree& tree = *GetPanelTree();
  for (int i = 0; i < GetChildCount(); ++i) {
    const RuntimePanel child = tree.GetChild(runtimePanel_, i);
    if (GetSurface()->ShouldPaintChildPanel(child)) {
      tree.PaintTraverse(child, repaint, allowForcedRepaint);
    } else {
      // A child that is not painted now keeps its own request, because the traversal below forbids
      // forced repaints. The surface is asked to come back to it.
      GetSurface()->RequestRepaint(child);
      tree.PaintTraverse(child, false, false);
    }
  }
}

void Panel::PaintOverChildren() {
  if (paintBorder_ && border_) {
    const DrawContext context(runtimePanel_);
    PaintBorder();
  }
  if (IsBuildGroupEnabled()) {
    for (Panel* control : buildGroup_->GetSelectedControls()) {
      // Each selected control draws its frame in its own panel's coordinates, after all children,
      // so that no sibling covers it.
      const DrawContext context(control->GetRuntimePanel());
      control->PaintBuildOverlay();
    }
    buildGroup_->UpdateRulers();
  }
  if (postChildPaint_) {
    const DrawContext context(runtimePanel_);
    PostChildPaint();
  }
}

void Panel::PaintBackground() {
  ISurface& surface = *GetSurface();
  const auto [wide, tall] = GetSize();
  surface.DrawSetColor(GetBgColor());
  if (const int radius = border_ ? border_->GetCornerRadius() : 0) {
    surface.DrawRoundedRect(0, 0, wide, tall, radius);
  } else {
    surface.DrawFilledRect(0, 0, wide, tall);
  }
}

// Needs a border; `PaintOverChildren` checks for one before calling.
void Panel::PaintBorder() {
  border_->Paint(runtimePanel_);
}

void Panel::PaintBuildOverlay() {
  ISurface& surface = *GetSurface();
  const auto [wide, tall] = GetSize();
  constexpr int kEdge = kBuildOverlayWidth;
  surface.DrawSetColor(kBuildOverlayColor);
  // The rectangles take left, top, right and bottom. The side strips stop short of the top and
  // bottom ones, so no corner is drawn twice: at 100 by 40 the left strip runs from (0, 2) to (2,
  // 38).
  surface.DrawFilledRect(0, 0, wide, kEdge);
  surface.DrawFilledRect(0, tall - kEdge, wide, tall);
  surface.DrawFilledRect(0, kEdge, kEdge, tall - kEdge);
  surface.DrawFilledRect(wide - kEdge, kEdge, wide, tall - kEdge);
}

}  // namespace skarl2
