#pragma once

#include <string_view>

#include "Interfaces/Interface.h"
#include "Interfaces/runtime/IClientPanel.h"

namespace skarl2 {

// The geometry, hierarchy and state of the panels of all modules. A panel that is none or freed is
// ignored, and answers zero, false or empty.
class IPanelTree : public IBaseInterface {
 public:
  static constexpr char kVersion[] = "SKARL_Panel007";

  // Binds a new panel to its client. It starts visible and enabled, and takes mouse and keyboard.
  virtual void Init(RuntimePanel panel, IClientPanel* client) = 0;

  // A position is relative to the parent's top left corner plus the parent's inset; a popup's is
  // relative to the screen.
  virtual void SetPos(RuntimePanel panel, Point pos) = 0;
  virtual Point GetPos(RuntimePanel panel) const = 0;
  // Keeps to the minimum size, and calls the client's `OnSizeChanged` after a change.
  virtual void SetSize(RuntimePanel panel, Size size) = 0;
  virtual Size GetSize(RuntimePanel panel) const = 0;
  virtual void SetMinimumSize(RuntimePanel panel, Size size) = 0;
  virtual Size GetMinimumSize(RuntimePanel panel) const = 0;
  virtual void SetZPos(RuntimePanel panel, int z) = 0;
  virtual int GetZPos(RuntimePanel panel) const = 0;
  virtual void SetInset(RuntimePanel panel, Inset inset) = 0;
  virtual Inset GetInset(RuntimePanel panel) const = 0;
  // Both in screen coordinates, and always up to date.
  virtual Point GetAbsPos(RuntimePanel panel) const = 0;
  virtual Rect GetClipRect(RuntimePanel panel) const = 0;

  // Calls the new parent's `OnChildAdded`.
  virtual void SetParent(RuntimePanel panel, RuntimePanel parent) = 0;
  virtual RuntimePanel GetParent(RuntimePanel panel) const = 0;
  // True for the panel itself, too.
  virtual bool HasParent(RuntimePanel panel, RuntimePanel ancestor) const = 0;
  // Children are in paint order: by z position, then as they were added or raised.
  virtual int GetChildCount(RuntimePanel panel) const = 0;
  virtual RuntimePanel GetChild(RuntimePanel panel, int index) const = 0;
  virtual void MoveToFront(RuntimePanel panel) = 0;
  virtual bool IsPopup(RuntimePanel panel) const = 0;

  // The panel's own flags, whatever those of its ancestors.
  virtual void SetVisible(RuntimePanel panel, bool visible) = 0;
  virtual bool IsVisible(RuntimePanel panel) const = 0;
  virtual void SetEnabled(RuntimePanel panel, bool enabled) = 0;
  virtual bool IsEnabled(RuntimePanel panel) const = 0;
  virtual void SetKeyBoardInputEnabled(RuntimePanel panel, bool enabled) = 0;
  virtual bool IsKeyBoardInputEnabled(RuntimePanel panel) const = 0;
  virtual void SetMouseInputEnabled(RuntimePanel panel, bool enabled) = 0;
  virtual bool IsMouseInputEnabled(RuntimePanel panel) const = 0;

  // Forwarded to the panel's client.
  virtual std::string_view GetName(RuntimePanel panel) const = 0;
  virtual std::string_view GetClassName(RuntimePanel panel) const = 0;
  virtual SchemeHandle GetScheme(RuntimePanel panel) const = 0;
  virtual bool IsProportional(RuntimePanel panel) const = 0;
  virtual int GetTabPosition(RuntimePanel panel) const = 0;
  virtual bool IsAutoDeleteSet(RuntimePanel panel) const = 0;
  virtual void DeleteClientPanel(RuntimePanel panel) = 0;
  virtual void SendMessage(RuntimePanel panel, KeyValues& message, RuntimePanel sender) = 0;
  virtual bool RequestInfo(RuntimePanel panel, KeyValues& request) = 0;
  virtual RuntimePanel IsWithinTraverse(RuntimePanel panel, Point point, bool includePopups) = 0;
  virtual void PaintTraverse(RuntimePanel panel, bool repaint, bool allowForcedRepaint) = 0;
  virtual void RequestFocus(RuntimePanel panel, FocusDirection direction) = 0;
  virtual bool RequestFocusPrev(RuntimePanel panel, RuntimePanel from) = 0;
  virtual bool RequestFocusNext(RuntimePanel panel, RuntimePanel from) = 0;
  virtual RuntimePanel GetCurrentKeyFocus(RuntimePanel panel) = 0;

  // Null unless the panel now belongs to the module of that name.
  virtual Panel* GetPanel(RuntimePanel panel, std::string_view moduleName) const = 0;
};

}  // namespace skarl2
