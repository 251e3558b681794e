#pragma once

#include "Interfaces/runtime/IClientPanel.h"
#include "skarl2/controls/core/PanelHandle.h"

namespace skarl2 {

// Moves the key focus through one container's children in tab order, and keeps its default button.
class FocusNavGroup {
 public:
  explicit FocusNavGroup(Panel& mainPanel) : mainPanel_(mainPanel) {}

  // The walk of a top-level group wraps around instead of going on in the container's parent.
  void SetFocusTopLevel(bool topLevel) { topLevel_ = topLevel; }
  bool RequestFocusNext(RuntimePanel from);
  bool RequestFocusPrev(RuntimePanel from);
  // Focuses the last child in tab order, as a walk backwards does when it enters the container.
  bool RequestFocusLast();

  // Answers the button that is the default while `focus` has the focus.
  RuntimePanel SetCurrentFocus(RuntimePanel focus, RuntimePanel defaultPanel);
  Panel* GetCurrentFocus() const { return currentFocus_.GetPanel(); }
  // The child at tab position 1.
  Panel* GetDefaultPanel() const;
  Panel* FindPanelByHotkey(char16_t character) const;

  // Enter presses the current default button: the focused button, or else the default one.
  void SetDefaultButton(Panel* button);
  RuntimePanel GetDefaultButton() const { return defaultButton_.GetRuntimePanel(); }
  void SetCurrentDefaultButton(RuntimePanel button, bool tellButtons = true);
  RuntimePanel GetCurrentDefaultButton() const { return currentDefaultButton_.GetRuntimePanel(); }
  static bool CanButtonBeDefault(RuntimePanel panel);

 private:
  bool Walk(RuntimePanel from, FocusDirection direction, bool mayLeave);
  // The child that follows a tab position in that direction.
  Panel* FindNeighbor(int tabPosition, FocusDirection direction) const;
  bool ContinueInParent(FocusDirection direction);
  void UpdateDefaultButton(RuntimePanel focus);

  Panel& mainPanel_;
  PanelHandle defaultButton_;
  PanelHandle currentDefaultButton_;
  PanelHandle currentFocus_;
  bool topLevel_ = false;
};

}  // namespace skarl2
