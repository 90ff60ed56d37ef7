#pragma once
// The application object: Qt's QApplication with the program's font and the last line of
// defence for errors, so that no exception ever unwinds through Qt's event loop.
#include <QApplication>

namespace korvanta {

class TApplication : public QApplication {
  Q_OBJECT

public:
  TApplication(int& argc, char** argv);

  // The title captions the main window's entry in the window list and the error box. It is
  // kept here rather than as Qt's application display name, which the X11 and Wayland
  // platforms would append to every other window's title ("Info — Korvanta").
  void SetTitle(const QString& title);
  static QString Title();

  bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace korvanta
