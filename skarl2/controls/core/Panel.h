#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "skarl2/controls/core/MessageMap.h"
#include "skarl2/controls/core/PanelHandle.h"
#include "skarl2/controls/core/Toolkit.h"

namespace skarl2 {

class BuildGroup;
class ClassCommands;
class PanelEditing;
class Tooltip;

// The corner that keeps its distance to the parent's when the parent is resized.
enum class PinCorner { kTopLeft, kTopRight, kBottomLeft, kBottomRight };

// The edges that follow the parent's size.
enum class AutoResize { kNone, kRight, kBottom, kBoth };

// The base of everything on the screen: a thin client of the runtime, which keeps its geometry,
// hierarchy and state.
//
// A panel is made with `new` and owned by its parent, which deletes it unless auto-delete is off.
// A panel without a parent is its maker's. Use `MarkForDeletion` on one that may be in use.
class Panel : public IClientPanel {
 public:
  explicit Panel(Panel* parent = nullptr);
  Panel(Panel* parent, std::string_view name, SchemeHandle scheme = kNoScheme);
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;
  virtual ~Panel();

  // Both give null unless the argument stands for a living panel of this module.
  static Panel* FromRuntimePanel(RuntimePanel panel);
  static Panel* FromPointer(const void* pointer);

  // Identity and lifetime.
  void SetName(std::string_view name);
  // How often a panel that has been a member of a build group was renamed, which groups that
  // index their members by name watch.
  static std::uint64_t GetGroupMemberRenames();
  virtual void SetAutoDelete(bool autoDelete) { autoDelete_ = autoDelete; }
  // Deletes the panel at the end of the frame, or at once while the runtime is not running.
  virtual void MarkForDeletion();

  // Geometry, in pixels relative to the parent.
  void SetPos(int x, int y);
  void SetSize(int wide, int tall);
  void SetBounds(int x, int y, int wide, int tall);
  void SetBounds(Rect bounds) { SetBounds(bounds.x, bounds.y, bounds.wide, bounds.tall); }
  void SetWide(int wide) { SetSize(wide, GetTall()); }
  void SetTall(int tall) { SetSize(GetWide(), tall); }
  void SetMinimumSize(int wide, int tall);
  void SetZPos(int z);
  Point GetPos() const;
  Size GetSize() const;
  Rect GetBounds() const;
  int GetWide() const { return GetSize().wide; }
  int GetTall() const { return GetSize().tall; }
  Size GetMinimumSize() const;
  Point LocalToScreen(Point point) const;
  Point ScreenToLocal(Point point) const;
  Point ParentLocalToScreen(Point point) const;

  // Hierarchy. A panel of another module is null, or is left out.
  virtual void SetParent(Panel* parent);
  virtual void SetRuntimeParent(RuntimePanel parent);
  Panel* GetParent() const { return FromRuntimePanel(GetRuntimeParent()); }
  RuntimePanel GetRuntimeParent() const;
  bool HasParent(RuntimePanel ancestor) const;
  int GetChildCount() const;
  Panel* GetChild(int index) const;
  std::vector<Panel*> GetChildren() const;
  Panel* FindChildByName(std::string_view name, bool recurse = false) const;
  Panel* FindSiblingByName(std::string_view name) const;
  // Null also when the child is of another class.
  template <typename PanelType>
  PanelType* FindChild(std::string_view name, bool recurse = false) const {
    return dynamic_cast<PanelType*>(FindChildByName(name, recurse));
  }

  // State and windows.
  virtual void SetVisible(bool visible);
  virtual bool IsVisible() const;
  virtual void SetEnabled(bool enabled);
  virtual bool IsEnabled() const;
  void MakePopup(bool showInTaskbar = true, bool passive = false);
  bool IsPopup() const;
  virtual void MoveToFront();

  // Messages. An action signal goes to every target, with this panel under the key "panel".
  virtual const ClassMessageMap& GetMessageMap() const;
  void PostMessage(const Panel* target, KeyValuesPtr message, float delaySeconds = 0);
  void PostMessageToRuntimePanel(RuntimePanel target, KeyValuesPtr message, float delaySeconds = 0);
  void PostMessageToChild(std::string_view childName, KeyValuesPtr message);
  // Delivers at once, so this panel may be gone afterwards.
  void SendToParent(KeyValuesPtr message);
  virtual void AddActionSignalTarget(Panel* target);
  virtual void AddActionSignalTargetRuntimePanel(RuntimePanel target);
  virtual void RemoveActionSignalTarget(Panel* target);
  virtual void PostActionSignal(KeyValuesPtr message);
  bool RequestInfoFromChild(std::string_view childName, KeyValues& request) const;
  virtual bool SetInfo(const KeyValues&) { return false; }
  // A command that reaches this base was taken by no class: it goes to the debug log.
  virtual void OnCommand(std::string_view command);
  // The commands that `OnCommand` takes from its class's table and its bases' (core/Commands.h).
  virtual const ClassCommands& GetCommands() const;

