#pragma once
// The main window's frame among the monitors, in screen coordinates as the store holds them.
// The rules (the fit into the work areas, workspace against screen coordinates) live in
// core/ScreenPlacement.h; here Windows' monitors meet them.
#include "ScreenPlacement.h"

#include <vector>
#include <windows.h>

namespace korvanta {

// The work area of every monitor (the screen less the task bar and docked tool bars).
std::vector<TRect> MonitorWorkAreas();

// The frame of a minimised or maximised window as it will be when restored, in screen
// coordinates: GetWindowPlacement counts from the work area's top-left.
RECT NormalFrameRect(HWND window);

} // namespace korvanta
