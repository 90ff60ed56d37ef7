#include "Placement.h"

namespace korvanta {

namespace {

TRect Rect(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM monitors) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (::GetMonitorInfoW(monitor, &info)) {
    auto* found = reinterpret_cast<TMonitors*>(monitors);
    found->WorkAreas.push_back(Rect(info.rcWork));
    if ((info.dwFlags & MONITORINFOF_PRIMARY) != 0)
      found->Primary = Rect(info.rcMonitor);
  }
  return TRUE;
}

} // namespace

TMonitors Monitors() {
  TMonitors monitors;
  ::EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

std::optional<RECT> NormalFrameRect(HWND window) {
  if (::IsIconic(window) || ::IsZoomed(window))
    return std::nullopt;
  RECT frame;
  ::GetWindowRect(window, &frame);
  return frame;
}

} // namespace korvanta
