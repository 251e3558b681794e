// message-box TITLE TEXT BUTTON...
//
// Exits with the index of the button that was pressed; closing the box counts as the first.

#include <cstdlib>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

int main(int argc, char** argv) {
  enum Argument { kTitle = 1, kText, kFirstButton };
  if (argc <= kFirstButton) return EXIT_FAILURE;

  int argumentsForQt = 1;
  QApplication application(argumentsForQt, argv);
  QMessageBox box(QMessageBox::Critical, argv[kTitle], argv[kText]);
  box.setTextFormat(Qt::PlainText);
  QList<QAbstractButton*> buttons;
  for (int index = kFirstButton; index < argc; ++index)
    buttons << box.addButton(argv[index], QMessageBox::AcceptRole);
  box.setEscapeButton(buttons.first());
  box.exec();
  return static_cast<int>(qMax(buttons.indexOf(box.clickedButton()), 0));
}
