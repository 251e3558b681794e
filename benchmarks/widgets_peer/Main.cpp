// The library window as a skilled Qt developer would write it with widgets: a dark frameless window
// with sections of games, each with its icon, a button and a tray icon. The yardstick for the
// client's start and memory with as many games.
//
// widgets_peer NAMES ICON: NAMES has a game's name on each line, in UTF-8; ICON is an image file.

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QSystemTrayIcon>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr QSize kSize(800, 600);

void MakeDark(QApplication& application) {
  application.setStyle(QStyleFactory::create("Fusion"));
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x2b, 0x2e, 0x33));
  dark.setColor(QPalette::Base, QColor(0x22, 0x24, 0x28));
  dark.setColor(QPalette::AlternateBase, QColor(0x2b, 0x2e, 0x33));
  dark.setColor(QPalette::Button, QColor(0x3a, 0x3e, 0x45));
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    dark.setColor(role, QColor(0xd8, 0xd8, 0xd8));
  dark.setColor(QPalette::Highlight, QColor(0x5a, 0x6e, 0x8c));
  application.setPalette(dark);
}

// Half of them are installed, as a library of one's own often is.
void AddGames(QTreeWidget& list, const QString& namesFile, const QIcon& icon) {
  QFile file(namesFile);
  if (!file.open(QIODevice::ReadOnly)) qFatal("Cannot read %s", qPrintable(namesFile));
  const QList<QByteArray> lines = file.readAll().split('\n');
  QTreeWidgetItem* sections[] = {new QTreeWidgetItem(QStringList("Installed")),
                                 new QTreeWidgetItem(QStringList("Not installed"))};
  QList<QTreeWidgetItem*> games[2];
  int index = 0;
  for (const QByteArray& line : lines) {
    if (line.isEmpty()) continue;
    auto* game = new QTreeWidgetItem(QStringList(QString::fromUtf8(line)));
    game->setIcon(0, icon);
    games[index++ % 2].append(game);
  }
  for (int section = 0; section < 2; ++section) {
    QFont bold = list.font();
    bold.setBold(true);
    sections[section]->setFont(0, bold);
    sections[section]->setFlags(Qt::ItemIsEnabled);
    sections[section]->addChildren(games[section]);
    sections[section]->sortChildren(0, Qt::AscendingOrder);
  }
  list.addTopLevelItems({sections[0], sections[1]});
  list.expandAll();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 3) qFatal("usage: widgets_peer NAMES ICON");
  MakeDark(application);
  QFont font("Inter");  // The scheme's "Default".
  font.setPixelSize(13);
  QApplication::setFont(font);
  const QIcon icon(QString::fromUtf8(argv[2]));

  QWidget window;
  window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  window.setWindowTitle("Widgets peer");
  auto* title = new QLabel("Games");
  QFont large = font;
  large.setPixelSize(20);
  title->setFont(large);
  auto* list = new QTreeWidget;
  list->setHeaderHidden(true);
  list->setIconSize(QSize(16, 16));
  list->setUniformRowHeights(true);
  AddGames(*list, QString::fromUtf8(argv[1]), icon);
  auto* play = new QPushButton("Play");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(play);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(title);
  layout->addWidget(list);
  layout->addLayout(buttons);

  QSystemTrayIcon tray(icon);
  tray.setToolTip("Widgets peer");
  tray.show();

  QRect bounds(QPoint(), kSize);
  bounds.moveCenter(window.screen()->geometry().center());
  window.setGeometry(bounds);
  window.show();
  return QApplication::exec();
}
