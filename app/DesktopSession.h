#pragma once
// Which windowing system the program asks Qt for. The window remembers its position, which
// only X11 lets a program set and read: under Wayland the compositor places every window. So
// where the user has not chosen a platform and an X server is there (also XWayland inside a
// Wayland session), the program takes X11, and Wayland only where it is all there is; where no
// desktop is there at all it says so in one line instead of letting the toolkit abort.
#include <string>

namespace korvanta {

struct TDesktopEnvironment {
  // The variables as the process found them; an empty text counts as unset.
  std::string QtPlatform;     // QT_QPA_PLATFORM
  std::string Display;        // DISPLAY
  std::string WaylandDisplay; // WAYLAND_DISPLAY
  // Qt's -platform option on the command line, which Qt prefers to QT_QPA_PLATFORM.
  std::string PlatformOption;
};

enum class TDesktopChoice {
  AsChosen,   // leave the choice to the user's setting, option or to Qt
  UseX11,     // run on the X server (QT_QPA_PLATFORM=xcb)
  UseWayland, // run on the Wayland compositor (QT_QPA_PLATFORM=wayland), the only desktop there
  NoDesktop,  // neither an X server nor a Wayland compositor: nothing to show a window on
};

TDesktopChoice ChooseDesktop(const TDesktopEnvironment& environment);

// The environment of the running process; the platform option is the command line's.
TDesktopEnvironment ProcessDesktopEnvironment();

// The line that explains why the program does not start without a desktop.
extern const char* const NoDesktopMessage;

} // namespace korvanta
