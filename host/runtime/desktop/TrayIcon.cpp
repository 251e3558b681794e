#include "host/runtime/desktop/TrayIcon.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QSystemTrayIcon>

#include "Interfaces/runtime/RuntimeMessages.h"
#include "host/runtime/core/Messenger.h"
#include "host/runtime/desktop/Desktop.h"
#include "host/runtime/drawing/Conversions.h"
#include "host/runtime/input/InputQueue.h"
#include "host/runtime/schemes/SchemeManager.h"

namespace skarl2::runtime {

namespace {

// Each look at the tray asks the desktop and waits for its answer, so it is seldom.
constexpr Millis kTrayWatchInterval{10'000};

}  // namespace

// The window that holds the icon on a desktop without a tray.
class TrayIcon::StandIn final : public QRasterWindow {
 public:
  explicit StandIn(TrayIcon& owner) : owner_(owner) {
    const Rect workspace = owner_.desktop_.GetWorkspace();
    setFlags(Qt::Window | Qt::FramelessWindowHint);
    // At the top, since the library opens in the bottom corner.
    setGeometry(workspace.Right() - kExtent - kMargin, workspace.y + kMargin, kExtent, kExtent);
    // Opening unasked, it must not take the keyboard from the window in use.
    setProperty("_q_showWithoutActivating", true);
  }

 private:
  static constexpr int kExtent = 48;
  static constexpr int kMargin = 8;

  // QRasterWindow:
  void paintEvent(QPaintEvent*) override {
    SchemeManager& schemes = owner_.schemes_;
    const IScheme* scheme = schemes.GetIScheme(schemes.GetDefaultScheme());
    const QRect area(QPoint(), size());
    QPainter painter(this);
    painter.fillRect(area, scheme ? ToQt(scheme->GetColor("BgColor", {})) : Qt::black);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area.adjusted(kMargin, kMargin, -kMargin, -kMargin), owner_.icon_);
  }
  void mousePressEvent(QMouseEvent* event) override {
    owner_.Report(event->button() == Qt::LeftButton ? tray_event::kLeftClick
                                                    : tray_event::kContextMenu);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) owner_.Report(tray_event::kDoubleClick);
  }
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    owner_.messenger_.PostMessage(owner_.receiver_, MakeKeyValues(msg::kExit));
  }

  TrayIcon& owner_;
};

TrayIcon::TrayIcon(Desktop& desktop, InputQueue& input, Messenger& messenger,
                   SchemeManager& schemes)
    : desktop_(desktop), input_(input), messenger_(messenger), schemes_(schemes) {
  if (desktop_.IsHeadless()) return;
  trayWatch_.callOnTimeout([this] {
    if (QSystemTrayIcon::isSystemTrayAvailable() == (trayItem_ != nullptr)) return;
    Place();
    messenger_.PostMessage(receiver_, MakeKeyValues(msg::kTaskbarRestart));
  });
  trayWatch_.start(kTrayWatchInterval);
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::Set(const QImage& icon, RuntimePanel receiver, std::string_view tooltip) {
  receiver_ = receiver;
  // The client tells the icon again and again, and the desktop need only hear of a change.
  if (placed_ && icon == icon_ && tooltip == tooltip_) return;
  icon_ = icon;
  tooltip_ = tooltip;
  if (!desktop_.IsHeadless()) Place();
}

void TrayIcon::Report(std::string_view event) {
  // A window that has closed under the mouse has not said so.
  if (!desktop_.IsHeadless()) input_.Queue(MouseLeave{});
  input_.Queue(TrayClick{receiver_, std::string(event)});
  desktop_.ExpectKeyboard();
}

void TrayIcon::Place() {
  placed_ = true;
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    standIn_.reset();
    if (!trayItem_) MakeTrayItem();
    trayItem_->setIcon(QPixmap::fromImage(icon_));
    trayItem_->setToolTip(ToQt(tooltip_));
    trayItem_->show();
  } else {
    trayItem_.reset();
    if (!standIn_) standIn_ = std::make_unique<StandIn>(*this);
    standIn_->setTitle(ToQt(tooltip_));
    standIn_->setVisible(true);
    standIn_->update();
  }
}

void TrayIcon::MakeTrayItem() {
  trayItem_ = std::make_unique<QSystemTrayIcon>();
  QObject::connect(trayItem_.get(), &QSystemTrayIcon::activated,
                   [this](QSystemTrayIcon::ActivationReason reason) {
                     if (reason == QSystemTrayIcon::Trigger) Report(tray_event::kLeftClick);
                     if (reason == QSystemTrayIcon::DoubleClick) Report(tray_event::kDoubleClick);
                     if (reason == QSystemTrayIcon::Context) Report(tray_event::kContextMenu);
                   });
}

}  // namespace skarl2::runtime
