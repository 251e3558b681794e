// A panel's life, hierarchy, geometry and state.

#include "skarl2/controls/core/Panel.h"

#include <unordered_set>

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Tooltip.h"

namespace skarl2 {

namespace {

constexpr Size kInitialSize = {64, 24};

// Holds the address of each panel from the start of its constructor to its destructor.
// `FromPointer` asks it whether an address can be used, without reading what is there.
std::unordered_set<const void*>& PanelAddresses() {
  static auto* panels = new std::unordered_set<const void*>;  // Outlives every panel.
  return *panels;
}

}  // namespace

Panel::Panel(Panel* parent) : runtimePanel_(GetSkarl()->AllocPanel()) {
  PanelAddresses().insert(this);
  // Ties the runtime's panel to this client before any geometry or parent is set through the tree.
  GetPanelTree()->Init(runtimePanel_, this);
  SetBounds(0, 0, kInitialSize.wide, kInitialSize.tall);
  // A virtual call in a constructor stops at `Panel`'s own version, so a subclass's override of
  // `SetParent` does not run here.
  if (parent) SetParent(parent);
}

Panel::Panel(Panel* parent, std::string_view name, SchemeHandle scheme) : Panel() {
  SetName(name);
  SetParent(parent);
  SetScheme(scheme);
}

Panel::~Panel() {
  // The flags come first, so a `MarkForDeletion` that arrives during the teardown returns at once
  // and does not delete the panel a second time.
  autoDelete_ = false;
  markedForDeletion_ = true;
  PanelAddresses().erase(this);
  tooltip_.reset();

  IPanelTree& tree = *GetPanelTree();
  tree.SetParent(runtimePanel_, kNoPanel);
  // Each pass must take the first child out of the list, or the loop would not end. A deleted
  // `Panel` leaves it in its own destructor; a child without auto-delete is detached and lives on.
  // With children A, B and C, index 0 gives A, then B, then C.
  while (const RuntimePanel child = tree.GetChild(runtimePanel_, 0)) {
    if (tree.IsAutoDeleteSet(child)) {
      tree.DeleteClientPanel(child);
    } else {
      tree.SetParent(child, kNoPanel);
    }
  }
  // Freed last, because the tree calls above still need the handle.
  GetSkarl()->FreePanel(runtimePanel_);
}

Panel* Panel::FromRuntimePanel(RuntimePanel panel) {
  return panel ? GetPanelTree()->GetPanel(panel, GetToolkitModuleName()) : nullptr;
}

// Only the address is compared, so a stale pointer is never followed. If a newer panel lives at
// that address, that panel is the answer. The set holds addresses of the `Panel` part, which makes
// the cast valid.
Panel* Panel::FromPointer(const void* pointer) {
  if (!PanelAddresses().contains(pointer)) return nullptr;
  return static_cast<Panel*>(const_cast<void*>(pointer));
}

void Panel::MarkForDeletion() {
  if (markedForDeletion_) return;
  markedForDeletion_ = true;
  // While the deletion is pending, a parent that is destroyed detaches this panel and does not
  // delete it too.
  autoDelete_ = false;
  if (GetSkarl()->IsRunning()) {
    GetSkarl()->MarkPanelForDeletion(runtimePanel_);
  } else {
    // Nothing may touch the panel after this, neither here nor in the caller.
    delete this;
  }
}

void Panel::SetPos(int x, int y) {
  GetPanelTree()->SetPos(runtimePanel_, {x, y});
}

void Panel::SetSize(int wide, int tall) {
  GetPanelTree()->SetSize(runtimePanel_, {wide, tall});
}

void Panel::SetBounds(int x, int y, int wide, int tall) {
  SetPos(x, y);
  SetSize(wide, tall);
}

void Panel::SetMinimumSize(int wide, int tall) {
  GetPanelTree()->SetMinimumSize(runtimePanel_, {wide, tall});
}

void Panel::SetZPos(int z) {
  GetPanelTree()->SetZPos(runtimePanel_, z);
}

Point Panel::GetPos() const {
  return GetPanelTree()->GetPos(runtimePanel_);
}

Size Panel::GetSize() const {
  return GetPanelTree()->GetSize(runtimePanel_);
}

Rect Panel::GetBounds() const {
  const Point pos = GetPos();
  const Size size = GetSize();
  return {pos.x, pos.y, size.wide, size.tall};
}

Size Panel::GetMinimumSize() const {
  return GetPanelTree()->GetMinimumSize(runtimePanel_);
}

// Adds the panel's absolute position: with the panel at (100, 50), local (5, 7) becomes (105, 57).
// `ScreenToLocal` takes the same position away again.
Point Panel::LocalToScreen(Point point) const {
  return point + GetPanelTree()->GetAbsPos(runtimePanel_);
}

Point Panel::ScreenToLocal(Point point) const {
  return point - GetPanelTree()->GetAbsPos(runtimePanel_);
}

Point Panel::ParentLocalToScreen(Point point) const {
  return point + GetPanelTree()->GetAbsPos(GetRuntimeParent());
}

void Panel::SetParent(Panel* parent) {
  SetRuntimeParent(parent ? parent->GetRuntimePanel() : kNoPanel);
}

// A panel takes over its new parent's proportional, keyboard and mouse settings. A popup, or a
// panel left without a parent, keeps its own.
void Panel::SetRuntimeParent(RuntimePanel parent) {
  IPanelTree& tree = *GetPanelTree();
  tree.SetParent(runtimePanel_, parent);
  if (!GetRuntimeParent() || IsPopup()) return;

  SetProportional(tree.IsProportional(parent));
  // Compared first, because setting the keyboard state walks the whole subtree and setting the
  // mouse state makes the surface work out the mouse's visibility again.
  if (const bool keys = tree.IsKeyBoardInputEnabled(parent); keys != IsKeyBoardInputEnabled()) {
    SetKeyBoardInputEnabled(keys);
  }
  if (const bool mouse = tree.IsMouseInputEnabled(parent); mouse != IsMouseInputEnabled()) {
    SetMouseInputEnabled(mouse);
  }
}

RuntimePanel Panel::GetRuntimeParent() const {
  return GetPanelTree()->GetParent(runtimePanel_);
}

bool Panel::HasParent(RuntimePanel ancestor) const {
  return ancestor && GetPanelTree()->HasParent(runtimePanel_, ancestor);
}

int Panel::GetChildCount() const {
  return GetPanelTree()->GetChildCount(runtimePanel_);
}

Panel* Panel::GetChild(int index) const {
  return FromRuntimePanel(GetPanelTree()->GetChild(runtimePanel_, index));
}

// The result is a copy, so a caller's loop does not shift when children are added or moved. It
// does not keep a child alive. Children of other modules are left out, so it can be shorter than
// `GetChildCount`.
std::vector<Panel*> Panel::GetChildren() const {
  std::vector<Panel*> children;
  for (int i = 0, count = GetChildCount(); i < count; ++i) {
    if (Panel* child = GetChild(i)) children.push_back(child);
  }
  return children;
}

// Searches depth first and ignores case: a child's whole subtree comes before the next child. With
// children A and "ok", where A holds another "ok", a recursive search gives the one inside A, and
// a plain search gives the direct child.
Panel* Panel::FindChildByName(std::string_view name, bool recurse) const {
  for (Panel* child : GetChildren()) {
    if (text::EqualsNoCase(child->GetName(), name)) return child;
    if (Panel* found = recurse ? child->FindChildByName(name, true) : nullptr) return found;
  }
  return nullptr;
}

Panel* Panel::FindSiblingByName(std::string_view name) const {
  // The parent itself may belong to another module.
  const RuntimePanel parent = GetRuntimeParent();
  for (int i = 0, count = GetPanelTree()->GetChildCount(parent); i < count; ++i) {
    Panel* sibling = FromRuntimePanel(GetPanelTree()->GetChild(parent, i));
    if (sibling && text::EqualsNoCase(sibling->GetName(), name)) return sibling;
  }
  return nullptr;
}

void Panel::SetVisible(bool visible) {
  GetPanelTree()->SetVisible(runtimePanel_, visible);
  // There is no test for a change, so the children hear of each call, even one that repeats the
  // current state.
  for (Panel* child : GetChildren())
    child->OnParentVisibilityChanged(visible);
}

bool Panel::IsVisible() const {
  return GetPanelTree()->IsVisible(runtimePanel_);
}

void Panel::SetEnabled(bool enabled) {
  // Reads the tree's own flag and not the virtual `IsEnabled`, which a subclass may answer
  // differently. An unchanged state costs no layout or repaint.
  if (GetPanelTree()->IsEnabled(runtimePanel_) == enabled) return;
  GetPanelTree()->SetEnabled(runtimePanel_, enabled);
  InvalidateLayout();
  Repaint();
}

bool Panel::IsEnabled() const {
  return GetPanelTree()->IsEnabled(runtimePanel_);
}

void Panel::MakePopup(bool showInTaskbar, bool passive) {
  GetSurface()->CreatePopup(runtimePanel_, {.showInTaskbar = showInTaskbar, .passive = passive});
}

bool Panel::IsPopup() const {
  return GetPanelTree()->IsPopup(runtimePanel_);
}

void Panel::MoveToFront() {
  if (IsPopup()) {
    GetSurface()->BringToFront(runtimePanel_);
  } else {
    GetPanelTree()->MoveToFront(runtimePanel_);
  }
}

}  // namespace skarl2
