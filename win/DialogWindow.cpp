#include "DialogWindow.h"

#include "DialogUnits.h"
#include "Resource.h"
#include "Exception.h"
#include "Wide.h"

#include <commctrl.h>
#include <cstring>
#include <optional>
#include <vector>

namespace korvanta {

// The copy glyph scaled to the DPI (whole pixels, no blending, so the magenta stays pure) with
// magenta made transparent, as an icon for the two static "buttons".
HICON LoadCopyGlyph(UINT dpi) {
  const int size = ScaleFrom96Dpi(16, static_cast<std::int32_t>(dpi));
  auto bitmap =
      static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_COPY),
                                        IMAGE_BITMAP, size, size, LR_CREATEDIBSECTION));
  HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, 1, 0);
  ImageList_AddMasked(list, bitmap, RGB(255, 0, 255));
  HICON glyph = ImageList_GetIcon(list, 0, ILD_NORMAL);
  ImageList_Destroy(list);
  ::DeleteObject(bitmap);
  return glyph;
}

namespace {

// What the layout needs of a dialog template (DLGTEMPLATEEX, as the resource compiler writes
// the templates of Korvanta.rc): the font's size and each control's id and rectangle.
struct TDialogTemplate {
  int PointSize = 8;
  TRect Size; // the client area, in dialog units
  std::vector<std::pair<int, TRect>> Controls;
};

// Walks the template's bytes from front to back. The fields have varying lengths, so each must be
// read or skipped in the order it is stored.
class TTemplateReader {
public:
  TTemplateReader(const BYTE* data, DWORD size) : FData(data), FSize(size) {}

  // Copies the value out with memcpy because its position need not suit T's alignment. Throws
  // before reading past the end of the resource.
  template <class T> T Read() {
    if (FOffset + sizeof(T) > FSize)
      throw Exception("Damaged dialog template");
    T value;
    std::memcpy(&value, FData + FOffset, sizeof value);
    FOffset += sizeof value;
    return value;
  }
  // A name or a number: nothing (0), a number after 0xFFFF, or a text ending in 0.
  void SkipNameOrNumber() {
    const auto first = Read<WORD>();
    if (first == 0xFFFF)
      Read<WORD>();
    else
      while (first != 0 && Read<WORD>() != 0) {
      }
  }
  // Does not check the bounds itself; if the offset lands past the end, the next Read throws.
  void Skip(std::size_t bytes) { FOffset += bytes; }
  // Rounds the offset up to a multiple of four, counted from the template's start: 41 becomes 44,
  // and 44 stays.
  void AlignToDword() { FOffset = (FOffset + 3) & ~std::size_t{3}; }

private:
  const BYTE* FData;
  std::size_t FSize;
  std::size_t FOffset = 0;
};

// The template stores position and size, while TRect holds edges: 10, 20, 50, 14 gives 10, 20, 60,
// 34.
TRect ReadUnits(TTemplateReader& reader) {
  const auto x = reader.Read<short>();
  const auto y = reader.Read<short>();
  const auto cx = reader.Read<short>();
  const auto cy = reader.Read<short>();
  return {x, y, x + cx, y + cy};
}

TDialogTemplate ReadDialogTemplate(int templateId) {
  HMODULE module = ::GetModuleHandleW(nullptr);
  HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(templateId), MAKEINTRESOURCEW(5));
  if (found == nullptr)
    throw Exception("No dialog template " + std::to_string(templateId));
  TTemplateReader reader(static_cast<const BYTE*>(::LockResource(::LoadResource(module, found))),
                         ::SizeofResource(module, found));
  if (reader.Read<WORD>() != 1 || reader.Read<WORD>() != 0xFFFF)
    throw Exception("Not an extended dialog template");
  reader.Skip(2 * sizeof(DWORD)); // help id, extended style
  const auto style = reader.Read<DWORD>();
  const WORD count = reader.Read<WORD>();
  TDialogTemplate dialog;
  const TRect frame = ReadUnits(reader);
  dialog.Size = {0, 0, frame.Right - frame.Left, frame.Bottom - frame.Top};
  reader.SkipNameOrNumber(); // menu
  reader.SkipNameOrNumber(); // class
  reader.SkipNameOrNumber(); // caption
  // The font fields are present only with this style; reading them without it would shift every
  // control that follows.
  if ((style & DS_SETFONT) != 0) {
    dialog.PointSize = reader.Read<WORD>();
    reader.Skip(sizeof(WORD) + 2); // weight, italic, character set
    reader.SkipNameOrNumber();     // typeface
  }
  for (WORD i = 0; i < count; ++i) {
    // Each control's record starts on a DWORD boundary, but the texts and data before it can end
    // anywhere.
    reader.AlignToDword();
    reader.Skip(3 * sizeof(DWORD)); // help id, extended style, style
    const TRect units = ReadUnits(reader);
    const auto id = static_cast<int>(reader.Read<DWORD>());
    reader.SkipNameOrNumber(); // class
    reader.SkipNameOrNumber(); // text
    // Creation data: its length in bytes comes first, then the data itself, which the layout does
    // not need.
    reader.Skip(reader.Read<WORD>());
    dialog.Controls.emplace_back(id, units);
  }
  return dialog;
}

