// The start-up benchmark's yardsticks on Windows, all with the main window's title:
//   bare_window.exe          a bare Win32 window of the main window's client size, nothing else
//   bare_window.exe --label  the same with one static text in the dialog font
//   bare_window.exe --form   the main window's dialog template (win/Korvanta.rc) made by the
//                            plainest dialog program: the template's own class, the texts of the
//                            user's language as the build took them from the catalogue, the
//                            copy glyph, the lists and starting values filled in; nothing else
//                            (no settings, window icons, fonts of its own, accessible objects,
//                            tooltips, DPI or frame handling, COM)
#include "Resource.h"
#include "TextIds.h"

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <cwchar>
#include <string_view>
#include <utility>

// Every text of every language, compiled in as the core has them; nothing of the core's code.
namespace korvanta {
namespace {
#include "TextCatalogue.inc"
} // namespace
} // namespace korvanta

namespace {

using korvanta::TTextId;

LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The posted WM_QUIT makes GetMessageW return 0, which ends the loop in wWinMain.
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

// The catalogue's language for the user's UI language as korvanta.exe chooses it: the
// program's own (Dutch, the first) where the user names none, English where the catalogue lacks
// the one named.
std::size_t LanguageIndex() {
  const LANGID language = ::GetUserDefaultUILanguage();
  if (PRIMARYLANGID(language) == LANG_NEUTRAL || PRIMARYLANGID(language) == LANG_INVARIANT)
    return 0;
  char code[16] = {};
  ::GetLocaleInfoA(MAKELCID(language, SORT_DEFAULT), LOCALE_SISO639LANGNAME, code, sizeof code);
  std::size_t english = 0;
  for (std::size_t index = 0; index < korvanta::Codes.size(); ++index) {
    if (korvanta::Codes[index] == code)
      return index;
    if (korvanta::Codes[index] == "en")
      english = index;
  }
  return english;
}

void SetCatalogueText(HWND control, TTextId id, std::size_t language) {
  const std::string_view text = korvanta::Texts[language][static_cast<std::size_t>(id)];
  WCHAR buffer[256];
  const int n =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), buffer, 255);
  buffer[n > 0 ? n : 0] = L'\0';
  if (n > 0)
    ::SetWindowTextW(control, buffer);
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
  static constexpr std::pair<int, TTextId> texts[] = {
      {IDC_LABEL1, TTextId::MainDesiredSize},  {IDC_LABEL2, TTextId::MainLines},
      {ID_ASTARTCALC, TTextId::MainCalculate}, {IDC_GROUPBOX2, TTextId::MainResults},
      {IDC_LABEL3, TTextId::MainRarSize},      {IDC_LABEL4, TTextId::MainBlockSize},
      {IDC_LABEL5, TTextId::MainBlockCount},   {ID_ASHOWFORMINFO, TTextId::MainInfo},
      {ID_ASHOWHELP, TTextId::MainHelp},       {ID_ASHOWFORMPOST, TTextId::MainPost},
      {ID_ACLOSEFORMMAIN, TTextId::MainClose}};
  const std::size_t language = LanguageIndex();
  for (const auto& [id, text] : texts)
    SetCatalogueText(::GetDlgItem(dialog, id), text, language);
  // The copy glyph, magenta transparent, as the two statics' icon.
  HIMAGELIST glyphs = ImageList_LoadImageW(instance, MAKEINTRESOURCEW(IDB_COPY), 16, 0,
                                           RGB(255, 0, 255), IMAGE_BITMAP, LR_CREATEDIBSECTION);
  HICON glyph = ImageList_GetIcon(glyphs, 0, ILD_NORMAL);
  for (int id : {IDC_BNCOPYRARFILESIZE, IDC_BNCOPYPARBLOCKSIZE})
    ::SendMessageW(::GetDlgItem(dialog, id), STM_SETICON, reinterpret_cast<WPARAM>(glyph), 0);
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
