// The start-up benchmark's yardstick on Windows: a bare Win32 window with the main window's title
// and client size, nothing else; with --label, one static text in the dialog font as well.
#include <windows.h>

#include <cwchar>

namespace {

LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The posted WM_QUIT makes GetMessageW return 0, which ends the loop in wWinMain.
  if (message == WM_DESTROY) {
    ::PostQuitMessage(0);
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int showCommand) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WndProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  // A class background may be a system colour index plus one in place of a brush; the one added
  // keeps index 0 apart from a null brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"BareWindow";
  ::RegisterClassExW(&windowClass);
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  // Starts as the client area. AdjustWindowRectEx grows it outwards, so left and top turn negative
  // and the outer size has to be taken as differences.
  RECT frame{0, 0, 328, 279};
  ::AdjustWindowRectEx(&frame, style, FALSE, 0);
  HWND window = ::CreateWindowExW(0, L"BareWindow", L"Korvanta", style, CW_USEDEFAULT,
                                  CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                  nullptr, nullptr, instance, nullptr);
  // A substring search, so the option counts anywhere in the command line.
  if (std::wcsstr(commandLine, L"--label") != nullptr) {
    HWND label =
        ::CreateWindowExW(0, L"Static", L"Gewenste grootte RAR bestanden:", WS_CHILD | WS_VISIBLE,
                          19, 32, 166, 13, window, nullptr, instance, nullptr);
    ::SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)),
                   FALSE);
  }
  ::ShowWindow(window, showCommand);
  MSG message;
  // GetMessageW returns -1 on an error, which a plain test for non-zero would take as a message.
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
