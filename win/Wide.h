#pragma once
// UTF-8, the text of the shared code, to and from UTF-16, the text of the Win32 API.
#include <string>
#include <string_view>
#include <windows.h>

namespace korvanta {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// A window's text, the caption of a control or what an edit or combo box holds.
std::wstring WindowText(HWND window);

} // namespace korvanta
