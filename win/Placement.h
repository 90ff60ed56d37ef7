#pragma once
// The main window's frame among the monitors, in screen coordinates as the store holds them.
// The rule (the fit into the work areas) lives in core/ScreenPlacement.h; here Windows' monitors
// meet it.
#include "ScreenPlacement.h"

#include <optional>
#include <vector>
#include <windows.h>

namespace korvanta {

// The work area of every monitor (the screen less the task bar and docked tool bars) and the
// primary monitor's width and height (what SM_CXSCREEN and SM_CYSCREEN give), from one pass over
// the monitors: under Wine each question about them is three round trips to the server.
struct TMonitors {
  std::vector<TRect> WorkAreas;
  std::optional<TRect> Primary;
};
TMonitors Monitors();

// The frame of a window that is neither minimised nor maximised, in screen coordinates; nothing
// otherwise. The window keeps the last one it had, for its close while minimised or maximised:
// GetWindowPlacement's rcNormalPosition is in workspace coordinates on Windows, which differ from
// screen coordinates by a task bar at the top or the left, and in screen coordinates under Wine.
std::optional<RECT> NormalFrameRect(HWND window);

} // namespace korvanta
