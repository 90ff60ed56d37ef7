// The start-up benchmark's yardsticks on Windows, all with the main window's title:
//   bare_window.exe          a bare Win32 window of the main window's client size, nothing else
//   bare_window.exe --label  the same with one static text in the dialog font
//   bare_window.exe --form   the main window's dialog template (win/Korvanta.rc) made by the
//                            plainest dialog program: the template's own class, the texts in the
//                            user's language from the template's string table, the lists and
//                            starting values filled in; nothing else (no settings, icons, fonts
//                            of its own, accessible objects, DPI or frame handling, COM)
#include "Resource.h"

#include <windows.h>

#include <commctrl.h>

#include <cwchar>

namespace {

LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    ::PostQuitMessage(0);
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  switch (message) {
  case WM_INITDIALOG: return TRUE;
  case WM_CLOSE: ::DestroyWindow(dialog); return TRUE;
  case WM_DESTROY: ::PostQuitMessage(0); return TRUE;
  default: return FALSE;
  }
}

// The string of the table in the given language, empty where it has none.
const WCHAR* TableString(HINSTANCE instance, UINT id, LANGID language, int& length) {
  length = 0;
  HRSRC block = ::FindResourceExW(instance, RT_STRING, MAKEINTRESOURCEW(id / 16 + 1), language);
  const auto* at =
      block ? static_cast<const WCHAR*>(::LockResource(::LoadResource(instance, block))) : nullptr;
  if (at == nullptr)
    return nullptr;
  for (UINT skip = id % 16; skip > 0; --skip)
    at += 1 + *at;
  length = *at;
  return at + 1;
}

void SetTableText(HINSTANCE instance, HWND window, UINT id, LANGID language) {
  int length = 0;
  const WCHAR* text = TableString(instance, id, language, length);
  if (length == 0)
    return;
  WCHAR buffer[256];
  const int n = length < 255 ? length : 255;
  std::wmemcpy(buffer, text, static_cast<size_t>(n));
  buffer[n] = L'\0';
  ::SetWindowTextW(window, buffer);
}

void AddItems(HWND combo, const WCHAR* const* items, int count, int selected) {
  for (int i = 0; i < count; ++i)
    ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items[i]));
  ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

HWND MakeForm(HINSTANCE instance) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
  ::InitCommonControlsEx(&controls);
  // The template names its window class: a dialog's own, under that name.
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  ::GetClassInfoExW(nullptr, MAKEINTRESOURCEW(0x8002), &windowClass);
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"" KORVANTA_MAIN_CLASS;
  ::RegisterClassExW(&windowClass);
  HWND dialog = ::CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_MAIN), nullptr, DialogProc, 0);
  if (PRIMARYLANGID(::GetUserDefaultUILanguage()) != LANG_DUTCH) {
    const LANGID english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    SetTableText(instance, dialog, IDD_MAIN, english);
    for (HWND control = ::GetWindow(dialog, GW_CHILD); control != nullptr;
         control = ::GetWindow(control, GW_HWNDNEXT))
      SetTableText(instance, control, static_cast<UINT>(::GetDlgCtrlID(control)), english);
  }
  static const WCHAR* const sizes[] = {L"5",  L"10", L"15", L"20", L"25",
                                       L"30", L"35", L"40", L"45", L"50"};
  static const WCHAR* const lines[] = {L"3000", L"4000", L"5000"};
  static const WCHAR* const units[] = {L"Bytes", L"KB", L"MB"};
  AddItems(::GetDlgItem(dialog, IDC_CBGEWENSTERAR), sizes, 10, 2);
  AddItems(::GetDlgItem(dialog, IDC_CBYENCLINES), lines, 3, 0);
  AddItems(::GetDlgItem(dialog, IDC_CBFILESIZETYPE), units, 3, 2);
  HWND upDown = ::GetDlgItem(dialog, IDC_UDLINES);
  ::SendMessageW(upDown, UDM_SETBUDDY,
                 reinterpret_cast<WPARAM>(::GetDlgItem(dialog, IDC_CBYENCLINES)), 0);
  ::SendMessageW(upDown, UDM_SETRANGE32, 1, 10000);
  ::SendMessageW(upDown, UDM_SETPOS32, 0, 3000);
  return dialog;
}

HWND MakeBareWindow(HINSTANCE instance, bool label) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WndProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"BareWindow";
  ::RegisterClassExW(&windowClass);
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  RECT frame{0, 0, 328, 279};
  ::AdjustWindowRectEx(&frame, style, FALSE, 0);
  HWND window = ::CreateWindowExW(0, L"BareWindow", L"Korvanta", style, CW_USEDEFAULT,
                                  CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                  nullptr, nullptr, instance, nullptr);
  if (label) {
    HWND text =
        ::CreateWindowExW(0, L"Static", L"Gewenste grootte RAR bestanden:", WS_CHILD | WS_VISIBLE,
                          19, 32, 166, 13, window, nullptr, instance, nullptr);
    ::SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)),
                   FALSE);
  }
  return window;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int showCommand) {
  HWND window = std::wcsstr(commandLine, L"--form") != nullptr
                    ? MakeForm(instance)
                    : MakeBareWindow(instance, std::wcsstr(commandLine, L"--label") != nullptr);
  ::ShowWindow(window, showCommand);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (::IsDialogMessageW(window, &message))
      continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
