#include "DialogWindow.h"

#include "Wide.h"

namespace korvanta {

void SetText(HWND window, const std::string& text) { ::SetWindowTextW(window, Wide(text).c_str()); }

void RegisterDialogClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure,
                         HICON icon, HICON smallIcon) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.cbWndExtra = DLGWINDOWEXTRA;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon;
  windowClass.hIconSm = smallIcon;
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className;
  ::RegisterClassExW(&windowClass);
}

INT_PTR CALLBACK NoDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

} // namespace korvanta
