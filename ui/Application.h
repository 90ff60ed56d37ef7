#pragma once
// The application object: Qt's QApplication with the program's font and the last line of
// defence for errors, so that no exception ever unwinds through Qt's event loop.
#include <QApplication>

namespace korvanta {

class TApplication : public QApplication {
  Q_OBJECT

public:
  TApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace korvanta
