#pragma once
// The command line, read with Qt's command-line parser before the application object exists:
// --help and --version are answered on the terminal without a window, so also where there is no
// desktop, and a platform chosen with Qt's -platform option is the user's choice of windowing
// system. Qt's own options stay in the arguments for QApplication, which takes them out; what
// nobody knows is left alone, as the program always has.
#include <QString>
#include <QStringList>

namespace korvanta {

struct TCommandLine {
  bool Help = false;
  bool Version = false;
  QString Platform; // the value of -platform; empty when not given
};

TCommandLine ReadCommandLine(const QStringList& arguments);

// The arguments as main() has them, the program's name first.
QStringList ArgumentList(int argc, char** argv);

} // namespace korvanta
