#include "FInfo.h"

#include "DialogUnits.h"
#include "InfoTexts.h"
#include "Resource.h"
#include "Translation.h"
#include "SysStuff.h"
#include "UrlLabel.h"
#include "Wide.h"

#include <windowsx.h>

namespace korvanta {

namespace {

constexpr COLORREF Navy = RGB(0, 0, 128);

} // namespace

TFmInfo::~TFmInfo() {
  ::DeleteObject(FTitleFont);
  ::DeleteObject(FBoldFont);
  ::DeleteObject(FLinkFont);
}

void TFmInfo::RegisterWindowClass(HINSTANCE instance) {
  RegisterDialogClass(instance, L"" KORVANTA_INFO_CLASS, WndProc);
}

void TFmInfo::ShowFormInfo(HWND owner, UINT dpi) {
  TFmInfo dialog;
  dialog.FOwnerDpi = dpi;
  // The modal result is not used; the dialog is destroyed when this returns, on every path.
  dialog.RunModal(IDD_INFO, owner);
}

LRESULT TFmInfo::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = FHandle;
  switch (message) {
    HANDLE_MSG(hwnd, WM_INITDIALOG, [this](auto... args) { return OnInitDialog(args...); });
    HANDLE_MSG(hwnd, WM_COMMAND, [this](auto... args) { OnCommand(args...); });
    HANDLE_MSG(hwnd, WM_CTLCOLORSTATIC, [this](auto... args) { return OnCtlColorStatic(args...); });
  default: return ::DefDlgProcW(hwnd, message, wParam, lParam);
  }
}

BOOL TFmInfo::OnInitDialog(HWND, HWND, LPARAM) {
  TranslateDialog(FHandle);
  SetFonts();
  const TLink email = MakerEmailLink();
  AttachUrlLabel(Item(IDC_URLLABEL2), FLinkFont, email.URL, email.Caption);
  const TLink web = MakerWebLink();
  AttachUrlLabel(Item(IDC_URLLABEL1), FLinkFont, web.URL, web.Caption);
  // An error here goes to the error box, and the dialog opens with the labels as far as they
  // were completed.
  Guarded([this] { FormCreate(); });
  // Made at another DPI than its owner's (the dialog manager takes the DPI of the monitor the
  // template's position lies on): the size of the template at the owner's DPI, around the place
  // where it was centred.
  if (FOwnerDpi != 0 && FOwnerDpi != FDpi)
    Guarded([this] { ChangeDpi(FOwnerDpi, nullptr); });
  return TRUE; // the focus to the first control that takes it: OK
}

void TFmInfo::FormCreate() {
  const std::string exeName = ExeName();
  HWND title = Item(IDC_LTITLE);
  SetText(title, InfoTitle(Utf8(WindowText(title)), exeName));
  HWND version = Item(IDC_LVERSION);
  SetText(version, InfoVersionLine(Utf8(WindowText(version)), exeName));
}

// The title in 14 points bold, the producer in the dialog's font made bold; both follow the
// DPI the dialog is laid out for, as the template does.
void TFmInfo::SetFonts() {
  FLinkFont = CreateUrlLabelFont(DialogFont());
  LOGFONTW font{};
  ::GetObjectW(DialogFont(), sizeof font, &font);
  font.lfWeight = FW_BOLD;
  FBoldFont = ::CreateFontIndirectW(&font);
  SetWindowFont(Item(IDC_LPRODUCENT), FBoldFont, FALSE);
  font.lfHeight = FontHeightForDpi(14, static_cast<std::int32_t>(FDpi));
  FTitleFont = ::CreateFontIndirectW(&font);
  SetWindowFont(Item(IDC_LTITLE), FTitleFont, FALSE);
}

// The links take their new font and fit their captions again; the old fonts go once no control
// has them.
void TFmInfo::DpiChanged() {
  HFONT previous[] = {FTitleFont, FBoldFont, FLinkFont};
  SetFonts();
  for (int id : {IDC_URLLABEL1, IDC_URLLABEL2})
    SetWindowFont(Item(id), FLinkFont, TRUE);
  for (HFONT font : previous)
    ::DeleteObject(font);
}

void TFmInfo::OnCommand(HWND, int id, HWND, UINT) {
  // OK is the default and the cancel button: Enter, Esc, a click on OK and the close box.
  if (id == IDOK || id == IDCANCEL)
    ::EndDialog(FHandle, id);
}

HBRUSH TFmInfo::OnCtlColorStatic(HWND, HDC dc, HWND control, int) {
  if (SetUrlLabelColors(control, dc))
    return ::GetSysColorBrush(COLOR_BTNFACE);
  if (::GetDlgCtrlID(control) != IDC_LTITLE)
    return FORWARD_WM_CTLCOLORSTATIC(FHandle, dc, control, ::DefDlgProcW);
  ::SetTextColor(dc, Navy);
  ::SetBkMode(dc, TRANSPARENT);
  return ::GetSysColorBrush(COLOR_BTNFACE);
}

} // namespace korvanta
