#include "host/runtime/desktop/DesktopWindow.h"

#include <utility>

#include <QCursor>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>

#include "Interfaces/runtime/RuntimeMessages.h"
#include "host/runtime/core/Messenger.h"
#include "host/runtime/desktop/InputTranslation.h"
#include "host/runtime/drawing/Conversions.h"
#include "host/runtime/input/InputQueue.h"

namespace skarl2::runtime {

namespace {

// Until then, a place that the desktop reports may be the echo of an earlier request.
constexpr int kSettleMillis = 300;

Qt::WindowFlags FlagsFor(const Window& window) {
  Qt::WindowFlags flags = Qt::FramelessWindowHint;
  if (window.topMost) flags |= Qt::WindowStaysOnTopHint;
  if (window.style.passive) return flags | Qt::ToolTip | Qt::WindowDoesNotAcceptFocus;
  if (window.IsTransient()) return flags | Qt::Popup;
  return flags | (window.style.showInTaskbar ? Qt::Window : Qt::Dialog);
}

}  // namespace

DesktopWindow::DesktopWindow(InputQueue& input, Messenger& messenger, runtime::Window& window,
                             DesktopWindow* owner)
    : input_(input), messenger_(messenger), window_(window) {
  setSurfaceType(RasterSurface);
  setFlags(FlagsFor(window));
  setTransientParent(owner);
}

void DesktopWindow::Update(Rect bounds, std::span<const Rect> repainted) {
  if (ToQt(bounds) != requestedBounds_) {
    requestedBounds_ = ToQt(bounds);
    sinceRequest_.start();
    setGeometry(requestedBounds_);
  }
  if (const QString text = ToQt(window_.title.value_or(u"")); text != title()) setTitle(text);
  if (!window_.IsTransient() && window_.topMost != flags().testFlag(Qt::WindowStaysOnTopHint))
    setFlag(Qt::WindowStaysOnTopHint, window_.topMost);
  UpdateMinimized();
  if (!isVisible()) setVisible(true);
  // The desktop ends an alert by itself when the window is activated.
  if (!std::exchange(flashing_, window_.flashing) && window_.flashing) alert(0);
  // The grab fails for as long as the tray holds the button that opened the menu.
  if (wantsMouseGrab_ && isExposed()) wantsMouseGrab_ = !setMouseGrabEnabled(true);
  if (repainted.empty()) return;
  for (const Rect area : repainted)
    stale_ += ToQt(area);
  Flush({});
}

void DesktopWindow::Raise(bool activate) {
  raise();
  if (activate) requestActivate();
}

void DesktopWindow::TakeForeground() {
  requestActivate();
  // Nobody else would tell an unmanaged window of a click elsewhere.
  wantsMouseGrab_ = window_.IsTransient();
}

void DesktopWindow::ShowCursor(CursorCode cursor) {
  setCursor(ToCursorShape(cursor));
}

std::optional<Rect> DesktopWindow::TakeImposedBounds() {
  if (!isExposed() || geometry() == requestedBounds_ || !sinceRequest_.hasExpired(kSettleMillis))
    return std::nullopt;
  requestedBounds_ = geometry();
  return FromQt(requestedBounds_);
}

// Qt's window state lags behind the desktop's and can stick after quick changes, so it counts only
// together with the window's exposure.
void DesktopWindow::UpdateMinimized() {
  if (window_.style.minimized != minimized_) {
    minimized_ = window_.style.minimized;
    if (!minimized_) setVisible(false);  // Showing it anew restores it on every desktop.
    setWindowStates(Qt::WindowNoState);
    if (minimized_) setWindowStates(Qt::WindowMinimized);
  } else if (!isExposed() && windowStates().testFlag(Qt::WindowMinimized)) {
    window_.style.minimized = minimized_ = true;
  }
}

void DesktopWindow::Flush(const QRegion& area) {
  if (!isExposed()) return;
  const QRect whole(QPoint(), size());
  if (window_.picture.GetPixels().isNull()) {
    if (store_.size() == size()) {
      store_.flush(area);
    } else {
      window_.picture.NoteChangeEverywhere();
    }
    return;
  }
  if (store_.size() != size()) {
    store_.resize(size());
    stale_ = whole;
  }
  // The store keeps what it has been given, so only what has been painted since goes to it.
  if (!stale_.isEmpty()) {
    store_.beginPaint(stale_);
    QPainter painter(store_.paintDevice());
    painter.setClipRegion(stale_);
    painter.drawImage(0, 0, window_.picture.GetPixels());
    painter.end();
    store_.endPaint();
  }
  store_.flush(std::exchange(stale_, {}) | area);
}

void DesktopWindow::OnExpose() {
  const bool wasExposed = std::exchange(exposed_, isExposed());
  if (exposed_ && !wasExposed && minimized_) window_.style.minimized = minimized_ = false;
  Flush(QRect(QPoint(), size()));
}

void DesktopWindow::OnMouse(const QSinglePointEvent& event) {
  InputQueue& input = input_;
  // While a button is held, events stay with the window that got the press.
  const bool dragging = event.buttons() != Qt::NoButton && !event.isBeginEvent();
  const QPoint position = event.globalPosition().toPoint();
  input.Queue(MouseMove{{position.x(), position.y()}, dragging ? kNoPanel : window_.panel});

  const std::optional<MouseCode> code = ToMouseCode(event.button());
  if (!code) return;
  QueueModifiers(event.modifiers());
  if (event.type() == QEvent::MouseButtonPress) {
    input.Queue(MousePress{*code, Millis(event.timestamp())});
  } else {
    input.Queue(MouseRelease{*code});
  }
}

void DesktopWindow::OnWheel(const QWheelEvent& event) {
  OnMouse(event);
  wheelRemainder_ += event.angleDelta().y();
  const int steps = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
  wheelRemainder_ %= QWheelEvent::DefaultDeltasPerStep;
  if (steps != 0) input_.Queue(WheelTurn{steps});
}

void DesktopWindow::OnKey(const QKeyEvent& event) {
  const KeyCode code = ToKeyCode(event);
  if (event.type() == QEvent::KeyPress) {
    QueueModifiers(event.modifiers());
    input_.Queue(KeyPress{code, event.text().toStdU16String(), event.isAutoRepeat()});
  } else if (!event.isAutoRepeat()) {
    input_.Queue(KeyRelease{code});
  }
}

void DesktopWindow::QueueModifiers(Qt::KeyboardModifiers modifiers) {
  input_.Queue(ModifierState{modifiers.testFlag(Qt::ShiftModifier),
                             modifiers.testFlag(Qt::ControlModifier),
                             modifiers.testFlag(Qt::AltModifier)});
}

bool DesktopWindow::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Expose:
      OnExpose();
      return true;
    case QEvent::Enter:
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
      OnMouse(*static_cast<QSinglePointEvent*>(event));
      return true;
    case QEvent::FocusIn:
      input_.Queue(WindowFocus{window_.panel});
      return true;
    case QEvent::Leave:
      input_.Queue(MouseLeave{});
      return true;
    case QEvent::Wheel:
      OnWheel(*static_cast<QWheelEvent*>(event));
      return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      OnKey(*static_cast<QKeyEvent*>(event));
      return true;
    case QEvent::InputMethodQuery:  // Dead keys and input methods need a yes here.
      static_cast<QInputMethodQueryEvent*>(event)->setValue(Qt::ImEnabled, true);
      return true;
    case QEvent::InputMethod:
      input_.Queue(KeyPress{
          KeyCode::kNone, static_cast<QInputMethodEvent*>(event)->commitString().toStdU16String()});
      return true;
    case QEvent::Close:  // From the taskbar or the window manager's own key.
      if (input_.IsReachable(window_.panel))
        messenger_.PostMessage(window_.panel, MakeKeyValues(msg::kCloseFrameButtonPressed));
      event->ignore();
      return true;
    default:
      return QWindow::event(event);
  }
}

}  // namespace skarl2::runtime
