#pragma once

#include <memory>
#include <span>
#include <vector>

#include "host/runtime/windows/Window.h"

namespace skarl2::runtime {

class Desktop;
class InputQueue;
class Messenger;
class PanelTree;

// The windows of all popups: their order, which is active and has the keyboard, and their
// windows on the desktop.
class WindowStack {
 public:
  WindowStack(PanelTree& tree, Desktop& desktop, InputQueue& input, Messenger& messenger)
      : tree_(tree), desktop_(desktop), input_(input), messenger_(messenger) {}

  void SetRoot(RuntimePanel panel) { root_ = panel; }
  RuntimePanel GetRoot() const;
  // The root, and the tops of any trees with windows that have left it.
  std::vector<RuntimePanel> GetRoots() const;

  void Add(RuntimePanel popup, PopupStyle style);
  void Remove(RuntimePanel popup);
  // Null for a panel that is no popup.
  Window* Find(RuntimePanel popup) const;
  // Takes all windows off the screen for good.
  void Close();

  // Every window, from back to front.
  std::vector<RuntimePanel> GetAll() const;
  // Those that show, from back to front.
  std::vector<RuntimePanel> GetShown() const;
  bool IsShown(const Window& window) const;
  // The frontmost window at a point, unless the desktop has seen the mouse in `hint`.
  RuntimePanel FindAt(Point point, RuntimePanel hint) const;
  // The frontmost window that takes keys; none while another program has the keyboard.
  RuntimePanel GetActive() const;
  bool IsInTrayMenu(RuntimePanel panel) const;
  void BringToFront(RuntimePanel popup);
  void SetForeground(RuntimePanel popup);

  void OnShown(RuntimePanel panel);
  // None stands for a place outside our windows.
  void OnClicked(RuntimePanel popup);
  void OnDesktopFocus(RuntimePanel popup);

  // Shows the window's state on the desktop, with the parts of its pixels that have been painted
  // again.
  void UpdateDesktopWindow(Window& window, std::span<const Rect> repainted);
  // So much of a popup's bounds as a window can show.
  static Rect GetWindowBounds(Rect panelBounds);
  // On every window, and on those made later.
  void ShowCursor(CursorCode cursor);

 private:
  // A minimised window is on the desktop without showing.
  bool IsOnDesktop(const Window& window) const;
  bool TakesKeys(const Window& window) const;
  // The nearest managed window above this one in the panel tree that shows.
  Window* FindOwner(const Window& window) const;
  void Restack(RuntimePanel popup);
  // Keeps the keyboard with us when the window that has it leaves the desktop.
  void PassKeyboardOn(const Window& leaving);

  PanelTree& tree_;
  Desktop& desktop_;
  InputQueue& input_;
  Messenger& messenger_;
  RuntimePanel root_ = kNoPanel;
  std::vector<std::unique_ptr<Window>> windows_;  // From back to front.
  std::vector<RuntimePanel> activations_;         // The latest last.
  bool inForeground_ = true;
  bool closed_ = false;
  CursorCode cursor_ = CursorCode::kArrow;  // What the windows show.
};

}  // namespace skarl2::runtime
