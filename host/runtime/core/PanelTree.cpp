/*
 * Keeps the panels' records in a map from handle to node, with raw pointers between parents and
 * children, and answers questions about place, visibility and ancestry by walking those pointers.
 * Changes that can show go through Change or Reattach, which tell the watcher which panel is
 * affected, so that most setters need no reporting of their own. Questions about content, focus
 * and painting are passed on to the panel's client through Call. Unknown handles are tolerated
 * throughout: setters do nothing and getters give an empty value.
 */
#include "host/runtime/core/PanelTree.h"

#include <algorithm>
#include <ranges>

#include "host/runtime/core/Rects.h"
#include "host/runtime/core/TreeWatcher.h"

namespace skarl2::runtime {

namespace {

// Far beyond any screen, yet small enough that sums of coordinates stay within an int.
constexpr int kMaxCoordinate = 1 << 24;

// Outlives a shutdown, so that a handle kept from before names no later panel.
constinit std::uint32_t lastHandle = 0;

// Applied to positions and sizes alike. With a limit of 16,777,216, Place can add up 127 of the
// largest offsets before an int overflows.
int Bounded(int coordinate) {
  return std::clamp(coordinate, -kMaxCoordinate, kMaxCoordinate);
}

}  // namespace

RuntimePanel PanelTree::Allocate() {
  const auto panel = static_cast<RuntimePanel>(++lastHandle);
  // An unordered_map leaves its elements in place when it grows, so the Node pointers held by
  // parents and children stay valid until that very node is erased.
  nodes_[panel].handle = panel;
  return panel;
}

// Children are not freed with their parent: they become parentless and keep their own subtrees. A
// handle that is already gone is ignored.
void PanelTree::Free(RuntimePanel panel) {
  Node* node = Find(panel);
  if (!node) return;
  // Must come before the erase, since the parent's child list points to this node and the watcher
  // is told of the panel while its record still exists.
  Reattach(*node, nullptr);
  for (Node* child : node->children)
    child->parent = nullptr;
  if (node->popup) watcher_.OnPopupFreed(panel);
  nodes_.erase(panel);
}

RuntimePanel PanelTree::Newest() {
  return static_cast<RuntimePanel>(lastHandle);
}

void PanelTree::MakePopup(RuntimePanel panel) {
  Change(panel, &Node::popup, true);
}

// The walk stops at the first hidden panel or at the root, so the answer is the visibility of the
// panel where it stopped.
bool PanelTree::IsShown(RuntimePanel panel) const {
  const Node* node = Find(panel);
  while (node && node->visible && node->parent)
    node = node->parent;
  return node && node->visible;
}

RuntimePanel PanelTree::GetWindowOf(RuntimePanel panel) const {
  const Node* node = Find(panel);
  while (node && !node->popup)
    node = node->parent;
  return node ? node->handle : kNoPanel;
}

Rect PanelTree::GetScreenBounds(RuntimePanel panel) const {
  const Node* node = Find(panel);
  return node ? Place(*node).bounds : Rect();
}

std::vector<RuntimePanel> PanelTree::GetParentless() const {
  std::vector<RuntimePanel> panels;
  for (const auto& [handle, node] : nodes_) {
    if (!node.parent) panels.push_back(handle);
  }
  // The map has no useful order, but handles are issued in rising numbers, so sorting by handle
  // sorts by age.
  std::ranges::sort(panels);
  return panels;
}

std::vector<RuntimePanel> PanelTree::GetSubtree(RuntimePanel panel, Order order) const {
  std::vector<RuntimePanel> panels;
  if (const Node* node = Find(panel)) Collect(*node, order, panels);
  return panels;
}

// The client is only pointed to, not owned: freeing the record does not delete it.
void PanelTree::Init(RuntimePanel panel, IClientPanel* client) {
  if (Node* node = Find(panel)) node->client = client;
}

void PanelTree::SetPos(RuntimePanel panel, Point pos) {
  pos = {Bounded(pos.x), Bounded(pos.y)};
  Node* node = Find(panel);
  if (node && node->popup) {
    node->pos = pos;  // The window moves with its pixels.
  } else {
    Change(panel, &Node::pos, pos);
  }
}

// The minimum wins over a smaller request, for each side by itself: with a minimum of 64 by 24,
// asking for 50 by 30 gives 64 by 30. The client hears of it only if the stored size really
// changes.
void PanelTree::SetSize(RuntimePanel panel, Size size) {
  const Size minimum = GetMinimumSize(panel);
  size = {Bounded(std::max(size.wide, minimum.wide)), Bounded(std::max(size.tall, minimum.tall))};
  if (Change(panel, &Node::size, size))
    Call(panel, &IClientPanel::OnSizeChanged, size.wide, size.tall);
}

void PanelTree::SetMinimumSize(RuntimePanel panel, Size size) {
  if (Node* node = Find(panel)) node->minimumSize = size;
  // Setting the current size again makes a panel that is now too small grow. Lowering the minimum
  // does not shrink it.
  SetSize(panel, GetSize(panel));
}

void PanelTree::SetZPos(RuntimePanel panel, int z) {
  // The siblings are sorted by z, so the node has to be taken out and put back at the place for
  // its new value.
  if (Change(panel, &Node::z, z)) MoveToFront(panel);
}

void PanelTree::SetInset(RuntimePanel panel, Inset inset) {
  Change(panel, &Node::inset, inset);
}

Point PanelTree::GetAbsPos(RuntimePanel panel) const {
  return TopLeft(GetScreenBounds(panel));
}

Rect PanelTree::GetClipRect(RuntimePanel panel) const {
  const Node* node = Find(panel);
  return node ? Place(*node).clip : Rect();
}

void PanelTree::SetParent(RuntimePanel panel, RuntimePanel parent) {
  Node* node = Find(panel);
  Node* parentNode = Find(parent);
  // HasParent counts a panel as its own ancestor, so this refuses both a panel as its own parent
  // and a loop through a descendant, either of which would make the walks up the tree endless. An
  // unknown parent gives a null node, which detaches the panel.
  if (!node || node->parent == parentNode || HasParent(parent, panel)) return;
  Reattach(*node, parentNode);
  Call(parent, &IClientPanel::OnChildAdded, panel);
}

RuntimePanel PanelTree::GetParent(RuntimePanel panel) const {
  const Node* parent = Get(panel, &Node::parent);
  return parent ? parent->handle : kNoPanel;
}

bool PanelTree::HasParent(RuntimePanel panel, RuntimePanel ancestor) const {
  const Node* node = Find(panel);
  while (node && node->handle != ancestor)
    node = node->parent;
  return node != nullptr;
}

int PanelTree::GetChildCount(RuntimePanel panel) const {
  const Node* node = Find(panel);
  return node ? static_cast<int>(node->children.size()) : 0;
}

RuntimePanel PanelTree::GetChild(RuntimePanel panel, int index) const {
  const Node* node = Find(panel);
  if (!node || index < 0 || index >= std::ssize(node->children)) return kNoPanel;
  return node->children[index]->handle;
}

void PanelTree::MoveToFront(RuntimePanel panel) {
  Node* node = Find(panel);
  if (node && node->parent) Reattach(*node, node->parent);
}

void PanelTree::SetVisible(RuntimePanel panel, bool visible) {
  // Told only on the step from hidden to visible, though an ancestor may still be hidden.
  if (Change(panel, &Node::visible, visible) && visible) watcher_.OnShown(panel);
}

void PanelTree::SetEnabled(RuntimePanel panel, bool enabled) {
  Change(panel, &Node::enabled, enabled);
}

void PanelTree::SetKeyBoardInputEnabled(RuntimePanel panel, bool enabled) {
  if (Node* node = Find(panel)) node->keyboardInput = enabled;
}

bool PanelTree::IsKeyBoardInputEnabled(RuntimePanel panel) const {
  return Get(panel, &Node::keyboardInput);
}

void PanelTree::SetMouseInputEnabled(RuntimePanel panel, bool enabled) {
  if (Node* node = Find(panel)) node->mouseInput = enabled;
}

bool PanelTree::IsMouseInputEnabled(RuntimePanel panel) const {
  return Get(panel, &Node::mouseInput);
}

std::string_view PanelTree::GetName(RuntimePanel panel) const {
  return Call(panel, &IClientPanel::GetName);
}

std::string_view PanelTree::GetClassName(RuntimePanel panel) const {
  return Call(panel, &IClientPanel::GetClassName);
}

SchemeHandle PanelTree::GetScheme(RuntimePanel panel) const {
  return Call(panel, &IClientPanel::GetScheme);
}

bool PanelTree::IsProportional(RuntimePanel panel) const {
  return Call(panel, &IClientPanel::IsProportional);
}

int PanelTree::GetTabPosition(RuntimePanel panel) const {
  return Call(panel, &IClientPanel::GetTabPosition);
}

bool PanelTree::IsAutoDeleteSet(RuntimePanel panel) const {
  return Call(panel, &IClientPanel::IsAutoDeleteSet);
}

// Only asks the client to delete itself; the record here stays until Free is called.
void PanelTree::DeleteClientPanel(RuntimePanel panel) {
  Call(panel, &IClientPanel::DeleteSelf);
}

void PanelTree::SendMessage(RuntimePanel panel, KeyValues& message, RuntimePanel sender) {
  Call(panel, &IClientPanel::OnMessage, message, sender);
}

bool PanelTree::RequestInfo(RuntimePanel panel, KeyValues& request) {
  return Call(panel, &IClientPanel::RequestInfo, request);
}

RuntimePanel PanelTree::IsWithinTraverse(RuntimePanel panel, Point point, bool includePopups) {
  return Call(panel, &IClientPanel::IsWithinTraverse, point, includePopups);
}

void PanelTree::PaintTraverse(RuntimePanel panel, bool repaint, bool allowForcedRepaint) {
  // Its children lie within its clip rectangle.
  if (watcher_.IsOutsidePaint(panel)) return;
  // Noted before the client paints, because that call may free the panel. Only the panel's own
  // flag is looked at, not its ancestors'.
  if (repaint && IsVisible(panel)) watcher_.OnPainted(panel);
  Call(panel, &IClientPanel::PaintTraverse, repaint, allowForcedRepaint);
}

void PanelTree::RequestFocus(RuntimePanel panel, FocusDirection direction) {
  Call(panel, &IClientPanel::RequestFocus, direction);
}

bool PanelTree::RequestFocusPrev(RuntimePanel panel, RuntimePanel from) {
  return Call(panel, &IClientPanel::RequestFocusPrev, from);
}

bool PanelTree::RequestFocusNext(RuntimePanel panel, RuntimePanel from) {
  return Call(panel, &IClientPanel::RequestFocusNext, from);
}

RuntimePanel PanelTree::GetCurrentKeyFocus(RuntimePanel panel) {
  return Call(panel, &IClientPanel::GetCurrentKeyFocus);
}

Panel* PanelTree::GetPanel(RuntimePanel panel, std::string_view moduleName) const {
  IClientPanel* client = Get(panel, &Node::client);
  // A client from another module gives null, so a caller gets only Panel objects of the module it
  // names.
  return client && client->GetModuleName() == moduleName ? client->GetPanel() : nullptr;
}

PanelTree::Node* PanelTree::Find(RuntimePanel panel) {
  const auto found = nodes_.find(panel);
  return found == nodes_.end() ? nullptr : &found->second;
}

const PanelTree::Node* PanelTree::Find(RuntimePanel panel) const {
  return const_cast<PanelTree*>(this)->Find(panel);
}

// Returns false for an unknown panel or an equal value, which callers use to skip follow-up work.
// The node is used again after the first notice, so the watcher must not free the panel from
// within it.
template <typename Field>
bool PanelTree::Change(RuntimePanel panel, Field Node::*field, Field value) {
  Node* node = Find(panel);
  if (!node || node->*field == value) return false;
  watcher_.OnChange(panel);  // Where it was,
  node->*field = value;
  watcher_.OnChange(panel);  // and where it is.
  return true;
}

PanelTree::Placement PanelTree::Place(const Node& node) {
  const Rect own = {node.pos.x, node.pos.y, node.size.wide, node.size.tall};
  // Popups and parentless panels are placed directly on the screen, and no ancestor clips them.
  if (node.popup || !node.parent) return {own, own};
  const Placement parent = Place(*node.parent);
  const Rect room = Shrunk(parent.bounds, node.parent->inset);
  const Rect bounds = Moved(own, TopLeft(room));
  // The clip narrows at each level. In a parent at 100, 50 of 200 by 100 without inset, a child at
  // 150, 10 of 100 by 20 has its bounds at 250, 60, but only its left 50 columns remain in the
  // clip.
  return {bounds, Intersection(bounds, Intersection(room, parent.clip))};
}

void PanelTree::Collect(const Node& node, Order order, std::vector<RuntimePanel>& panels) {
  if (order == Order::kParentsFirst) panels.push_back(node.handle);
  for (const Node* child : node.children)
    Collect(*child, order, panels);
  if (order == Order::kChildrenFirst) panels.push_back(node.handle);
}

// Also serves to reorder a node under the same parent, so it must be taken out before its new
// place is looked for; otherwise it would be listed twice, and a changed z would leave the list
// unsorted during the search.
void PanelTree::Reattach(Node& node, Node* parent) {
  watcher_.OnChange(node.handle);
  if (node.parent) {
    // From the back, where the newest and frontmost children are.
    auto& siblings = node.parent->children;
    // The base of a reverse iterator lies one past the element it refers to, hence the step back.
    // This relies on the node being in its parent's list.
    siblings.erase(std::ranges::find(siblings | std::views::reverse, &node).base() - 1);
  }
  node.parent = parent;
  if (!parent) return;
  // The upper bound is the place after the last sibling whose z is not greater: among 0, 0, 5 a
  // node with z 0 goes in at index 2, before the 5.
  parent->children.insert(std::ranges::upper_bound(parent->children, node.z, {}, &Node::z), &node);
  watcher_.OnChange(node.handle);
}

}  // namespace skarl2::runtime