// Measures all 52 letters, so that the width comes from an average and not from one letter. The
// old font goes back into the screen's DC before that is released.
TDialogBaseUnits FontBaseUnits(HFONT font) {
  static constexpr wchar_t letters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, font);
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  SIZE extent{};
  ::GetTextExtentPoint32W(dc, letters, 52, &extent);
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  return DialogBaseUnits(extent.cx, metrics.tmHeight);
}

bool HasClass(HWND window, const wchar_t* name) {
  wchar_t found[32] = L"";
  ::GetClassNameW(window, found, 32);
  return ::lstrcmpiW(found, name) == 0;
}

// A static that draws a text (not an image, a frame or a rectangle).
bool IsTextStatic(HWND control) {
  if (!HasClass(control, L"Static"))
    return false;
  switch (::GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) {
  case SS_LEFT:
  case SS_CENTER:
  case SS_RIGHT:
  case SS_SIMPLE:
  case SS_LEFTNOWORDWRAP: return true;
  default: return false;
  }
}

// Where a control draws its first line of text: the window holding the text, and the top of the
// line in the dialog's client coordinates.
struct TTextLine {
  HWND Window = nullptr;
  int Top = 0;
};

class TMetrics {
public:
  TMetrics() : FDc(::GetDC(nullptr)) {}
  ~TMetrics() { ::ReleaseDC(nullptr, FDc); }
  TMetrics(const TMetrics&) = delete;
  TMetrics& operator=(const TMetrics&) = delete;

  TEXTMETRICW Of(HWND window) {
    HGDIOBJ old = ::SelectObject(FDc, GetWindowFont(window));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(FDc, &metrics);
    ::SelectObject(FDc, old);
    return metrics;
  }

private:
  HDC FDc;
};

int ClientTopInDialog(HWND control, HWND dialog) {
  POINT origin{0, 0};
  ::MapWindowPoints(control, dialog, &origin, 1);
  return origin.y;
}

// A static's text stands at the top of its client area, or in its middle with SS_CENTERIMAGE.
int StaticTextOffset(HWND control, TMetrics& metrics) {
  if ((::GetWindowLongW(control, GWL_STYLE) & SS_CENTERIMAGE) == 0)
    return 0;
  RECT client;
  ::GetClientRect(control, &client);
  return (client.bottom - static_cast<int>(metrics.Of(control).tmHeight)) / 2;
}

// Where a box's text line stands; nothing for a control that is no box.
std::optional<TTextLine> BoxTextLine(HWND box, HWND dialog, TMetrics& metrics) {
  if (HasClass(box, L"ComboBox")) {
    COMBOBOXINFO combo{};
    combo.cbSize = sizeof combo;
    if (!::GetComboBoxInfo(box, &combo))
      return std::nullopt;
    if (combo.hwndItem != nullptr && combo.hwndItem != box)
      box = combo.hwndItem; // its edit, below
    else {
      // A drop-down list draws its selection in the middle of its item area.
      const int height = static_cast<int>(metrics.Of(box).tmHeight);
      return TTextLine{box, ClientTopInDialog(box, dialog) + combo.rcItem.top +
                                (combo.rcItem.bottom - combo.rcItem.top - height) / 2};
    }
  }
  if (HasClass(box, L"Edit")) {
    RECT format{};
    ::SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    return TTextLine{box, ClientTopInDialog(box, dialog) + format.top};
  }
  if (IsTextStatic(box))
    return TTextLine{box, ClientTopInDialog(box, dialog) + StaticTextOffset(box, metrics)};
  return std::nullopt;
}

