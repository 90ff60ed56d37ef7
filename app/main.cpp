// Korvanta's entry: the application, the main window, the event loop. The
// program ends when the main window has closed, with exit code 0.
#include "Application.h"
#include "DesktopIdentity.h"
#include "DesktopSession.h"
#include "Main.h"
#include "Translation.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  // Decided before the application object exists: that is where Qt picks its platform, and
  // without a desktop it would abort there.
  switch (korvanta::ChooseDesktop(korvanta::ProcessDesktopEnvironment())) {
  case korvanta::TDesktopChoice::NoDesktop:
    std::fprintf(stderr, "%s\n", korvanta::NoDesktopMessage);
    return 1;
  case korvanta::TDesktopChoice::UseX11: setenv("QT_QPA_PLATFORM", "xcb", 1); break;
  case korvanta::TDesktopChoice::UseWayland: setenv("QT_QPA_PLATFORM", "wayland", 1); break;
  case korvanta::TDesktopChoice::AsChosen: break;
  }
  korvanta::TApplication application(argc, argv);
  korvanta::UseLanguage(korvanta::UserLanguage());
  korvanta::SetDesktopIdentity();
  korvanta::TFmMain FmMain;
  FmMain.show();
  return application.exec();
}
