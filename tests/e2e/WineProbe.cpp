// What the Wine driver of the end-to-end test (driver-wine.sh) asks Windows itself, as another
// program in the same Wine prefix:
//
//   e2e-wine-probe frame TITLE CLIENT_X CLIENT_Y
//     prints "left top width height", the window rectangle of the visible top-level window
//     titled TITLE whose client area starts at the screen point CLIENT_X, CLIENT_Y (where the X
//     server shows it). Under a window manager Wine lets the manager draw the frame, so the frame
//     on the X screen is not the rectangle that the program centres and stores as its position.
//   e2e-wine-probe text TITLE ID
//     prints the text of the control ID of the visible top-level window titled TITLE, as UTF-8,
//     its line breaks as spaces: what the user reads in a dialog's result field.
//   e2e-wine-probe clipboard
//     prints the Windows clipboard's text. Wine takes in what an X program puts on the X
//     clipboard while holding the Windows clipboard open; once the text is there, it is done,
//     and a program that opens the clipboard next finds it free.
// Exit status 1 when there is no such window or no text.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <windows.h>

namespace {

struct TSearch {
  std::wstring Title;
  POINT Client;
  RECT Frame{};
  HWND Window = nullptr;
  bool Found = false;
};

BOOL CALLBACK Visit(HWND window, LPARAM param) {
  auto& search = *reinterpret_cast<TSearch*>(param);
  if (!::IsWindowVisible(window))
    return TRUE;
  wchar_t title[256] = L"";
  ::GetWindowTextW(window, title, 256);
  POINT origin{0, 0};
  ::ClientToScreen(window, &origin);
  if (search.Title != title || origin.x != search.Client.x || origin.y != search.Client.y)
    return TRUE;
  ::GetWindowRect(window, &search.Frame);
  search.Found = true;
  return FALSE;
}

int PrintFrame(const char* title, const char* clientX, const char* clientY) {
  TSearch search;
  // The titles looked for are ASCII.
  for (const char* c = title; *c != '\0'; ++c)
    search.Title += static_cast<wchar_t>(static_cast<unsigned char>(*c));
  search.Client = {std::atoi(clientX), std::atoi(clientY)};
  ::EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
  if (!search.Found)
    return 1;
  const RECT& f = search.Frame;
  std::printf("%ld %ld %ld %ld\n", f.left, f.top, f.right - f.left, f.bottom - f.top);
  return 0;
}

BOOL CALLBACK VisitTitled(HWND window, LPARAM param) {
  auto& search = *reinterpret_cast<TSearch*>(param);
  wchar_t title[256] = L"";
  ::GetWindowTextW(window, title, 256);
  if (!::IsWindowVisible(window) || search.Title != title)
    return TRUE;
  search.Window = window;
  search.Found = true;
  return FALSE;
}

void PrintUtf8(const std::wstring& text) {
  const int size =
      ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), size, nullptr, nullptr);
  std::printf("%s\n", utf8.c_str());
}

int PrintControlText(const char* title, const char* id) {
  TSearch search;
  for (const char* c = title; *c != '\0'; ++c)
    search.Title += static_cast<wchar_t>(static_cast<unsigned char>(*c));
  ::EnumWindows(VisitTitled, reinterpret_cast<LPARAM>(&search));
  HWND control = search.Found ? ::GetDlgItem(search.Window, std::atoi(id)) : nullptr;
  if (control == nullptr)
    return 1;
  // WM_GETTEXT, which Windows carries to the program's own thread.
  const auto length = ::SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  ::SendMessageW(control, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                 reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  for (wchar_t& c : text)
    if (c == L'\r' || c == L'\n')
      c = L' ';
  PrintUtf8(text);
  return 0;
}

// The text as UTF-8; the markers and numbers looked for are ASCII.
int PrintClipboard() {
  if (!::OpenClipboard(nullptr))
    return 1;
  int status = 1;
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* text = static_cast<const wchar_t*>(::GlobalLock(data))) {
      char utf8[1024] = "";
      ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
      std::printf("%s\n", utf8);
      ::GlobalUnlock(data);
      status = 0;
    }
  }
  ::CloseClipboard();
  return status;
}

} // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "frame" && argc == 5)
    return PrintFrame(argv[2], argv[3], argv[4]);
  if (command == "text" && argc == 4)
    return PrintControlText(argv[2], argv[3]);
  if (command == "clipboard" && argc == 2)
    return PrintClipboard();
  std::fputs("usage: e2e-wine-probe frame TITLE CLIENT_X CLIENT_Y | text TITLE ID | clipboard\n",
             stderr);
  return 2;
}
