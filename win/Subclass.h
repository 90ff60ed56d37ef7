#pragma once
// Subclassing a control with procedures of the program's own, their data kept in this process.
// comctl32's SetWindowSubclass keeps its data in a window property, which each message to the
// control then reads again; under Wine every such read is a round trip to the server (some 360
// of them before the main window was first on the screen).
#include <windows.h>

namespace korvanta {

// Answers a message, or passes it on with CallNextProc.
using TSubclassProc = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                  void* data);

// Puts proc in front of the window's procedure and of the procedures put there before. Each
// gets WM_NCDESTROY, the window's last message, and is gone after it: data is freed there.
// False when the window's procedure cannot be replaced.
bool Subclass(HWND window, TSubclassProc proc, void* data);

// From within a TSubclassProc: the message to the next procedure, in the end the window's own.
LRESULT CallNextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace korvanta
