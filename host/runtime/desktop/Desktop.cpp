/*
 * Joins the frame loop to Qt and to the process's signals and window messages. Once Connect has
 * run, the loop calls TakeEvents, which waits in Qt, then looks at the keyboard focus, dispatches
 * window messages and turns a pending signal into a message for the root panel. Focus loss goes to
 * the input queue, and news for the root goes through the messenger, so panels hear of both later.
 * The screen, cursor and clipboard queries fall back to stored or empty values when there is no
 * application or it is headless.
 */
#include "host/runtime/desktop/Desktop.h"

#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstdlib>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QIcon>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>

#include "Interfaces/runtime/RuntimeMessages.h"
#include "host/os/processes/Environment.h"
#include "host/runtime/core/Clock.h"
#include "host/runtime/core/Messenger.h"
#include "host/runtime/desktop/DesktopSurroundings.h"
#include "host/runtime/desktop/DesktopWindow.h"
#include "host/runtime/drawing/Conversions.h"
#include "host/runtime/input/InputQueue.h"

namespace skarl2::runtime {

namespace {

constexpr char kBroadcastWindowClass[] = "SkarlSurface";
// The keyboard is nobody's for a moment while it passes between two of our windows.
constexpr Millis kFocusHandoverTime{80};

// The signal handler may do very little, so it sets this flag and writes to the descriptor;
// TakeEvents does the rest outside the handler.
constinit std::atomic<bool> sessionEnding = false;
// Becomes readable when a signal has come, and so ends a sleep.
constinit int signalled = -1;

// A second signal ends the process as usual, in case the first does not.
void WatchForSessionEnd() {
  static bool watching = false;
  if (std::exchange(watching, true)) return;
  signalled = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (signalled >= 0) {
    auto* wakeUp = new QSocketNotifier(signalled, QSocketNotifier::Read, qApp);
    QObject::connect(wakeUp, &QSocketNotifier::activated, [] {
      // Reading sets the counter back to zero. Otherwise the descriptor would stay readable and
      // end each later wait at once.
      eventfd_t count = 0;
      eventfd_read(signalled, &count);
    });
  }
  struct sigaction action = {};
  action.sa_handler = [](int) {
    sessionEnding = true;
    if (signalled >= 0) eventfd_write(signalled, 1);
  };
  action.sa_flags = static_cast<int>(SA_RESETHAND | SA_RESTART);
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction before = {};
    sigaction(number, nullptr, &before);
    // A signal that the process was started to ignore, as nohup does with SIGHUP, stays ignored.
    if (before.sa_handler != SIG_IGN) sigaction(number, &action, nullptr);
  }
}

void StartQt() {
  // Windows place themselves, which only X11 allows; other desktops offer it alongside their own.
  static char program[] = "tovek", option[] = "-platform", platform[] = "xcb";
  // QApplication keeps references to the count and the arguments, so both must live as long as it
  // does.
  static char* arguments[] = {program, option, platform, nullptr};
  // A count of 1 hides the platform option from Qt, so that the user's variable decides.
  static int count = os::GetEnvironment("QT_QPA_PLATFORM", os::EmptyVariable::kSet) ? 1 : 3;
  [[maybe_unused]] static auto* application = new QApplication(count, arguments);
  QApplication::setApplicationName("Tovek");
  QApplication::setQuitOnLastWindowClosed(false);
  std::setlocale(LC_NUMERIC, "C");  // Qt has taken the user's.
}

}  // namespace

Desktop::Desktop(const Clock& clock, InputQueue& input, Messenger& messenger,
                 const DesktopSurroundings& surroundings)
    : clock_(clock), input_(input), messenger_(messenger), surroundings_(surroundings) {}

Desktop::~Desktop() = default;

void Desktop::Connect() {
  if (!qApp) StartQt();
  if (broadcasts_) return;
  broadcasts_.emplace(kBroadcastWindowClass, [this](const os::WindowMessage& message) {
    if (message.id == os::kShutdownPlatformMessage) TellRoot(msg::kQuit);
  });
}

// No application counts as headless too, so callers that check this never touch Qt before it has
// started.
bool Desktop::IsHeadless() const {
  return !qApp || QGuiApplication::platformName() == u"offscreen";
}