  // Look.
  virtual void SetFgColor(Color color) { fgColor_ = color; }
  virtual void SetBgColor(Color color) { bgColor_ = color; }
  virtual Color GetFgColor() const { return fgColor_; }
  virtual Color GetBgColor() const { return bgColor_; }
  virtual void SetBorder(IBorder* border);
  IBorder* GetBorder() const { return border_; }
  virtual void SetPaintBorderEnabled(bool enabled) { SetPaintStep(paintBorder_, enabled); }
  virtual void SetPaintBackgroundEnabled(bool enabled) { SetPaintStep(paintBackground_, enabled); }
  virtual void SetPaintEnabled(bool enabled) { SetPaintStep(paint_, enabled); }
  void SetPostChildPaintEnabled(bool enabled) { SetPaintStep(postChildPaint_, enabled); }
  // The size less the border's insets.
  Size GetPaintSize() const;
  virtual bool IsOpaque() const;

  // Scheme and layout. A panel without a scheme of its own has its parent's.
  void SetScheme(SchemeHandle scheme) { scheme_ = scheme; }
  void SetSchemeByName(std::string_view name);
  IScheme* GetIScheme() const;
  static Color GetSchemeColor(std::string_view name, const IScheme& scheme);
  static Color GetSchemeColorWithDefault(std::string_view name, Color fallback,
                                         const IScheme& scheme);
  virtual void InvalidateLayout(bool layoutNow = false, bool reloadScheme = false);
  bool IsLayoutInvalid() const { return layoutPending_; }
  // Applies pending schemes and layout over this panel's tree now.
  void ForceSolveTraverse();
  virtual void SetProportional(bool proportional);
  // A built-in size, scaled to the screen when the panel is proportional.
  int Scaled(int pixels) const;

  // Input and focus.
  virtual void SetCursor(CursorCode cursor) { cursor_ = cursor; }
  CursorCode GetCursor() const { return cursor_; }
  bool IsCursorNone() const { return cursor_ == CursorCode::kNone; }
  bool IsCursorOver() const;
  bool IsWithin(Point screenPoint) const;
  virtual bool HasFocus() const;
  void SetTabPosition(int position) { tabPosition_ = position; }
  // The panel that answers a lower-case hotkey character.
  virtual Panel* HasHotkey(char16_t /*character*/) { return nullptr; }
  virtual void SetMouseInputEnabled(bool enabled);
  virtual void SetKeyBoardInputEnabled(bool enabled);
  bool IsMouseInputEnabled() const;
  bool IsKeyBoardInputEnabled() const;
  virtual void OnSetFocus();
  // Made on first use.
  Tooltip& GetTooltip();

  // Layout files and the user's configuration. A subclass calls its base first.
  virtual void ApplySettings(const KeyValues& settings);
  virtual void GetSettings(KeyValues& settings);
  // The settings that the layout editor offers, as "type key, type key".
  virtual std::string GetDescription() const;
  virtual void ApplyUserConfigSettings(KeyValues& /*config*/) {}
  virtual void GetUserConfigSettings(KeyValues& /*config*/) {}
  virtual bool HasUserConfigSettings() const { return false; }
  void SetPinCorner(PinCorner corner) { pinCorner_ = corner; }
  PinCorner GetPinCorner() const { return pinCorner_; }
  void SetAutoResize(AutoResize edges) { autoResize_ = edges; }
  AutoResize GetAutoResize() const { return autoResize_; }

  // The layout editor, which a container's build group serves.
  virtual void SetBuildGroup(PanelEditing* group);
  bool IsBuildGroupEnabled() const;
  bool IsBuildModeActive() const { return IsBuildGroupEnabled(); }
  // The editor may edit every panel, whatever the panel asks for.
  void SetBuildModeEditable(bool) {}
  bool IsBuildModeEditable() const { return true; }
  void SetBuildModeDeletable(bool deletable) { buildModeDeletable_ = deletable; }
  bool IsBuildModeDeletable() const { return buildModeDeletable_; }

  // IClientPanel:
  RuntimePanel GetRuntimePanel() const final { return runtimePanel_; }
  void Think() override;
  void PerformApplySchemeSettings() override;
  void PaintTraverse(bool repaint, bool allowForcedRepaint) override;
  void Repaint() override;
  RuntimePanel IsWithinTraverse(Point point, bool includePopups) override;
  Inset GetInset() const override;
  Rect GetClipRect() const override;
  void OnChildAdded(RuntimePanel /*child*/) override {}
  void OnSizeChanged(int wide, int tall) override;
  void OnFocusChanged() override {}
  bool RequestInfo(KeyValues& request) override;
  void OnMessage(KeyValues& message, RuntimePanel sender) override;
  void RequestFocus(FocusDirection direction = FocusDirection::kNone) override;
  bool RequestFocusPrev(RuntimePanel from = kNoPanel) override;
  bool RequestFocusNext(RuntimePanel from = kNoPanel) override;
  RuntimePanel GetCurrentKeyFocus() override { return kNoPanel; }
  int GetTabPosition() const override { return tabPosition_; }
  std::string_view GetName() const final { return name_; }
  std::string_view GetClassName() const override { return GetMessageMap().className; }
  SchemeHandle GetScheme() const override;
  bool IsProportional() const override { return proportional_; }
  bool IsAutoDeleteSet() const override { return autoDelete_; }
  void DeleteSelf() override { delete this; }
  void* QueryInterface(int number) override { return number == 0 ? this : nullptr; }
  Panel* GetPanel() override { return this; }
  std::string_view GetModuleName() const override { return GetToolkitModuleName(); }

