#include "UrlLabel.h"

#include "Accessible.h"
#include "Desktop.h"
#include "DialogUnits.h"
#include "DialogWindow.h"
#include "ErrorBox.h"
#include "Resource.h"
#include "SysStuff.h"
#include "Translation.h"
#include "Wide.h"

#include <commctrl.h>
#include <oleacc.h>
#include <windowsx.h>

namespace korvanta {

namespace {

constexpr COLORREF Blue = RGB(0, 0, 255);
// Marks a static as a link label, for its parent's colours.
constexpr wchar_t UrlLabelProperty[] = L"KorvantaUrlLabel";

class TUrlLabel {
public:
  TUrlLabel(HWND label, HFONT font) : FLabel(label), FFont(font) {
    SetWindowFont(label, FFont, TRUE);
  }
  TUrlLabel(const TUrlLabel&) = delete;
  TUrlLabel& operator=(const TUrlLabel&) = delete;

  TUrlCaption Caption;

  void ShowCaption() {
    ::SetWindowTextW(FLabel, Wide(Caption.Caption()).c_str());
    FitToCaption();
  }

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCHITTEST: return HTCLIENT;
    case WM_SETCURSOR: ::SetCursor(::LoadCursorW(nullptr, IDC_HAND)); return TRUE;
    case WM_LBUTTONDOWN:
      FPressed = true;
      ::SetCapture(FLabel);
      return 0;
    case WM_LBUTTONUP: {
      const bool click = FPressed && ClientContains(lParam);
      FPressed = false;
      ::ReleaseCapture();
      if (click)
        Click();
      return 0;
    }
    case WM_CAPTURECHANGED: FPressed = false; return 0;
    case WM_OPENURL: Click(); return 0;
    case WM_SETFONT: {
      // A font for another DPI: the label takes it and fits its caption again.
      FFont = reinterpret_cast<HFONT>(wParam);
      const LRESULT result = ::DefSubclassProc(FLabel, message, wParam, lParam);
      FitToCaption();
      return result;
    }
    default: return ::DefSubclassProc(FLabel, message, wParam, lParam);
    }
  }

private:
  bool ClientContains(LPARAM lParam) const {
    RECT client;
    ::GetClientRect(FLabel, &client);
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return ::PtInRect(&client, point) != FALSE;
  }

  // The address exactly as stored, with the program's folder (and its final "\") as the
  // working directory.
  void Click() {
    const std::wstring exe = Wide(ExeName());
    OpenUrl(::GetAncestor(FLabel, GA_ROOTOWNER), Caption.URL(),
            exe.substr(0, exe.find_last_of(L"\\/") + 1));
  }

  // Auto-size: as wide and as high as the caption in the label's font.
  void FitToCaption() {
    const std::wstring text = WindowText(FLabel);
    HDC dc = ::GetDC(FLabel);
    HGDIOBJ old = ::SelectObject(dc, FFont);
    RECT extent{0, 0, 0, 0};
    // Measured as the static draws it.
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent,
                DT_LEFT | DT_TOP | DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
    // Room for the underline below the cell and the last glyph's overhang, two pixels at 96 DPI.
    const int margin = ScaleFrom96Dpi(2, static_cast<std::int32_t>(WindowDpi(FLabel)));
    ::SelectObject(dc, old);
    ::ReleaseDC(FLabel, dc);
    ::SetWindowPos(FLabel, nullptr, 0, 0, extent.right + margin, extent.bottom + margin,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(FLabel, nullptr, TRUE);
  }

  HWND FLabel;
  HFONT FFont = nullptr;
  bool FPressed = false;
};

LRESULT CALLBACK UrlLabelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR data) {
  auto* self = reinterpret_cast<TUrlLabel*>(data);
  if (message == WM_NCDESTROY) {
    ::RemoveWindowSubclass(label, UrlLabelProc, 0);
    ::RemovePropW(label, UrlLabelProperty);
    delete self;
    return ::DefSubclassProc(label, message, wParam, lParam);
  }
  LRESULT result = 0;
  Guarded([&] { result = self->Handle(message, wParam, lParam); });
  return result;
}

} // namespace

bool SetUrlLabelColors(HWND control, HDC dc) {
  if (::GetPropW(control, UrlLabelProperty) == nullptr)
    return false;
  ::SetTextColor(dc, Blue);
  ::SetBkMode(dc, TRANSPARENT);
  return true;
}

HFONT CreateUrlLabelFont(HFONT font) {
  LOGFONTW link{};
  ::GetObjectW(font, sizeof link, &link);
  link.lfUnderline = TRUE;
  link.lfWeight = FW_NORMAL;
  link.lfItalic = FALSE;
  return ::CreateFontIndirectW(&link);
}

void AttachUrlLabel(HWND label, HFONT font, const std::string& url, const std::string& caption) {
  auto* self = new TUrlLabel(label, font);
  ::SetWindowSubclass(label, UrlLabelProc, 0, reinterpret_cast<DWORD_PTR>(self));
  ::SetPropW(label, UrlLabelProperty, self);
  // The URL first, then a caption of its own, as a form description sets them.
  self->Caption.SetURL(url);
  self->Caption.SetCaption(caption);
  self->ShowCaption();
  // A screen reader announces it as a link, by its caption, with the address as its value, and
  // opens it as a click does.
  SetAccessibleInfo(label, {ROLE_SYSTEM_LINK,
                            LabelName(label),
                            Wide(self->Caption.URL()),
                            Wide(Text(TTextId::ActionOpen)),
                            [label] { ::PostMessageW(label, WM_OPENURL, 0, 0); },
                            {}});
}

} // namespace korvanta
