// The yardstick for korvanta's start-up: the plainest Qt Widgets window of the same size and
// title, with nothing in it.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Korvanta"));
  window.setFixedSize(328, 279);
  window.show();
  return QApplication::exec();
}
