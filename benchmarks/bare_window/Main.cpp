// The least that a Qt program with a window can be: the yardstick for the client's start and
// memory.

#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>

namespace {

constexpr QSize kSize(400, 300);

class BareWindow : public QRasterWindow {
 private:
  // QRasterWindow:
  void paintEvent(QPaintEvent*) override {
    const QRect area(QPoint(), size());
    QFont font("Inter");  // The scheme's "Default".
    font.setPixelSize(13);
    QPainter painter(this);
    painter.fillRect(area, Qt::white);
    painter.setFont(font);
    painter.drawText(area, Qt::AlignCenter, title());
  }
};

}  // namespace

int main(int argc, char** argv) {
  const QGuiApplication application(argc, argv);
  BareWindow window;
  QRect bounds(QPoint(), kSize);
  bounds.moveCenter(window.screen()->geometry().center());
  window.setFlags(Qt::Window | Qt::FramelessWindowHint);
  window.setTitle("Bare window");
  window.setGeometry(bounds);
  window.show();
  return QGuiApplication::exec();
}
