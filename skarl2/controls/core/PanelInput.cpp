// How a panel takes the mouse, the keyboard and the focus.

#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/core/Panel.h"
#include "skarl2/controls/core/PanelEditing.h"
#include "skarl2/controls/core/Tooltip.h"

namespace skarl2 {

namespace {

// A hidden ancestor hides all below it, so the walk goes up to the root. A null panel counts as
// visible.
bool IsVisibleWithAncestors(RuntimePanel panel) {
  for (; panel; panel = GetPanelTree()->GetParent(panel)) {
    if (!GetPanelTree()->IsVisible(panel)) return false;
  }
  return true;
}

// Asks the children that are popups, or those that are not, from the top down.
RuntimePanel HitChild(RuntimePanel parent, Point point, bool popups, bool includePopups) {
  IPanelTree& tree = *GetPanelTree();
  for (int i = tree.GetChildCount(parent) - 1; i >= 0; --i) {
    const RuntimePanel child = tree.GetChild(parent, i);
    if (tree.IsPopup(child) != popups) continue;
    if (const RuntimePanel hit = tree.IsWithinTraverse(child, point, includePopups)) return hit;
  }
  return kNoPanel;
}

}  // namespace

bool Panel::IsWithin(Point screenPoint) const {
  return GetClipRect().Contains(screenPoint);
}

bool Panel::IsCursorOver() const {
  return IsWithin(GetInput()->GetCursorPos());
}

// Gives the topmost panel under a screen point. Popups are asked first, even when the point is
// outside this panel, since they may lie beyond its bounds. For a panel spanning 0 to 100 with a
// popup at 150 to 200, the point 160 finds the popup if popups are included, and nothing
// otherwise.
RuntimePanel Panel::IsWithinTraverse(Point point, bool includePopups) {
  if (!IsVisible() || !IsMouseInputEnabled()) return kNoPanel;
  const bool within = IsWithin(point);
  if (includePopups) {
    if (const RuntimePanel hit = HitChild(runtimePanel_, point, /*popups=*/true, true)) return hit;
  } else if (!within) {
    return kNoPanel;
  }
  // With popups included this runs for a point outside too, because an ordinary child may have a
  // popup of its own there.
  if (const RuntimePanel hit = HitChild(runtimePanel_, point, /*popups=*/false, includePopups)) {
    return hit;
  }
  return within ? runtimePanel_ : kNoPanel;
}

void Panel::SetMouseInputEnabled(bool enabled) {
  GetPanelTree()->SetMouseInputEnabled(runtimePanel_, enabled);
  GetSurface()->CalculateMouseVisible();
}

// Goes down through the children of this module, unlike the mouse setting, which changes this
// panel alone.
void Panel::SetKeyBoardInputEnabled(bool enabled) {
  GetPanelTree()->SetKeyBoardInputEnabled(runtimePanel_, enabled);
  for (Panel* child : GetChildren())
    child->SetKeyBoardInputEnabled(enabled);
}

bool Panel::IsMouseInputEnabled() const {
  return GetPanelTree()->IsMouseInputEnabled(runtimePanel_);
}

bool Panel::IsKeyBoardInputEnabled() const {
  return GetPanelTree()->IsKeyBoardInputEnabled(runtimePanel_);
}

// The input handlers test `tooltip_` directly and do not call this, so a panel that never asked
// for a tooltip does not get one from mouse movement.
Tooltip& Panel::GetTooltip() {
  if (!tooltip_) tooltip_ = std::make_unique<Tooltip>();
  return *tooltip_;
}

bool Panel::HasFocus() const {
  return GetInput()->GetFocus() == runtimePanel_;
}

void Panel::RequestFocus(FocusDirection /*direction*/) {
  OnRequestFocus(runtimePanel_, kNoPanel);
}

// The starting panel is ignored: the parent is asked to move the focus on from this panel.
bool Panel::RequestFocusPrev(RuntimePanel /*from*/) {
  return GetPanelTree()->RequestFocusPrev(GetRuntimeParent(), runtimePanel_);
}

bool Panel::RequestFocusNext(RuntimePanel /*from*/) {
  return GetPanelTree()->RequestFocusNext(GetRuntimeParent(), runtimePanel_);
}

// Hands the request up unchanged, so `subFocus` still names the panel that first asked. It climbs
// until an override takes it, and ends at a panel without a parent.
void Panel::OnRequestFocus(RuntimePanel subFocus, RuntimePanel defaultPanel) {
  SendToParent(MakeKeyValues(msg::kOnRequestFocus, key::kSubFocus, subFocus, key::kDefaultPanel,
                             defaultPanel));
}

void Panel::OnSetFocus() {
  Repaint();
}

void Panel::OnKillFocus() {
  Repaint();
}

// The editor takes the move before the tooltip or the hook sees it. Otherwise the hook gets local
// coordinates: with the panel at (200, 100), a cursor at (230, 140) arrives as (30, 40).
void Panel::InternalCursorMoved(int screenX, int screenY) {
  if (!TakesMouse()) return;
  if (IsBuildGroupEnabled()) return buildGroup_->CursorMoved(*this);
  if (tooltip_) tooltip_->ShowTooltip(this);
  const Point local = ScreenToLocal({screenX, screenY});
  OnCursorMoved(local.x, local.y);
}

void Panel::InternalCursorEntered() {
  if (!TakesMouse() || IsBuildGroupEnabled()) return;
  if (tooltip_) {
    tooltip_->ResetDelay();
    tooltip_->ShowTooltip(this);
  }
  OnCursorEntered();
}

void Panel::InternalCursorExited() {
  if (!TakesMouse() || IsBuildGroupEnabled()) return;
  if (tooltip_) tooltip_->HideTooltip();
  OnCursorExited();
}

void Panel::InternalMousePressed(MouseCode code) {
  if (!TakesMouse()) return;
  if (IsBuildGroupEnabled()) return buildGroup_->MousePressed(code, *this);
  OnMousePressed(code);
}

void Panel::InternalMouseDoublePressed(MouseCode code) {
  if (TakesMouse() && !IsBuildGroupEnabled()) OnMouseDoublePressed(code);
}

void Panel::InternalMouseReleased(MouseCode code) {
  if (!TakesMouse()) return;
  if (IsBuildGroupEnabled()) return buildGroup_->MouseReleased();
  OnMouseReleased(code);
}

// Tests only the mouse input and not the cursor, so a panel whose cursor is `kNone` still gets the
// wheel.
void Panel::InternalMouseWheeled(int delta) {
  if (IsMouseInputEnabled() && !IsBuildGroupEnabled()) OnMouseWheeled(delta);
}

void Panel::InternalMouseFocusTicked() {
  // The cursor is set on each tick in build mode too, where the editor chooses it.
  UpdateCursor();
  if (!IsBuildGroupEnabled()) {
    OnMouseFocusTicked();
  } else if (buildGroup_->IsRulerDisplayOn()) {
    Repaint();
  }
}

// An override from the input system wins, then the editor's cursor in build mode, then the panel's
// own. A panel hidden by itself or an ancestor leaves the cursor alone.
void Panel::UpdateCursor() {
  if (!IsVisibleWithAncestors(runtimePanel_)) return;
  CursorCode cursor = GetInput()->GetCursorOverride();
  if (cursor == CursorCode::kNone) {
    cursor = IsBuildGroupEnabled() ? buildGroup_->GetEditCursor(*this) : GetCursor();
  }
  GetSurface()->SetCursor(cursor);
}

// The parent receives this through its own `InternalMouseWheeled`, so a parent with mouse input
// off, or in build mode, stops the wheel there.
void Panel::OnMouseWheeled(int delta) {
  SendToParent(MakeKeyValues(msg::kMouseWheeled, key::kDelta, delta));
}

void Panel::OnMouseCaptureLost() {
  if (tooltip_) tooltip_->ResetDelay();
}

void Panel::OnMouseFocusTicked() {
  // This message leads to the parent's hook and not to its `InternalMouseFocusTicked`, so the
  // parent does not replace the cursor this panel has just set.
  SendToParent(MakeKeyValues(msg::kOnMouseFocusTicked));
}

// With the keyboard off, keys skip the subclass and go straight to the parent.

void Panel::InternalKeyCodePressed(KeyCode code) {
  // The qualified name turns virtual dispatch off, so `Panel`'s version runs even where a subclass
  // overrides it.
  if (!IsKeyBoardInputEnabled()) return Panel::OnKeyCodePressed(code);
  OnKeyCodePressed(code);
}

void Panel::InternalKeyCodeTyped(KeyCode code) {
  // Sent directly, because `Panel::OnKeyCodeTyped` would take Tab as a move of the focus. This way
  // Tab reaches the parent like other keys.
  if (!IsKeyBoardInputEnabled())
    return SendToParent(MakeKeyValues(msg::kKeyCodeTyped, key::kCode, code));
  if (IsBuildGroupEnabled()) return buildGroup_->KeyCodeTyped(code, *this);
  OnKeyCodeTyped(code);
}

void Panel::InternalKeyTyped(char16_t character) {
  if (!IsKeyBoardInputEnabled()) return Panel::OnKeyTyped(character);
  // In build mode characters are dropped; the editor gets its keys from `InternalKeyCodeTyped`.
  if (!IsBuildGroupEnabled()) OnKeyTyped(character);
}

void Panel::InternalKeyCodeReleased(KeyCode code) {
  if (!IsKeyBoardInputEnabled()) return Panel::OnKeyCodeReleased(code);
  OnKeyCodeReleased(code);
}

void Panel::InternalKeyFocusTicked() {
  if (!IsBuildGroupEnabled()) OnKeyFocusTicked();
}

void Panel::OnKeyCodePressed(KeyCode code) {
  SendToParent(MakeKeyValues(msg::kKeyCodePressed, key::kCode, code));
}

// Tab ends here and moves the focus, backwards with Shift held. Other keys climb to the parent.
void Panel::OnKeyCodeTyped(KeyCode code) {
  if (code != KeyCode::kTab) {
    SendToParent(MakeKeyValues(msg::kKeyCodeTyped, key::kCode, code));
  } else if (GetInput()->IsShiftDown()) {
    RequestFocusPrev();
  } else {
    RequestFocusNext();
  }
}

void Panel::OnKeyTyped(char16_t character) {
  SendToParent(MakeKeyValues(msg::kKeyTyped, key::kUnichar, character));
}

void Panel::OnKeyCodeReleased(KeyCode code) {
  SendToParent(MakeKeyValues(msg::kKeyCodeReleased, key::kCode, code));
}

void Panel::OnKeyFocusTicked() {
  SendToParent(MakeKeyValues(msg::kKeyFocusTicked));
}

}  // namespace skarl2