 protected:
  // The steps of a frame, in order. A subclass calls its base's `ApplySchemeSettings` first.
  virtual void OnTick() {}
  virtual void OnThink() {}
  virtual void ApplySchemeSettings(IScheme& scheme);
  virtual void PerformLayout() {}
  virtual void PaintBackground();
  virtual void Paint() {}
  virtual void PaintBorder();
  virtual void PaintBuildOverlay();
  virtual void PostChildPaint() {}

  // Input, in local coordinates. Keys, the wheel and focus requests go on to the parent.
  virtual void OnCursorMoved(int /*x*/, int /*y*/) {}
  virtual void OnCursorEntered() {}
  virtual void OnCursorExited() {}
  virtual void OnMousePressed(MouseCode) {}
  virtual void OnMouseDoublePressed(MouseCode) {}
  virtual void OnMouseReleased(MouseCode) {}
  virtual void OnMouseWheeled(int delta);
  virtual void OnMouseCaptureLost();
  virtual void OnMouseFocusTicked();
  virtual void OnKeyCodePressed(KeyCode code);
  virtual void OnKeyCodeTyped(KeyCode code);
  virtual void OnKeyTyped(char16_t character);
  virtual void OnKeyCodeReleased(KeyCode code);
  virtual void OnKeyFocusTicked();
  virtual void OnKillFocus();
  virtual void OnRequestFocus(RuntimePanel subFocus, RuntimePanel defaultPanel);

  // This panel or its parent got the message "Move".
  virtual void OnMove() {}
  // Follows each `SetVisible` of the parent, for a child that has more to show than itself.
  virtual void OnParentVisibilityChanged(bool /*visible*/) {}
  virtual void OnDelete() { delete this; }

  // Tried for a message that no class's map has.
  virtual const ClassMessageMap& GetStaticMessageMap() const;
  void InternalPerformLayout();

 private:
  friend class BuildGroup;

  // Turns a step of painting on or off, and repaints if that changes it.
  void SetPaintStep(bool& step, bool enabled);

  // What a position in a layout file is measured from.
  enum class Anchor { kNearEdge, kFarEdge, kMiddle };

  // The runtime's input messages, filtered for the hooks above.
  void InternalCursorMoved(int screenX, int screenY);
  void InternalCursorEntered();
  void InternalCursorExited();
  void InternalMousePressed(MouseCode code);
  void InternalMouseDoublePressed(MouseCode code);
  void InternalMouseReleased(MouseCode code);
  void InternalMouseWheeled(int delta);
  void InternalKeyCodePressed(KeyCode code);
  void InternalKeyCodeTyped(KeyCode code);
  void InternalKeyTyped(char16_t character);
  void InternalKeyCodeReleased(KeyCode code);
  void InternalKeyFocusTicked();
  void InternalMouseFocusTicked();
  void InternalInvalidateLayout() { InvalidateLayout(); }
  void InternalMove();

  bool TakesMouse() const { return !IsCursorNone() && IsMouseInputEnabled(); }
  void UpdateCursor();
  void PaintChildren(bool repaint, bool allowForcedRepaint);
  void PaintOverChildren();
  int ReadCoordinate(std::string_view setting, int screenExtent, Anchor& anchor) const;
  void WriteCoordinate(KeyValues& setting, int coordinate, int screenExtent, Anchor anchor) const;
  int Normalized(int pixels) const;

  RuntimePanel runtimePanel_;
  std::string name_;
  std::vector<PanelHandle> actionSignalTargets_;
  std::unique_ptr<Tooltip> tooltip_;
  PanelEditing* buildGroup_ = nullptr;  // Cleared by the group when it goes.
  IBorder* border_ = nullptr;           // Owned by the scheme.
  SchemeHandle scheme_ = kNoScheme;
  Color fgColor_;
  Color bgColor_;
  CursorCode cursor_ = CursorCode::kArrow;
  int tabPosition_ = 0;  // 0 is outside the tab order.
  PinCorner pinCorner_ = PinCorner::kTopLeft;
  AutoResize autoResize_ = AutoResize::kNone;
  Anchor xAnchor_ = Anchor::kNearEdge;
  Anchor yAnchor_ = Anchor::kNearEdge;
  bool autoDelete_ = true;
  bool markedForDeletion_ = false;
  bool joinedBuildGroup_ = false;  // Its renames count in `GetGroupMemberRenames`.
  bool buildModeDeletable_ = false;
  bool proportional_ = false;
  bool layoutPending_ = true;
  bool schemePending_ = true;
  bool repaintRequested_ = false;
  bool paintBorder_ = true;
  bool paintBackground_ = true;
  bool paint_ = true;
  bool postChildPaint_ = false;
};

}  // namespace skarl2
