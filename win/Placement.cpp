#include "Placement.h"

namespace korvanta {

namespace {

TRect Rect(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM areas) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (::GetMonitorInfoW(monitor, &info))
    reinterpret_cast<std::vector<TRect>*>(areas)->push_back(Rect(info.rcWork));
  return TRUE;
}

} // namespace

std::vector<TRect> MonitorWorkAreas() {
  std::vector<TRect> areas;
  ::EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

RECT NormalFrameRect(HWND window) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  ::GetWindowPlacement(window, &placement);
  RECT frame = placement.rcNormalPosition;
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!::GetMonitorInfoW(::MonitorFromRect(&frame, MONITOR_DEFAULTTOPRIMARY), &info))
    return frame;
  const TPoint topLeft =
      WorkspaceToScreen({frame.left, frame.top}, Rect(info.rcWork), Rect(info.rcMonitor));
  ::OffsetRect(&frame, topLeft.X - frame.left, topLeft.Y - frame.top);
  return frame;
}

} // namespace korvanta
