#pragma once
// What the windows need of the desktop: the clipboard, the shell that opens addresses, the beep.
#include <functional>
#include <string>
#include <windows.h>

namespace korvanta {

// Replaces the clipboard's contents with the text. Raises Exception "Cannot open clipboard" when
// another program holds it, and then changes nothing.
void SetClipboardText(HWND owner, const std::string& text);

// Asks the shell to open the address with the program registered for it; the address goes as it
// is, never inside a command line. Whether that works is not reported.
void OpenUrl(HWND owner, const std::string& address, const std::wstring& directory);

// What OpenUrl calls: the shell; tests put a recorder in its place.
extern std::function<void(HWND owner, const std::string& address, const std::wstring& directory)>
    UrlOpener;

// The system's default alert sound.
void Beep();

} // namespace korvanta
