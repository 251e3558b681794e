#pragma once

#include <memory>
#include <span>
#include <vector>

#include "host/runtime/windows/Window.h"

namespace skarl2::runtime {

struct Runtime;

// The windows of all popups: their order, which is active, and their way to the screen.
class WindowStack {
 public:
  explicit WindowStack(Runtime& runtime) : runtime_(runtime) {}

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

  // From back to front.
  std::vector<RuntimePanel> GetShown() const;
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

  // The panel may look different: its rectangle, with its children, is painted again, if it shows.
  void NoteChange(RuntimePanel panel);
  // For what no rectangle can be told, such as a change of scheme.
  void NoteChangeEverywhere();
  bool NeedsPaint() const;
  // Paints what has changed in the windows, and brings the desktop up to date.
  void Present();
  // Paints all of a window into its `pixels`.
  void Paint(RuntimePanel popup);
  RuntimePanel GetWindowBeingPainted() const { return beingPainted_; }
  // Whether the panel lies wholly outside the part of the window that is being painted, so that
  // painting it would change nothing.
  bool IsOutsidePaint(RuntimePanel panel) const;
  // For automation, which learns what a frame has painted.
  void NotePainted(RuntimePanel panel);
  int GetPaintCount() const { return paintCount_; }
  void ShowCursor(CursorCode cursor);

 private:
  // Why a window is painted: for the screen, to check that, or for automation.
  enum class Purpose { kShow, kCheck, kPicture };

  // A minimised window is on the desktop without showing.
  bool IsOnDesktop(const Window& window) const;
  bool IsShown(const Window& window) const;
  bool TakesKeys(const Window& window) const;
  // The nearest managed window above this one in the panel tree that shows.
  Window* FindOwner(const Window& window) const;
  void Restack(RuntimePanel popup);
  // Keeps the keyboard with us when the window that has it leaves the desktop.
  void PassKeyboardOn(const Window& leaving);
  // Paints the damaged part of a window, and answers it.
  std::vector<Rect> Repaint(RuntimePanel popup, Purpose purpose);
  // Paints the areas of the window, in its coordinates, one after the other.
  void PaintAreas(RuntimePanel popup, QImage& pixels, std::span<const Rect> areas, Purpose purpose);
  // Compares the pixels with those of a paint of the whole, and reports the first difference.
  void CheckAgainstFullPaint(RuntimePanel popup, const QImage& pixels, Rect whole);
  void UpdateDesktopWindow(Window& window, std::span<const Rect> repainted);
  // A window that has rested a while gives its pixels back to the system, since its desktop window
  // holds the picture. Its next paint is then one of the whole.
  void ForgetPixelsAtRest(Window& window);

  Runtime& runtime_;
  RuntimePanel root_ = kNoPanel;
  std::vector<std::unique_ptr<Window>> windows_;  // From back to front.
  std::vector<RuntimePanel> activations_;         // The latest last.
  bool inForeground_ = true;
  bool closed_ = false;
  RuntimePanel beingPainted_ = kNoPanel;
  Rect paintArea_;  // On the screen, while a window is being painted.
  Purpose purpose_ = Purpose::kShow;
  int paintCount_ = 0;
};

}  // namespace skarl2::runtime
