/*
 * Reads the desktop variables of the process and picks a windowing system from them by testing the
 * fields in a fixed order. The caller adds the platform option in between.
 */
#include "DesktopSession.h"

#include <cstdlib>

namespace korvanta {

TDesktopChoice ChooseDesktop(const TDesktopEnvironment& environment) {
  // Tested first, so QT_QPA_PLATFORM=offscreen starts even where no display is set.
  if (!environment.QtPlatform.empty() || !environment.PlatformOption.empty())
    return TDesktopChoice::AsChosen;
  if (!environment.Display.empty())
    return TDesktopChoice::UseX11;
  if (!environment.WaylandDisplay.empty())
    return TDesktopChoice::UseWayland;
  return TDesktopChoice::NoDesktop;
}

namespace {
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  // A std::string must not be built from a null pointer.
  return value != nullptr ? value : "";
}
} // namespace

TDesktopEnvironment ProcessDesktopEnvironment() {
  return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"), ""};
}

const char* const NoDesktopMessage =
    "korvanta: Korvanta needs a desktop session (X11 or Wayland) and none was found; "
    "without one, try the command-line calculator, e.g. korvanta-calc 15 MB 3000";

} // namespace korvanta