void PlaceUpDowns(const std::vector<HWND>& children, int templateId, HFONT font) {
  std::optional<TDialogTemplate> units;
  std::optional<TDialogBaseUnits> base;
  for (HWND child : children) {
    if (!HasClass(child, UPDOWN_CLASSW))
      continue;
    auto buddy = reinterpret_cast<HWND>(::SendMessageW(child, UDM_GETBUDDY, 0, 0));
    if (buddy == nullptr)
      continue;
    if (!units) {
      units = ReadDialogTemplate(templateId);
      base = FontBaseUnits(font);
    }
    int width = 0;
    for (const auto& [id, rect] : units->Controls)
      if (id == ::GetDlgCtrlID(child)) {
        const TRect pixels = DialogUnitsToPixels(rect, *base);
        width = pixels.Right - pixels.Left;
      }
    const RECT beside = RectInParent(buddy);
    ::SetWindowPos(child, nullptr, beside.right, beside.top, width, beside.bottom - beside.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Each label onto the baseline of the nearest box to its right whose height spans the middle of
// the label.
void PlaceLabels(HWND dialog, const std::vector<HWND>& children) {
  // Each control's rectangle, asked once (a label's kept up to date as it moves).
  std::vector<RECT> rects;
  for (HWND child : children)
    rects.push_back(RectInParent(child));
  TMetrics metrics;
  for (std::size_t l = 0; l < children.size(); ++l) {
    HWND label = children[l];
    if (!IsTextStatic(label))
      continue;
    const RECT at = rects[l];
    const int middle = (at.top + at.bottom) / 2;
    HWND nearest = nullptr;
    LONG nearestLeft = 0;
    for (std::size_t b = 0; b < children.size(); ++b) {
      const RECT& rect = rects[b];
      if (b != l && rect.left >= at.right - 1 && rect.top <= middle && middle < rect.bottom &&
          (nearest == nullptr || rect.left < nearestLeft)) {
        nearest = children[b];
        nearestLeft = rect.left;
      }
    }
    if (nearest == nullptr)
      continue;
    const std::optional<TTextLine> line = BoxTextLine(nearest, dialog, metrics);
    if (!line)
      continue;
    const int baseline = line->Top + static_cast<int>(metrics.Of(line->Window).tmAscent);
    // The label's window less its frame, if it has one, and where its text stands in it.
    const int frame = ClientTopInDialog(label, dialog) - at.top;
    const int top = baseline - static_cast<int>(metrics.Of(label).tmAscent) - frame -
                    StaticTextOffset(label, metrics);
    if (top != at.top) {
      ::SetWindowPos(label, nullptr, at.left, top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      rects[l] = RectInParent(label);
    }
  }
}

} // namespace

RECT RectInParent(HWND control) {
  RECT rect;
  ::GetWindowRect(control, &rect);
  ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::vector<HWND> ChildWindows(HWND dialog) {
  // Under Wine each step from one child to the next is a round trip to the server.
  std::vector<HWND> children;
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

void FitControlsToFonts(HWND dialog, int templateId, HFONT font) {
  FitControlsToFonts(dialog, templateId, font, ChildWindows(dialog));
}

void FitControlsToFonts(HWND dialog, int templateId, HFONT font,
                        const std::vector<HWND>& children) {
  PlaceUpDowns(children, templateId, font);
  PlaceLabels(dialog, children);
}

UINT WindowDpi(HWND window) {
  // Looked up at run time, since older Windows versions lack this function and a direct import
  // would keep the program from starting there.
  static const auto getDpiForWindow =
      reinterpret_cast<UINT(WINAPI*)(HWND)>(reinterpret_cast<void (*)()>(
          ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpiForWindow != nullptr)
    if (const UINT dpi = getDpiForWindow(window); dpi != 0)
      return dpi;
  HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return static_cast<UINT>(dpi);
}

HFONT LayOutDialogForDpi(HWND dialog, int templateId, UINT dpi, const RECT* frame) {
  const TDialogTemplate units = ReadDialogTemplate(templateId);
  LOGFONTW font{};
  ::GetObjectW(GetWindowFont(dialog), sizeof font, &font);
  font.lfHeight = FontHeightForDpi(units.PointSize, static_cast<std::int32_t>(dpi));
  HFONT made = ::CreateFontIndirectW(&font);
  if (made == nullptr)
    throw Exception("Cannot make the dialog font");
  const TDialogBaseUnits base = FontBaseUnits(made);

  // The frame as thick as Windows draws it now, around the template's client area: at the
  // suggested frame's top-left, which Windows sizes from the template too (WM_GETDPISCALEDSIZE)
  // but from the window's present size where it does not ask, as for a window that has grown or
  // shrunk since it was made; or around the frame's present centre.
  const TRect client = DialogUnitsToPixels(units.Size, base);
  RECT now, nowClient;
  ::GetWindowRect(dialog, &now);
  ::GetClientRect(dialog, &nowClient);
  const int width = client.Right + (now.right - now.left) - nowClient.right;
  const int height = client.Bottom + (now.bottom - now.top) - nowClient.bottom;
  const int left = frame != nullptr ? frame->left : (now.left + now.right - width) / 2;
  const int top = frame != nullptr ? frame->top : (now.top + now.bottom - height) / 2;
  const RECT target{left, top, left + width, top + height};
  ::SetWindowPos(dialog, nullptr, target.left, target.top, target.right - target.left,
                 target.bottom - target.top, SWP_NOZORDER | SWP_NOACTIVATE);

  for (const auto& [id, rect] : units.Controls) {
    HWND control = ::GetDlgItem(dialog, id);
    if (control == nullptr)
      continue;
    const TRect pixels = DialogUnitsToPixels(rect, base);
    ::SetWindowPos(control, nullptr, pixels.Left, pixels.Top, pixels.Right - pixels.Left,
                   pixels.Bottom - pixels.Top, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowFont(control, made, FALSE);
  }
  return made;
}

void TTextBand::Measure(HWND text, int shownGap) {
  FText = text;
  HWND dialog = ::GetParent(text);
  const RECT area = RectInParent(text);
  FBelow.clear();
  FAround.clear();
  int next = area.bottom;
  bool first = true;
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    const RECT rect = RectInParent(child);
    if (child == text)
      continue;
    if (rect.top >= area.bottom) {
      FBelow.push_back(child);
      next = first ? rect.top : std::min<int>(next, rect.top);
      first = false;
    } else if (rect.top < area.top && rect.bottom >= area.bottom) {
      FAround.push_back(child);
    }
  }
  FBand = shownGap > 0 ? 0 : next - area.top;
  FGap = shownGap > 0 ? shownGap : next - area.bottom;
}

void TTextBand::Fit() {
  HWND text = FText;
  const RECT area = RectInParent(text);
  const std::wstring shown = WindowText(text);
  int needed = 0;
  if (!shown.empty()) {
    RECT needs{0, 0, area.right - area.left, 0};
    HDC dc = ::GetDC(text);
    HGDIOBJ old = ::SelectObject(dc, GetWindowFont(text));
    const UINT prefix = (::GetWindowLongW(text, GWL_STYLE) & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0;
    ::DrawTextW(dc, shown.c_str(), -1, &needs, DT_CALCRECT | DT_WORDBREAK | prefix);
    ::SelectObject(dc, old);
    ::ReleaseDC(text, dc);
    needed = needs.bottom;
  }
  Fit(needed);
}

void TTextBand::Fit(int needed) {
  HWND text = FText;
  const RECT area = RectInParent(text);
  const int band = needed > 0 ? needed + FGap : 0;
  const int change = band - FBand;
  ::SetWindowPos(text, nullptr, 0, 0, area.right - area.left, needed,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (change == 0)
    return;
  FBand = band;
  for (HWND below : FBelow) {
    const RECT rect = RectInParent(below);
    ::SetWindowPos(below, nullptr, rect.left, rect.top + change, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  for (HWND around : FAround) {
    const RECT rect = RectInParent(around);
    ::SetWindowPos(around, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top + change,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  HWND dialog = ::GetParent(text);
  RECT frame;
  ::GetWindowRect(dialog, &frame);
  ::SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + change,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetText(HWND window, const std::string& text) { ::SetWindowTextW(window, Wide(text).c_str()); }

void RegisterDialogClass(HINSTANCE instance, const wchar_t* className, WNDPROC procedure,
                         HICON icon, HICON smallIcon) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  // DefDlgProcW keeps its own state in these extra bytes, so a class used for dialogs must reserve
  // them.
  windowClass.cbWndExtra = DLGWINDOWEXTRA;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon;
  windowClass.hIconSm = smallIcon;
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  // A system colour passed as a class brush is given as its index plus one; such a brush needs no
  // deleting.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className;
  ::RegisterClassExW(&windowClass);
}

INT_PTR CALLBACK NoDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

} // namespace korvanta
