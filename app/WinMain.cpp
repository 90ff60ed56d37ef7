// Korvanta's entry on Windows: the user's language, the window classes, the main window shown as
// the starter asked, the message loop. The program ends when the main window has closed, with
// exit code 0.
#include "Application.h"
#include "ErrorBox.h"
#include "Texts.h"

#include <exception>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  korvanta::SetTextLanguage(korvanta::UserLanguage());
  try {
    korvanta::InitApplication(instance);
    return korvanta::RunApplication(showCommand);
  } catch (const std::exception& error) {
    // Only when the main window cannot be made at all.
    korvanta::ShowException(error);
    return 1;
  }
}
