#pragma once
// A window made from a dialog template whose class is the window's own: the template names the
// class, the class's window procedure is this one, and the object comes with WM_INITDIALOG and
// lives in the window's user data. Each message then goes to the object's HandleMessage inside
// the handler boundary (Guarded.h); what it does not handle goes to the dialog manager. The
// main window and the Info dialog are made this way.
//
// The program is aware of each monitor's DPI: a window moved to a monitor of another DPI is
// told so (WM_DPICHANGED) and lays itself out again here, as its template gives it at that DPI,
// in the dialog font made for it; the derived window's DpiChanged then replaces the fonts and
// images it made itself. Windows 10's dialog manager would do the layout itself for a
// per-monitor (v2) aware dialog (and still answers WM_GETDPISCALEDSIZE, so that the suggested
// frame fits the template); it does not on Windows 8.1's per-monitor awareness nor under Wine,
// so the layout is done here, the same everywhere.
#include "ErrorBox.h"

#include <string>
#include <vector>
#include <windows.h>
#include <windowsx.h>

namespace korvanta {

// The program's own window messages, one per purpose, each sent to one kind of window.
// To the main window: a combo box has lost the focus (wParam: its id); posted, so that the
// check runs once the focus has settled and can tell where it went.
inline constexpr UINT WM_EXITCHECK = WM_APP + 1;
// To a link label: open the address, as a click does (a screen reader's "activate").
inline constexpr UINT WM_OPENURL = WM_APP + 2;
// The main window's timer that makes its tooltips once the window is drawn: a timer's message
// comes only when no window of the thread waits to be painted, and a posted one before them all.
inline constexpr UINT_PTR AddTipsTimer = 1;
// To the post dialog, posted as it is made: take what was dropped on the main window.
inline constexpr UINT WM_DROPPEDONMAIN = WM_APP + 4;
// To the post dialog, posted from the thread that walks its picks: a report waits for it.
inline constexpr UINT WM_WALKREPORT = WM_APP + 5;
// To the main window, sent by its post dialog as the dialog goes (wParam: the dialog's window).
inline constexpr UINT WM_POSTCLOSED = WM_APP + 6;

// A control's rectangle in its dialog's client coordinates.
RECT RectInParent(HWND control);

// Sets a window's text, or a control's caption, from UTF-8.
void SetText(HWND window, const std::string& text);

// The copy glyph scaled to the DPI, as an icon for the windows' copy buttons; the caller owns it.
HICON LoadCopyGlyph(UINT dpi);

// Registers a class for the dialog windows of a template: the dialog manager's extra bytes,
// the arrow cursor and the dialog's background.
void RegisterDialogClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure,
                         HICON icon = nullptr, HICON smallIcon = nullptr);

// The dialog manager sends WM_INITDIALOG only to dialogs created with a dialog procedure; the
// window procedure of the template's class answers everything, so this one answers nothing.
INT_PTR CALLBACK NoDialogProc(HWND, UINT, WPARAM, LPARAM);

// The DPI a window is shown at: its monitor's where Windows knows each monitor's (Windows 10),
// the system's elsewhere.
UINT WindowDpi(HWND window);

// Lays out a dialog made from the template again for a DPI: the frame to the template's size at
// that DPI, at `frame`'s top-left (or, without one, around the frame's present centre), each
// control of the template to its rectangle at that DPI, in the template's font made for that DPI,
// which is returned; the caller owns it.
HFONT LayOutDialogForDpi(HWND dialog, int templateId, UINT dpi, const RECT* frame);

// Once the controls stand where the template puts them (as the dialog manager made them, or laid
// out again for a DPI), what the template's units cannot place at every DPI: each up-down that
// has a buddy flush with it (its top, its bottom, touching its right side, as wide as the
// template makes it in `font`), and each label beside a box on the box's baseline, from both
// fonts' metrics. Every static text with a box to its right on its row is such a label; a box is
// an edit, a combo box or a static text.
void FitControlsToFonts(HWND dialog, int templateId, HFONT font);
// The same over the dialog's children as ChildWindows gave them.
void FitControlsToFonts(HWND dialog, int templateId, HFONT font, const std::vector<HWND>& children);

// A dialog's children, in their order (the tab order of the template): each step is a round trip
// to the server under Wine, so a window that needs them more than once at start asks once.
std::vector<HWND> ChildWindows(HWND dialog);

// A static text with a band of the dialog of its own, which may be empty: as high as its text,
// wrapped in its width, and no band at all without text, what lies below it moving up or down
// and what holds it (a group box) and the dialog growing or shrinking by as much. Without text
// the rows below it stand where it starts.
class TTextBand {
public:
  // With the controls where the template puts them: the band is the text's area and the gap
  // under it, up to the controls below. With a shownGap (pixels) the band takes no room in the
  // template (a text placed between two rows that stand together without it), and shownGap is
  // the gap under the text while there is one.
  void Measure(HWND text, int shownGap = 0);
  // Once the text has changed.
  void Fit();
  // The band of a control that is no text (a button shown or hidden): as high as given, with the
  // gap under it; none for 0.
  void Fit(int height);

private:
  HWND FText = nullptr;
  std::vector<HWND> FBelow, FAround;
  int FBand = 0; // from the text's top to the controls below, now
  int FGap = 0;  // the template's, between the text and the controls below
};

