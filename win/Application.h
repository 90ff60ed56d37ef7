#pragma once
// The Win32 application: the window classes, the main window and the message loop, which ends
// when the main window has closed.
#include <windows.h>

namespace korvanta {

// Registers the classes of the program's windows and loads the common controls (the up-down,
// visual styles). Once per program, before any window is made.
void InitApplication(HINSTANCE instance);

// Creates the main window, shows it as the starter asked (showCommand: SW_SHOWMINNOACTIVE
// minimised, SW_SHOWMAXIMIZED maximised, anything else normal) and runs the message loop until
// the window has closed. Returns the exit code, 0.
int RunApplication(int showCommand);

} // namespace korvanta
