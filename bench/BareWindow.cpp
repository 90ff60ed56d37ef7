// The yardstick for korvanta's start-up: the plainest Qt Widgets window of the same size and
// title, with nothing in it. With --label it shows one line of text, which is what any window
// with text pays on top for fonts and text layout.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Korvanta"));
  window.setFixedSize(328, 279);
  if (QApplication::arguments().contains(QStringLiteral("--label")))
    (new QLabel(QStringLiteral("Gewenste grootte RAR bestanden:"), &window))->move(19, 32);
  window.show();
  return QApplication::exec();
}
