/*
 * Walks the monitors through a callback that fills the caller's vector, and reads a window's frame
 * only while it is in its normal state.
 */
#include "Placement.h"

namespace korvanta {

namespace {

TRect Rect(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM areas) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (::GetMonitorInfoW(monitor, &info))
    reinterpret_cast<std::vector<TRect>*>(areas)->push_back(Rect(info.rcWork));
  // TRUE keeps the enumeration going, so a monitor whose query fails is merely left out.
  return TRUE;
}

} // namespace

std::vector<TRect> MonitorWorkAreas() {
  std::vector<TRect> areas;
  ::EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

std::optional<RECT> NormalFrameRect(HWND window) {
  if (::IsIconic(window) || ::IsZoomed(window))
    return std::nullopt;
  RECT frame;
  ::GetWindowRect(window, &frame);
  return frame;
}

} // namespace korvanta