// Derived: LRESULT HandleMessage(UINT, WPARAM, LPARAM), which passes what it does not handle to
// DefDlgProcW. FHandle is the window from WM_INITDIALOG until WM_NCDESTROY; a Derived with a
// WindowDestroyed() hears of that last message once the window is gone.
template <class Derived> class TDialogWindow {
protected:
  static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A template of this class made without an object stays a plain dialog.
    if (message == WM_INITDIALOG && lParam != 0) {
      auto* created = reinterpret_cast<Derived*>(lParam);
      created->FHandle = window;
      created->FDpi = WindowDpi(window);
      ::SetWindowLongPtrW(window, GWLP_USERDATA, lParam);
    }
    auto* self = reinterpret_cast<Derived*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr)
      return ::DefDlgProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
      ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      self->FHandle = nullptr;
      ::DeleteObject(self->FDialogFont);
      self->FDialogFont = nullptr;
      const LRESULT result = ::DefDlgProcW(window, message, wParam, lParam);
      if constexpr (requires { self->WindowDestroyed(); })
        self->WindowDestroyed();
      return result;
    }
    if (message == WM_DPICHANGED) {
      const UINT dpi = HIWORD(wParam);
      const RECT frame = *reinterpret_cast<const RECT*>(lParam);
      Guarded([&] { self->ChangeDpi(dpi, &frame); });
      return 0;
    }
    LRESULT result = 0;
    Guarded([&] { result = self->HandleMessage(message, wParam, lParam); });
    // Before the window is first shown, so that it is drawn once, where it belongs.
    if (message == WM_INITDIALOG) {
      Guarded([&] {
        if (self->FChildren.empty())
          FitControlsToFonts(window, self->FTemplateId, self->DialogFont());
        else
          FitControlsToFonts(window, self->FTemplateId, self->DialogFont(), self->FChildren);
      });
      self->FChildren.clear();
    }
    return result;
  }

  // A modeless window from the template, owned by owner where there is one; FHandle is set once
  // this returns.
  void CreateFromTemplate(int templateId, HWND owner = nullptr) {
    FTemplateId = templateId;
    ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), owner,
                         NoDialogProc, reinterpret_cast<LPARAM>(static_cast<Derived*>(this)));
  }

  // A modal dialog over owner; returns when it has closed and is destroyed.
  void RunModal(int templateId, HWND owner) {
    FTemplateId = templateId;
    ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), owner,
                      NoDialogProc, reinterpret_cast<LPARAM>(static_cast<Derived*>(this)));
  }

  // A control of the window: from FChildren while WM_INITDIALOG has them, else the dialog
  // manager's lookup (a round trip to the server under Wine).
  HWND Item(int id) const {
    for (HWND child : FChildren)
      if (::GetDlgCtrlID(child) == id)
        return child;
    return ::GetDlgItem(FHandle, id);
  }

  // The font of the window's controls: the template's, at the DPI the window is laid out for.
  HFONT DialogFont() const { return FDialogFont != nullptr ? FDialogFont : GetWindowFont(FHandle); }

  // Lays the window out for the DPI (frame: as for LayOutDialogForDpi), lets the derived window
  // replace what it made for the DPI before (Derived::DpiChanged), then fits the up-downs and the
  // labels to the fonts (FitControlsToFonts). The dialog manager's
  // own font stays with the window, which deletes it; the ones made here are deleted here.
  void ChangeDpi(UINT dpi, const RECT* frame) {
    FLayingOut = true;
    HFONT font = LayOutDialogForDpi(FHandle, FTemplateId, dpi, frame);
    FLayingOut = false;
    HFONT previous = FDialogFont;
    FDialogFont = font;
    FDpi = dpi;
    static_cast<Derived*>(this)->DpiChanged();
    FitControlsToFonts(FHandle, FTemplateId, font);
    ::DeleteObject(previous);
    ::RedrawWindow(FHandle, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }

  HWND FHandle = nullptr;
  // The children as a window's WM_INITDIALOG took them (ChildWindows), for its own use and the
  // layout after it, which then makes no controls; empty from then on and in windows that do
  // not take them.
  std::vector<HWND> FChildren;
  UINT FDpi = USER_DEFAULT_SCREEN_DPI; // the DPI the window is laid out for
  // While the template is laid out again for a DPI: the sizes it sets on the way are not the
  // user's.
  bool FLayingOut = false;

private:
  int FTemplateId = 0;
  HFONT FDialogFont = nullptr; // made here for FDpi; none while the dialog manager's serves
};

} // namespace korvanta
