// Korvanta's entry: the application, the main window, the event loop. The
// program ends when the main window has closed, or the session with it, with exit code 0.
#include "Application.h"
#include "CalcErrors.h"
#include "CommandLine.h"
#include "DesktopIdentity.h"
#include "DesktopSession.h"
#include "Main.h"
#include "TerminationSignal.h"
#include "Texts.h"
#include "Translation.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  // Answered on the terminal before a windowing system is chosen, so also without a desktop;
  // the version first when both are asked for, as Qt programs do.
  const korvanta::TCommandLine commandLine =
      korvanta::ReadCommandLine(korvanta::ArgumentList(argc, argv));
  if (commandLine.Version || commandLine.Help) {
    korvanta::SetTextLanguage(korvanta::UserLanguage());
    const std::string text = commandLine.Version ? std::string("korvanta " KORVANTA_VERSION "\n")
                                                 : korvanta::Text(korvanta::TTextId::WindowUsage);
    // A full disk or a closed pipe is said, as korvanta-calc says it, not taken for success.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
      std::fprintf(stderr, "korvanta: %s\n",
                   korvanta::Substitute(korvanta::Text(korvanta::TTextId::CalcWriteFailed),
                                        {korvanta::SystemErrorText(errno)})
                       .c_str());
      return 2;
    }
    return 0;
  }
  // Decided before the application object exists: that is where Qt picks its platform, and
  // without a desktop it would abort there.
  korvanta::TDesktopEnvironment environment = korvanta::ProcessDesktopEnvironment();
  environment.PlatformOption = commandLine.Platform.toStdString();
  switch (korvanta::ChooseDesktop(environment)) {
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
  // Logging out or shutting down: the inputs are saved as a close saves them, and the program
  // ends as after a close.
  korvanta::OnTerminationSignal(&FmMain, [&FmMain] {
    FmMain.SessionEnd();
    QCoreApplication::exit(0);
  });
  return application.exec();
}
