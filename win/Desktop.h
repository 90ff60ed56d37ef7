#pragma once
// What the windows need of the desktop: the clipboard, the shell that opens addresses, the beep.
#include <functional>
#include <string>
#include <vector>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace korvanta {

// Replaces the clipboard's contents with the text. Raises Exception "Cannot open clipboard" when
// another program holds it, and then changes nothing.
void SetClipboardText(HWND owner, const std::string& text);

// Asks the shell to open the address with the program registered for it; the address goes as it
// is, never inside a command line. Whether that works is not reported. The calling thread is in
// a COM apartment first, as the shell's handlers may need.
void OpenUrl(HWND owner, const std::string& address, const std::wstring& directory);

// Puts the calling thread into a single-threaded COM apartment, once, for the rest of its life:
// what the shell's handlers and the screen readers' objects need of the GUI thread. COM is
// loaded only when first needed; false when it cannot be loaded or the thread has another model.
bool EnterComApartment();

// What OpenUrl calls: the shell; tests put a recorder in its place.
extern std::function<void(HWND owner, const std::string& address, const std::wstring& directory)>
    UrlOpener;

// Lets files and folders be dropped on the window (WM_DROPFILES), as DragAcceptFiles does,
// without loading the shell at start-up.
void AcceptDroppedFiles(HWND window);

// The paths of a drop (WM_DROPFILES's handle), in UTF-8, and the drop freed.
std::vector<std::string> DroppedFiles(HDROP drop);

// The system's default alert sound.
void Beep();

} // namespace korvanta
