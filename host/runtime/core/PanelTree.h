#pragma once

#include <functional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "Interfaces/runtime/IPanelTree.h"

namespace skarl2::runtime {

class TreeWatcher;

// The records of all panels. Any call into a client may free any panel, so everything outside this
// class holds handles, which are never issued twice.
class PanelTree final : public IPanelTree {
 public:
  enum class Order { kParentsFirst, kChildrenFirst };

  explicit PanelTree(TreeWatcher& watcher) : watcher_(watcher) {}

  RuntimePanel Allocate();
  void Free(RuntimePanel panel);
  bool Exists(RuntimePanel panel) const { return Find(panel) != nullptr; }
  // The handle issued last, which shows whether panels have been made since an earlier look.
  static RuntimePanel Newest();

  void MakePopup(RuntimePanel panel);
  // Whether the panel and all its ancestors are visible.
  bool IsShown(RuntimePanel panel) const;
  // The popup in whose window the panel lies, which may be the panel itself; or none.
  RuntimePanel GetWindowOf(RuntimePanel panel) const;
  Rect GetScreenBounds(RuntimePanel panel) const;
  // Oldest first.
  std::vector<RuntimePanel> GetParentless() const;
  std::vector<RuntimePanel> GetSubtree(RuntimePanel panel, Order order) const;

  // Calls a member of the panel's client; without a client the answer is zero, false or empty.
  template <typename Member, typename... Arguments>
  auto Call(RuntimePanel panel, Member member, Arguments&&... arguments) const {
    using Result = std::invoke_result_t<Member, IClientPanel*, Arguments...>;
    const Node* node = Find(panel);
    if (!node || !node->client) return Result();
    return std::invoke(member, node->client, std::forward<Arguments>(arguments)...);
  }

  // IPanelTree:
  void Init(RuntimePanel panel, IClientPanel* client) override;
  void SetPos(RuntimePanel panel, Point pos) override;
  Point GetPos(RuntimePanel panel) const override { return Get(panel, &Node::pos); }
  void SetSize(RuntimePanel panel, Size size) override;
  Size GetSize(RuntimePanel panel) const override { return Get(panel, &Node::size); }
  void SetMinimumSize(RuntimePanel panel, Size size) override;
  Size GetMinimumSize(RuntimePanel panel) const override { return Get(panel, &Node::minimumSize); }
  void SetZPos(RuntimePanel panel, int z) override;
  int GetZPos(RuntimePanel panel) const override { return Get(panel, &Node::z); }
  void SetInset(RuntimePanel panel, Inset inset) override;
  Inset GetInset(RuntimePanel panel) const override { return Get(panel, &Node::inset); }
  Point GetAbsPos(RuntimePanel panel) const override;
  Rect GetClipRect(RuntimePanel panel) const override;
  void SetParent(RuntimePanel panel, RuntimePanel parent) override;
  RuntimePanel GetParent(RuntimePanel panel) const override;
  bool HasParent(RuntimePanel panel, RuntimePanel ancestor) const override;
  int GetChildCount(RuntimePanel panel) const override;
  RuntimePanel GetChild(RuntimePanel panel, int index) const override;
  void MoveToFront(RuntimePanel panel) override;
  bool IsPopup(RuntimePanel panel) const override { return Get(panel, &Node::popup); }
  void SetVisible(RuntimePanel panel, bool visible) override;
  bool IsVisible(RuntimePanel panel) const override { return Get(panel, &Node::visible); }
  void SetEnabled(RuntimePanel panel, bool enabled) override;
  bool IsEnabled(RuntimePanel panel) const override { return Get(panel, &Node::enabled); }
  void SetKeyBoardInputEnabled(RuntimePanel panel, bool enabled) override;
  bool IsKeyBoardInputEnabled(RuntimePanel panel) const override;
  void SetMouseInputEnabled(RuntimePanel panel, bool enabled) override;
  bool IsMouseInputEnabled(RuntimePanel panel) const override;
  std::string_view GetName(RuntimePanel panel) const override;
  std::string_view GetClassName(RuntimePanel panel) const override;
  SchemeHandle GetScheme(RuntimePanel panel) const override;
  bool IsProportional(RuntimePanel panel) const override;
  int GetTabPosition(RuntimePanel panel) const override;
  bool IsAutoDeleteSet(RuntimePanel panel) const override;
  void DeleteClientPanel(RuntimePanel panel) override;
  void SendMessage(RuntimePanel panel, KeyValues& message, RuntimePanel sender) override;
  bool RequestInfo(RuntimePanel panel, KeyValues& request) override;
  RuntimePanel IsWithinTraverse(RuntimePanel panel, Point point, bool includePopups) override;
  void PaintTraverse(RuntimePanel panel, bool repaint, bool allowForcedRepaint) override;
  void RequestFocus(RuntimePanel panel, FocusDirection direction) override;
  bool RequestFocusPrev(RuntimePanel panel, RuntimePanel from) override;
  bool RequestFocusNext(RuntimePanel panel, RuntimePanel from) override;
  RuntimePanel GetCurrentKeyFocus(RuntimePanel panel) override;
  Panel* GetPanel(RuntimePanel panel, std::string_view moduleName) const override;

 private:
  struct Node {
    RuntimePanel handle = kNoPanel;
    IClientPanel* client = nullptr;
    Node* parent = nullptr;
    std::vector<Node*> children;  // In paint order.
    Point pos;
    Size size;
    Size minimumSize;
    Inset inset;
    int z = 0;
    bool popup = false;
    bool visible = true;
    bool enabled = true;
    bool keyboardInput = true;
    bool mouseInput = true;
  };

  // Where a panel lies on the screen, and how much of it its ancestors let show.
  struct Placement {
    Rect bounds;
    Rect clip;
  };

  Node* Find(RuntimePanel panel);
  const Node* Find(RuntimePanel panel) const;
  template <typename Field>
  Field Get(RuntimePanel panel, Field Node::*field) const {
    const Node* node = Find(panel);
    return node ? node->*field : Field();
  }
  // Sets a field that shows. False when nothing changed.
  template <typename Field>
  bool Change(RuntimePanel panel, Field Node::*field, Field value);

  static Placement Place(const Node& node);
  static void Collect(const Node& node, Order order, std::vector<RuntimePanel>& panels);
  // Puts the node in front of its new siblings with the same z position.
  void Reattach(Node& node, Node* parent);

  TreeWatcher& watcher_;
  std::unordered_map<RuntimePanel, Node> nodes_;
};

}  // namespace skarl2::runtime