void Desktop::TakeEvents(Millis wait) {
  if (!qApp) return;
  if (!clock_.IsManual()) WatchForSessionEnd();
  // A window that a handler has closed must not be watched any longer.
  WatchWindowMessages();
  // Waiting for events has no time limit of its own; the timer supplies the event that ends it. It
  // dies with this block, so an early wake-up leaves no alarm behind.
  if (wait > Millis(0)) {
    QTimer alarm;
    alarm.setSingleShot(true);
    alarm.setTimerType(Qt::PreciseTimer);
    alarm.start(wait);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  } else {
    QCoreApplication::processEvents();
  }
  // Processing events by hand leaves out deferred deletions, so objects given to deleteLater would
  // pile up without this.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  WatchKeyboardFocus();
  os::DispatchWindowMessages();
  // Taking the flag clears it, so it leads to one message only.
  if (sessionEnding.exchange(false)) TellRoot(msg::kWindowsEndSession);
}

Size Desktop::GetScreenSize() const {
  if (screen_) return screen_->size;
  const QScreen* screen = qApp ? QGuiApplication::primaryScreen() : nullptr;
  if (!screen) return {};
  // Callers measure from the origin, so the screen reaches to the far corner of all monitors.
  const Rect all = FromQt(screen->virtualGeometry());
  // With monitors spanning -1280 to 1920, the width is 1920, not 3200.
  return {all.Right(), all.Bottom()};
}

Rect Desktop::GetWorkspace() const {
  if (screen_) return screen_->workspace;
  if (!qApp) return {};
  // That of the monitor on which the user works.
  const QWindow* window = QGuiApplication::focusWindow();
  const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
  return screen ? FromQt(screen->availableGeometry()) : Rect();
}

double Desktop::GetPixelRatio() const {
  return qApp ? qApp->devicePixelRatio() : 1;
}

std::optional<Point> Desktop::QueryCursorPos() const {
  if (IsHeadless()) return std::nullopt;
  const QPoint position = QCursor::pos();
  return Point{position.x(), position.y()};
}

void Desktop::SetClipboard(std::u16string_view text) {
  if (IsHeadless()) {
    headlessClipboard_ = text;
  } else {
    QGuiApplication::clipboard()->setText(ToQt(text).replace("\r\n", "\n"));
  }
}

std::u16string Desktop::GetClipboard() const {
  return IsHeadless() ? headlessClipboard_ : QGuiApplication::clipboard()->text().toStdU16String();
}

void Desktop::SetApplicationIcon(const QImage& icon) {
  if (!IsHeadless()) QGuiApplication::setWindowIcon(QPixmap::fromImage(icon));
}

// Reports only a loss that lasts: first noticed at 1000 ms, it is still held back at 1079 and
// queued at 1080. If one of our windows has the focus again before that, the count starts afresh.
void Desktop::WatchKeyboardFocus() {
  if (dynamic_cast<DesktopWindow*>(QGuiApplication::focusWindow())) {
    hasKeyboard_ = true;
    keyboardLostAt_.reset();
    return;
  }
  if (!hasKeyboard_) return;
  const Millis now = clock_.Now();
  if (!keyboardLostAt_) keyboardLostAt_ = now;
  if (now - *keyboardLostAt_ < kFocusHandoverTime) return;
  hasKeyboard_ = false;
  input_.Queue(WindowFocus{kNoPanel});
}

void Desktop::WatchWindowMessages() {
  const std::vector<int> sockets = os::GetWindowMessageDescriptors();
  std::erase_if(messageWatches_, [&](const auto& watch) {
    return std::ranges::find(sockets, watch.first) == sockets.end();
  });
  // The notifiers need no handler, as their activation alone ends the wait and TakeEvents then
  // dispatches the messages. Those already in place are kept.
  for (const int socket : sockets) {
    auto& watch = messageWatches_[socket];
    if (!watch) watch = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read);
  }
}

void Desktop::TellRoot(std::string_view message) {
  messenger_.PostMessage(surroundings_.GetRoot(), MakeKeyValues(message));
}

}  // namespace skarl2::runtime
