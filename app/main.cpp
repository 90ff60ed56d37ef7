// Korvanta's entry: the application with its title, the main window, the event loop. The
// program ends when the main window has closed, with exit code 0.
#include "Application.h"
#include "DesktopIdentity.h"
#include "Main.h"

int main(int argc, char** argv) {
  korvanta::TApplication application(argc, argv);
  application.SetTitle(QStringLiteral("Korvanta"));
  korvanta::SetDesktopIdentity();
  korvanta::TFmMain FmMain;
  FmMain.show();
  return application.exec();
}
