#pragma once

#include <string_view>

#include "Interfaces/runtime/Geometry.h"
#include "Interfaces/runtime/Handles.h"

namespace skarl2 {

class KeyValues;
class Panel;

// Where a request for the key focus comes from; a container passes it to its first or last child.
enum class FocusDirection { kBackward = -1, kNone = 0, kForward = 1 };

// A panel as the runtime sees it. The panel may destroy itself inside any of these calls.
class IClientPanel {
 public:
  virtual RuntimePanel GetRuntimePanel() const = 0;

  // The steps of a frame.
  virtual void Think() = 0;
  virtual void PerformApplySchemeSettings() = 0;
  virtual void PaintTraverse(bool repaint, bool allowForcedRepaint) = 0;
  virtual void Repaint() = 0;

  // The deepest panel that takes the mouse at a point of the screen.
  virtual RuntimePanel IsWithinTraverse(Point point, bool includePopups) = 0;
  virtual Inset GetInset() const = 0;
  virtual Rect GetClipRect() const = 0;

  // The child may still be under construction.
  virtual void OnChildAdded(RuntimePanel child) = 0;
  virtual void OnSizeChanged(int wide, int tall) = 0;
  virtual void OnFocusChanged() = 0;

  // Answers a request, named like a message, by filling in its keys; false when nobody knows it.
  virtual bool RequestInfo(KeyValues& request) = 0;
  virtual void OnMessage(KeyValues& message, RuntimePanel sender) = 0;

  virtual void RequestFocus(FocusDirection direction = FocusDirection::kNone) = 0;
  virtual bool RequestFocusPrev(RuntimePanel from = kNoPanel) = 0;
  virtual bool RequestFocusNext(RuntimePanel from = kNoPanel) = 0;
  // The descendant that gets the keys while this panel's window is the active one.
  virtual RuntimePanel GetCurrentKeyFocus() = 0;
  virtual int GetTabPosition() const = 0;

  virtual std::string_view GetName() const = 0;
  virtual std::string_view GetClassName() const = 0;
  virtual SchemeHandle GetScheme() const = 0;
  virtual bool IsProportional() const = 0;

  virtual bool IsAutoDeleteSet() const = 0;
  virtual void DeleteSelf() = 0;

  // Number 0 is the panel itself; there is no other.
  virtual void* QueryInterface(int number) = 0;
  // Only of use to the module that `GetModuleName` names.
  virtual Panel* GetPanel() = 0;
  virtual std::string_view GetModuleName() const = 0;

 protected:
  ~IClientPanel() = default;
};

}  // namespace skarl2
