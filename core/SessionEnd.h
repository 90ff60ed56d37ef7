#pragma once
// The main window when the desktop session ends with it open: logging out, shutting down, or
// the service manager stopping the program (SIGTERM on Linux, WM_ENDSESSION on Windows). The
// inputs are saved as a close saves them, once, and the program ends whether the save worked
// or not: nobody is there any more to answer an error box.
#include <functional>
#include <optional>
#include <string>

namespace korvanta {

// Runs the window's close handler unless the window has closed already (`closed`), and marks it
// closed either way, so that a second session end, or a command still on its way, finds nothing
// to do. What the handler raises is caught: its message comes back for the front-end to report
// where it can; nothing comes back when the save went through or was not needed.
std::optional<std::string> CloseAtSessionEnd(bool& closed, const std::function<void()>& formClose);

} // namespace korvanta
