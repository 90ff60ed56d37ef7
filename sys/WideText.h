#pragma once
// UTF-8, the text of the shared code, to and from UTF-16, the text of the Win32 API. Windows only.
#include <string>
#include <string_view>

namespace korvanta {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

} // namespace korvanta
