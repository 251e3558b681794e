/*
 * Keeps the popups in stacking order, from back to front, and beside it the order in which they
 * were last activated. The first decides what is painted on top and found under the mouse, the
 * second which window gets the keys. Changes of order take effect here at once, while requests to
 * raise or focus a desktop window are only noted on the window. UpdateDesktopWindow carries them
 * out later, and creates or drops the desktop window as the panel shows or hides.
 */
#include "host/runtime/windows/WindowStack.h"

#include <algorithm>
#include <utility>

#include <QGuiApplication>

#include "host/runtime/core/PanelTree.h"
#include "host/runtime/core/Rects.h"
#include "host/runtime/desktop/Desktop.h"
#include "host/runtime/desktop/DesktopWindow.h"
#include "host/runtime/input/InputQueue.h"

namespace skarl2::runtime {

namespace {

// No screen is larger, and a layout file must not be able to ask for gigabytes of pixels.
constexpr int kMaxWindowExtent = 8192;

}  // namespace

Rect WindowStack::GetWindowBounds(Rect panelBounds) {
  // The position stays and only the size is limited: a panel 20000 wide and 600 tall gets 8192 by
  // 600.
  return Intersection(panelBounds,
                      {panelBounds.x, panelBounds.y, kMaxWindowExtent, kMaxWindowExtent});
}

Window::Window(RuntimePanel popup, PopupStyle popupStyle) : panel(popup), style(popupStyle) {}

// Defined here because destroying the `desktopWindow` pointer needs the complete DesktopWindow,
// which the header only declares.
Window::~Window() = default;

RuntimePanel WindowStack::GetRoot() const {
  return tree_.Exists(root_) ? root_ : kNoPanel;
}

// The main root comes first, then the topmost parent of each window that hangs elsewhere, once
// each.
std::vector<RuntimePanel> WindowStack::GetRoots() const {
  std::vector<RuntimePanel> roots = {root_};
  for (const auto& window : windows_) {
    RuntimePanel top = window->panel;
    while (const RuntimePanel parent = tree_.GetParent(top))
      top = parent;
    if (std::ranges::find(roots, top) == roots.end()) roots.push_back(top);
  }
  return roots;
}

void WindowStack::Add(RuntimePanel popup, PopupStyle style) {
  PanelTree& tree = tree_;
  if (!tree.Exists(popup)) return;
  // Adding a popup again changes its style but keeps its window, with picture and title.
  if (Window* window = Find(popup)) {
    window->style = style;
  } else {
    windows_.push_back(std::make_unique<Window>(popup, style));
  }
  tree.MakePopup(popup);
  tree.SetMouseInputEnabled(popup, style.mouseInput);
  tree.SetKeyBoardInputEnabled(popup, style.keyboardInput);
  BringToFront(popup);
  // A popup without a parent goes under the root.
  if (!tree.GetParent(popup)) tree.SetParent(popup, root_);
}

void WindowStack::Remove(RuntimePanel popup) {
  // Goes first and even without a window: GetActive takes it for granted that each activated popup
  // has one.
  std::erase(activations_, popup);
  const auto found = std::ranges::find(windows_, popup, &Window::panel);
  if (found == windows_.end()) return;
  // Closing a desktop window may come back here, so the list must be whole by then.
  const std::unique_ptr<Window> window = std::move(*found);
  windows_.erase(found);
  // The window has left both lists by now, so it cannot be chosen as its own successor.
  PassKeyboardOn(*window);
}

Window* WindowStack::Find(RuntimePanel popup) const {
  const auto found = std::ranges::find(windows_, popup, &Window::panel);
  return found == windows_.end() ? nullptr : found->get();
}

void WindowStack::Close() {
  // Set before the desktop windows go, so that a later update finds no window on the desktop and
  // makes none anew.
  closed_ = true;
  for (const auto& window : windows_)
    window->desktopWindow.reset();
}

std::vector<RuntimePanel> WindowStack::GetAll() const {
  std::vector<RuntimePanel> all;
  for (const auto& window : windows_)
    all.push_back(window->panel);
  return all;
}

std::vector<RuntimePanel> WindowStack::GetShown() const {
  std::vector<RuntimePanel> shown;
  // Two passes put top-most and passive windows after all others and keep the stacking order
  // within each group. A top-most menu stacked behind a dialog is still listed after it, and the
  // last one listed is the frontmost.
  for (const bool above : {false, true}) {
    for (const auto& window : windows_) {
      if ((window->topMost || window->style.passive) == above && IsShown(*window))
        shown.push_back(window->panel);
    }
  }
  return shown;
}

RuntimePanel WindowStack::FindAt(Point point, RuntimePanel hint) const {
  const PanelTree& tree = tree_;
  RuntimePanel frontmost = kNoPanel;
  for (RuntimePanel popup : GetShown()) {
    if (!tree.IsMouseInputEnabled(popup) || !tree.GetClipRect(popup).Contains(point)) continue;
    // The hint wins whenever it is under the point and takes the mouse, even if another window
    // lies in front of it.
    if (popup == hint) return hint;
    frontmost = popup;
  }
  return frontmost;
}

RuntimePanel WindowStack::GetActive() const {
  if (!inForeground_) return kNoPanel;
  // From the latest activation back, passing over windows that are hidden or cannot take keys now.
  for (auto popup = activations_.rbegin(); popup != activations_.rend(); ++popup) {
    if (tree_.IsVisible(*popup) && TakesKeys(*Find(*popup))) return *popup;
  }
  return kNoPanel;
}

bool WindowStack::IsInTrayMenu(RuntimePanel panel) const {
  const Window* window = Find(tree_.GetWindowOf(panel));
  return window && window->topMost && window->IsTransient();
}

void WindowStack::BringToFront(RuntimePanel popup) {
  Window* window = Find(popup);
  if (!window) return;
  // The desktop is asked at the next UpdateDesktopWindow; the order here changes at once.
  window->wantsRaise = true;
  Restack(popup);
}

void WindowStack::SetForeground(RuntimePanel popup) {
  Window* window = Find(popup);
  if (!window) return;
  window->wantsForeground = true;
  desktop_.ExpectKeyboard();
  // Assumed straight away, so that GetActive can answer this popup before the desktop reports the
  // focus.
  inForeground_ = true;
  BringToFront(popup);
}

void WindowStack::OnShown(RuntimePanel panel) {
  if (tree_.IsPopup(panel)) BringToFront(panel);
}

void WindowStack::OnClicked(RuntimePanel popup) {
  if (!popup) {
    // A click beside all windows makes only a tray menu give up the foreground.
    if (IsInTrayMenu(GetActive())) inForeground_ = false;
    return;
  }
  inForeground_ = true;
  // A click on a window that a modal panel blocks counts for the modal panel's window instead.
  if (!input_.IsReachable(popup)) popup = tree_.GetWindowOf(input_.GetAppModalPanel());
  if (popup != GetActive()) BringToFront(popup);
}

void WindowStack::OnDesktopFocus(RuntimePanel popup) {
  inForeground_ = popup != kNoPanel;
  if (!Find(popup)) return;
  // The focus that follows a click must not close the menu that the click has opened.
  const Window* active = Find(GetActive());
  // Leaves the order alone when the focus goes to a window above the active menu in the tree.
  // Restacking would make that window the active one.
  if (active && active->IsTransient() && tree_.HasParent(active->panel, popup)) return;
  // The desktop has already focused a reachable window, so only our order follows. If the window
  // is blocked, the modal one must be raised as well.
  if (input_.IsReachable(popup)) {
    Restack(popup);
  } else {
    BringToFront(tree_.GetWindowOf(input_.GetAppModalPanel()));
  }
}

void WindowStack::ShowCursor(CursorCode cursor) {
  // Remembered for desktop windows that are created later.
  cursor_ = cursor;
  for (const auto& window : windows_) {
    if (window->desktopWindow) window->desktopWindow->ShowCursor(cursor);
  }
}

// Minimized windows count as well, so they keep their desktop window; IsShown leaves them out, so
// they are not painted.
bool WindowStack::IsOnDesktop(const Window& window) const {
  return !closed_ && !window.withheld && tree_.IsShown(window.panel) &&
         !tree_.GetScreenBounds(window.panel).IsEmpty();
}

bool WindowStack::IsShown(const Window& window) const {
  return !window.style.minimized && IsOnDesktop(window);
}

bool WindowStack::TakesKeys(const Window& window) const {
  const InputQueue& input = input_;
  // The window that holds the modal panel may take keys even if it does not count as reachable
  // itself.
  const bool holdsModal = tree_.GetWindowOf(input.GetAppModalPanel()) == window.panel;
  return !window.style.minimized && !window.withheld && tree_.IsShown(window.panel) &&
         tree_.IsKeyBoardInputEnabled(window.panel) &&
         (holdsModal || input.IsReachable(window.panel));
}

Window* WindowStack::FindOwner(const Window& window) const {
  const PanelTree& tree = tree_;
  Window* owner = Find(tree.GetWindowOf(tree.GetParent(window.panel)));
  // Climbs past menus, tooltips and hidden windows. A tooltip of a menu of a shown dialog is owned
  // by the dialog; null means that no window above will do.
  return !owner || (!owner->IsTransient() && IsShown(*owner)) ? owner : FindOwner(*owner);
}

// The popup must have a window, which both callers make sure of. With a dialog, its menu and an
// editor from back to front, restacking the dialog gives editor, dialog, menu.
void WindowStack::Restack(RuntimePanel popup) {
  // A window takes the windows below it in the tree along, and stays behind them.
  const auto moving = std::ranges::stable_partition(
      windows_, [&](const auto& window) { return !tree_.HasParent(window->panel, popup); });
  std::ranges::stable_partition(moving, [&](const auto& window) { return window->panel == popup; });
  // Passive windows are restacked but not activated, so GetActive does not consider them.
  if (Find(popup)->style.passive) return;
  std::erase(activations_, popup);
  activations_.push_back(popup);
}

void WindowStack::PassKeyboardOn(const Window& leaving) {
  // Acts only if the leaving window has the desktop's focus. Otherwise another window would be
  // raised for no reason.
  if (!leaving.desktopWindow || leaving.IsTransient() ||
      QGuiApplication::focusWindow() != leaving.desktopWindow.get())
    return;
  if (Window* next = Find(GetActive())) next->wantsRaise = true;
}

void WindowStack::UpdateDesktopWindow(Window& window, std::span<const Rect> repainted) {
  if (!IsOnDesktop(window)) {
    // Must come before the reset, since it compares the desktop window with the focused one.
    PassKeyboardOn(window);
    window.desktopWindow.reset();
    window.picture.Forget();
    return;
  }
  // Headless, the pixels stay with the window and its requests stay noted.
  if (desktop_.IsHeadless()) return;
  if (!window.desktopWindow) {
    const Window* owner = FindOwner(window);
    window.desktopWindow = std::make_unique<DesktopWindow>(
        input_, messenger_, window, owner ? owner->desktopWindow.get() : nullptr);
    window.desktopWindow->ShowCursor(cursor_);
  }
  DesktopWindow& desktopWindow = *window.desktopWindow;
  desktopWindow.Update(GetWindowBounds(tree_.GetScreenBounds(window.panel)), repainted);
  // The request is used up even if the window is minimized, so it is not raised for it later.
  if (std::exchange(window.wantsRaise, false) && !window.style.minimized)
    desktopWindow.Raise(!window.IsTransient() && TakesKeys(window));
  if (std::exchange(window.wantsForeground, false)) desktopWindow.TakeForeground();

  if (const auto bounds = desktopWindow.TakeImposedBounds()) {
    // The handle is copied first, so that the window need not be read again once SetPos has run.
    const RuntimePanel popup = window.panel;
    tree_.SetPos(popup, TopLeft(*bounds));
    tree_.SetSize(popup, {bounds->wide, bounds->tall});
  }
}

}  // namespace skarl2::runtime
