/*
 * Opens one window that shows its title, the arguments it was started with and a hint, and stays
 * up until it is closed or Esc is pressed. `main` gathers the arguments before Qt starts, and the
 * window turns them into one line that each paint lays out afresh for the current size.
 */
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRasterWindow>

namespace {

constexpr QSize kWindowSize(560, 320);
constexpr int kMargin = 32;
constexpr int kGap = 16;
constexpr int kTitlePixels = 30;
constexpr int kTextPixels = 15;
constexpr QColor kBackground(0x1b, 0x21, 0x29);
constexpr QColor kAccent(0xf2, 0xa5, 0x4a);
constexpr QColor kText(0xe3, 0xe8, 0xee);
constexpr QColor kHint(0x8d, 0x99, 0xa8);

// Stands in for a game: shows its title and the arguments that it was started with.
class GameWindow : public QRasterWindow {
 public:
  // The arguments "a" and "b" give "Started with:  [a]  [b]"; the brackets make empty arguments
  // and spaces visible.
  GameWindow(const QString& title, const QStringList& arguments)
      : arguments_(arguments.isEmpty() ? "Started without arguments."
                                       : "Started with:  [" + arguments.join("]  [") + "]") {
    setTitle(title);
    resize(kWindowSize);
  }

 private:
  // QRasterWindow:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QRect space(QPoint(), size());
    painter.fillRect(space, kBackground);
    space.adjust(kMargin, kMargin, -kMargin, -kMargin);
    DrawText(painter, space, Qt::AlignBottom, kTextPixels, kHint,
             "This is a sample game. Press Esc to quit.");
    const QRect heading = DrawText(painter, space, Qt::AlignTop, kTitlePixels, kAccent, title());
    // The title may wrap, so the arguments start below the height it really took.
    space.setTop(heading.bottom() + kGap);
    DrawText(painter, space, Qt::AlignTop, kTextPixels, kText, arguments_);
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) close();
  }

  static QRect DrawText(QPainter& painter, const QRect& space, Qt::AlignmentFlag alignment,
                        int pixels, QColor color, const QString& text) {
    QFont font("Inter");
    font.setPixelSize(pixels);
    painter.setFont(font);
    painter.setPen(color);
    QRect covered;
    // `covered` receives the bounds of the wrapped text, which may be smaller than `space`.
    painter.drawText(space, int{alignment} | Qt::TextWordWrap, text, &covered);
    return covered;
  }

  QString arguments_;
};

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) {
    arguments << QString::fromUtf8(argv[i]);
  }
  // Qt keeps a reference to this count, so it must outlive the application. At 1, Qt sees just the
  // program name and takes no options out of the game's arguments.
  int argumentsForQt = 1;  // The rest are the game's.
  QGuiApplication application(argumentsForQt, argv);
  GameWindow window(qEnvironmentVariable("TovekAppName", "Sample game"), arguments);
  window.show();
  return application.exec();
}
