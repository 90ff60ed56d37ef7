#pragma once
// UTF-8, the text of the shared code, to and from UTF-16, the text of the Win32 API (sys/), and
// the text of a window.
#include "WideText.h"

#include <string>
#include <windows.h>

namespace korvanta {

// A window's text, the caption of a control or what an edit or combo box holds.
std::wstring WindowText(HWND window);

} // namespace korvanta
