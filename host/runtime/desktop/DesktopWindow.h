#pragma once

#include <optional>
#include <span>

#include <QBackingStore>
#include <QElapsedTimer>
#include <QRegion>
#include <QWindow>

#include "host/runtime/windows/Window.h"

class QSinglePointEvent;

namespace skarl2::runtime {

class InputQueue;
class Messenger;

// A popup's frameless window on the desktop. It shows the popup's pixels and queues input for the
// next frame, and never calls a panel itself.
class DesktopWindow final : public QWindow {
 public:
  DesktopWindow(InputQueue& input, Messenger& messenger, runtime::Window& window,
                DesktopWindow* owner);

  // Follows the window's state, and shows the parts of its pixels that have been painted again, in
  // the window's coordinates.
  void Update(Rect bounds, std::span<const Rect> repainted);
  void Raise(bool activate);
  // Takes the keyboard from whichever program has it.
  void TakeForeground();
  void ShowCursor(CursorCode cursor);
  // Whether the desktop has all of the window's pixels, so that it can show them again by itself.
  bool HoldsPicture() const { return isExposed() && stale_.isEmpty() && store_.size() == size(); }
  // Where the window manager has put the window, once, if not where we asked for.
  std::optional<Rect> TakeImposedBounds();

 private:
  void UpdateMinimized();
  // Brings the store up to date, and shows that part and the area.
  void Flush(const QRegion& area);
  void OnExpose();
  void OnMouse(const QSinglePointEvent& event);
  void OnWheel(const QWheelEvent& event);
  void OnKey(const QKeyEvent& event);
  void QueueModifiers(Qt::KeyboardModifiers modifiers);

  // QWindow:
  bool event(QEvent* event) override;

  InputQueue& input_;
  Messenger& messenger_;
  runtime::Window& window_;
  QBackingStore store_{this};
  QRegion stale_;  // What the store lacks of the window's pixels.
  QRect requestedBounds_;
  QElapsedTimer sinceRequest_;
  bool exposed_ = false;
  bool minimized_ = false;
  bool flashing_ = false;
  bool wantsMouseGrab_ = false;
  int wheelRemainder_ = 0;
};

}  // namespace skarl2::runtime
