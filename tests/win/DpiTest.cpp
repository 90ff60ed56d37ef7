// The windows on monitors of other DPIs. Wine has one DPI for every monitor and never tells a
// window that its DPI changed, so the test tells it (WM_DPICHANGED), as Windows does when the
// window is moved to a monitor of another scale. What the window must then look like is what
// the dialog manager itself makes of the same template when its font is made for that DPI: a
// copy of the template whose font is as many points larger as the DPI is (8 points at 192 DPI
// are the pixels of 16 points at 96), made into a plain dialog.
#include "Application.h"
#include "FInfo.h"
#include "Main.h"
#include "Resource.h"
#include "StoreSandbox.h"
#include "WindowDriver.h"
#include "Wide.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace korvanta;
using namespace korvanta::test;

namespace {

// How a dialog stands: its client area's size, each control's rectangle in client coordinates
// and the font's height of each control.
struct TLayout {
  SIZE Client{};
  std::map<int, RECT> Controls;
  std::map<int, LONG> FontHeights;
};

LONG FontHeight(HFONT font) {
  LOGFONTW logFont{};
  ::GetObjectW(font, sizeof logFont, &logFont);
  return logFont.lfHeight;
}

TLayout LayoutOf(HWND dialog) {
  TLayout layout;
  RECT client;
  ::GetClientRect(dialog, &client);
  layout.Client = {client.right, client.bottom};
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    RECT rect;
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    layout.Controls[::GetDlgCtrlID(child)] = rect;
    layout.FontHeights[::GetDlgCtrlID(child)] = FontHeight(GetWindowFont(child));
  }
  return layout;
}

// Skips a name or a number of a dialog template: nothing, 0xFFFF and a number, or a text.
const WORD* SkipNameOrNumber(const WORD* at) {
  if (*at == 0xFFFF)
    return at + 2;
  while (*at++ != 0) {
  }
  return at;
}

// The layout the dialog manager gives the template at the DPI, with the frame it gives it.
TLayout TemplateAt(int templateId, UINT dpi, SIZE* frame = nullptr) {
  HMODULE module = ::GetModuleHandleW(nullptr);
  HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(templateId), MAKEINTRESOURCEW(5));
  const DWORD size = ::SizeofResource(module, found);
  std::vector<WORD> copy((size + 1) / 2);
  std::memcpy(copy.data(), ::LockResource(::LoadResource(module, found)), size);
  // Past the fixed part (13 words), the menu, the class and the caption: the font's points.
  const WORD* at = SkipNameOrNumber(SkipNameOrNumber(SkipNameOrNumber(copy.data() + 13)));
  WORD& points = copy[static_cast<std::size_t>(at - copy.data())];
  HDC screen = ::GetDC(nullptr);
  const int screenDpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  points = static_cast<WORD>(points * dpi / static_cast<UINT>(screenDpi));
  // Made without an object, the template's window class leaves it a plain dialog.
  HWND dialog = ::CreateDialogIndirectParamW(
      module, reinterpret_cast<const DLGTEMPLATE*>(copy.data()), nullptr,
      [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
  TLayout layout = LayoutOf(dialog);
  if (frame != nullptr) {
    RECT rect;
    ::GetWindowRect(dialog, &rect);
    *frame = {rect.right - rect.left, rect.bottom - rect.top};
  }
  ::DestroyWindow(dialog);
  return layout;
}

std::string Describe(const RECT& rect) {
  return std::to_string(rect.left) + ',' + std::to_string(rect.top) + '-' +
         std::to_string(rect.right) + ',' + std::to_string(rect.bottom);
}

// What of a control's rectangle is compared with the template's: all of it; its top-left
// corner only (the link labels, which fit their captions, and the up-down, as high as its buddy
// and as wide as the template, where Wine's dialog manager makes it 16 pixels wide); its left
// and right only (a label, which stands on its box's baseline). LayoutTest.cpp measures where
// the labels and the up-down are drawn.
enum class TCompared { Whole, TopLeft, Across };

const std::map<int, TCompared> InfoCompared = {{IDC_URLLABEL1, TCompared::TopLeft},
                                               {IDC_URLLABEL2, TCompared::TopLeft},
                                               {IDC_INFOLABEL1, TCompared::Across},
                                               {IDC_INFOLABEL2, TCompared::Across}};
const std::map<int, TCompared> MainCompared = {
    {IDC_UDLINES, TCompared::TopLeft}, {IDC_LABEL1, TCompared::Across},
    {IDC_LABEL2, TCompared::Across},   {IDC_LABEL3, TCompared::Across},
    {IDC_LABEL4, TCompared::Across},   {IDC_LABEL5, TCompared::Across}};

bool Within(const RECT& a, const RECT& b, TCompared compared) {
  const auto close = [](LONG x, LONG y) { return std::abs(x - y) <= 1; };
  const bool topLeft = close(a.left, b.left) && close(a.top, b.top);
  switch (compared) {
  case TCompared::TopLeft: return topLeft;
  case TCompared::Across: return close(a.left, b.left) && close(a.right, b.right);
  case TCompared::Whole: break;
  }
  return topLeft && close(a.right, b.right) && close(a.bottom, b.bottom);
}

// Every control within a pixel of where the template puts it, in the template's font (the title
// and the producer have fonts of their own, made from it; the link labels theirs).
void ExpectLaidOutAs(const TLayout& actual, const TLayout& expected, UINT dpi,
                     const std::map<int, TCompared>& compared) {
  EXPECT_EQ(actual.Client.cx, expected.Client.cx) << dpi << " DPI";
  EXPECT_EQ(actual.Client.cy, expected.Client.cy) << dpi << " DPI";
  ASSERT_EQ(actual.Controls.size(), expected.Controls.size());
  for (const auto& [id, rect] : expected.Controls) {
    const RECT& got = actual.Controls.at(id);
    const auto special = compared.find(id);
    const TCompared how = special != compared.end() ? special->second : TCompared::Whole;
    EXPECT_TRUE(Within(got, rect, how))
        << "control " << id << " at " << dpi << " DPI: " << Describe(got) << ", the template's "
        << Describe(rect);
    if (id != IDC_LTITLE && id != IDC_LPRODUCENT && how != TCompared::TopLeft) {
      EXPECT_EQ(actual.FontHeights.at(id), expected.FontHeights.at(id))
          << "control " << id << " at " << dpi;
    }
  }
}

// What the main window makes for its DPI itself: the copy glyph's size, the tooltips' font, and
// the block count's tool rectangle.
struct TOwnImages {
  LONG GlyphWidth = 0;
  LONG TipFontHeight = 0;
  RECT BlocksTool{};
  RECT BlocksLabel{};
};

TOwnImages OwnImagesOf(HWND window) {
  TOwnImages images;
  ICONINFO icon{};
  if (::GetIconInfo(Static_GetIcon(::GetDlgItem(window, IDC_BNCOPYRARFILESIZE), 0), &icon)) {
    BITMAP bitmap{};
    ::GetObjectW(icon.hbmColor != nullptr ? icon.hbmColor : icon.hbmMask, sizeof bitmap, &bitmap);
    images.GlyphWidth = bitmap.bmWidth;
    ::DeleteObject(icon.hbmColor);
    ::DeleteObject(icon.hbmMask);
  }
  HWND tip = nullptr;
  while ((tip = ::FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) != nullptr) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window;
    tool.uId = IDC_LSEGMENTENPERBLOCK;
    if (::GetWindow(tip, GW_OWNER) == window &&
        ::SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) {
      images.TipFontHeight = FontHeight(GetWindowFont(tip));
      images.BlocksTool = tool.rect;
    }
  }
  ::GetWindowRect(::GetDlgItem(window, IDC_LSEGMENTENPERBLOCK), &images.BlocksLabel);
  ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&images.BlocksLabel), 2);
  return images;
}

class DpiTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { InitApplication(::GetModuleHandleW(nullptr)); }

  void SetUp() override {
    FWindow = std::make_unique<TFmMain>();
    ::ShowWindow(Handle(), SW_SHOWNORMAL);
    ::SetForegroundWindow(Handle());
    Loop(200);
  }

  void TearDown() override {
    FWindow.reset();
    Loop(50);
  }

  HWND Handle() const { return FWindow->Handle(); }

  void Loop(DWORD milliseconds = 100) {
    Pump([this](
             MSG& message) { return FWindow != nullptr && FWindow->PreTranslateMessage(message); },
         milliseconds);
  }

  // Tells the window that it is now on a monitor of the DPI, suggesting the frame the template
  // has at that DPI with the top-left where it is; returns the frame suggested.
  RECT MoveToMonitorOf(UINT dpi) {
    SIZE frame{};
    TemplateAt(IDD_MAIN, dpi, &frame);
    RECT now;
    ::GetWindowRect(Handle(), &now);
    RECT suggested{now.left, now.top, now.left + frame.cx, now.top + frame.cy};
    ::SendMessageW(Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                   reinterpret_cast<LPARAM>(&suggested));
    Loop();
    return suggested;
  }

  TStoreSandbox FStore;
  std::unique_ptr<TFmMain> FWindow;
};

// From 96 to 192, 144 and back to 96: each time the suggested frame, every control where the
// template puts it at the new DPI in the font made for it, the copy glyph drawn at its size, the
// tooltips' font and the block count's tool over the label where it now stands; at the end all
// as at the start.
TEST_F(DpiTest, MainWindowLaysItselfOutAgainAtEachNewDpi) {
  HDC screen = ::GetDC(nullptr);
  const UINT startDpi = static_cast<UINT>(::GetDeviceCaps(screen, LOGPIXELSY));
  ::ReleaseDC(nullptr, screen);
  ASSERT_EQ(startDpi, 96u) << "the test's prefix runs at 96 DPI";
  const TLayout atStart = LayoutOf(Handle());
  const TOwnImages imagesAtStart = OwnImagesOf(Handle());
  RECT frameAtStart;
  ::GetWindowRect(Handle(), &frameAtStart);
  ExpectLaidOutAs(atStart, TemplateAt(IDD_MAIN, 96), 96, MainCompared);
  EXPECT_EQ(imagesAtStart.GlyphWidth, 16);

  for (const UINT dpi : {192u, 144u, 96u}) {
    const RECT suggested = MoveToMonitorOf(dpi);
    RECT frame;
    ::GetWindowRect(Handle(), &frame);
    EXPECT_TRUE(::EqualRect(&frame, &suggested))
        << dpi << " DPI: frame " << Describe(frame) << ", suggested " << Describe(suggested);
    ExpectLaidOutAs(LayoutOf(Handle()), TemplateAt(IDD_MAIN, dpi), dpi, MainCompared);
    const TOwnImages images = OwnImagesOf(Handle());
    EXPECT_EQ(images.GlyphWidth, static_cast<LONG>(16 * dpi / 96)) << dpi << " DPI";
    EXPECT_EQ(images.TipFontHeight,
              ::MulDiv(imagesAtStart.TipFontHeight, static_cast<int>(dpi), 96))
        << dpi;
    EXPECT_TRUE(::EqualRect(&images.BlocksTool, &images.BlocksLabel))
        << dpi << " DPI: tool " << Describe(images.BlocksTool) << ", label "
        << Describe(images.BlocksLabel);
  }

  // All as at the start.
  const TLayout atEnd = LayoutOf(Handle());
  for (const auto& [id, rect] : atStart.Controls) {
    const RECT end = atEnd.Controls.at(id);
    EXPECT_TRUE(::EqualRect(&end, &rect))
        << "control " << id << ": " << Describe(end) << ", at the start " << Describe(rect);
    EXPECT_EQ(atEnd.FontHeights.at(id), atStart.FontHeights.at(id)) << "control " << id;
  }
  RECT frameAtEnd;
  ::GetWindowRect(Handle(), &frameAtEnd);
  EXPECT_TRUE(::EqualRect(&frameAtEnd, &frameAtStart));
  EXPECT_EQ(OwnImagesOf(Handle()).TipFontHeight, imagesAtStart.TipFontHeight);
}

// Whether a box shows the text whole: put in with the caret behind it, as after typing, the box
// has not scrolled it. A combo box's text is in its edit.
bool ShowsWhole(HWND box, const std::wstring& text) {
  COMBOBOXINFO combo{};
  combo.cbSize = sizeof combo;
  HWND edit = ::GetComboBoxInfo(box, &combo) ? combo.hwndItem : box;
  ::SetWindowTextW(edit, text.c_str());
  const auto end = static_cast<WPARAM>(text.size());
  ::SendMessageW(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
  ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
  // Of a single-line edit, the first character that can be seen.
  return ::SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0) == 0;
}

// The longest texts each box is meant for stand whole in it at 96 DPI and at 192: sizes of six
// digits (512000 KB), the highest line count, the results' longest 32-bit texts.
TEST_F(DpiTest, LongestTextsAreWhollyVisible) {
  const std::pair<int, std::wstring> texts[] = {{IDC_CBGEWENSTERAR, L"512000"},
                                                {IDC_CBYENCLINES, L"10000"},
                                                {IDC_EMEESTEFFICIENTRAR, L"-2147483648"},
                                                {IDC_EMEESTEFFICIENTPAR, L"2147483647"}};
  for (const UINT dpi : {96u, 192u}) {
    if (dpi != 96)
      MoveToMonitorOf(dpi);
    for (const auto& [id, text] : texts)
      EXPECT_TRUE(ShowsWhole(::GetDlgItem(Handle(), id), text))
          << "control " << id << " at " << dpi << " DPI cuts off the start of " << Utf8(text);
  }
}

// The Info dialog opened from the main window on a monitor of 192 DPI is laid out at 192, its
// title and producer in their fonts at that DPI, its links fitted to their captions; moved to
// a monitor of 144 DPI it lays itself out at 144.
TEST_F(DpiTest, InfoDialogIsLaidOutAtItsOwnersDpiAndAgainAtANewOne) {
  MoveToMonitorOf(192);
  const TLayout at192 = TemplateAt(IDD_INFO, 192);
  const TLayout at144 = TemplateAt(IDD_INFO, 144);
  SIZE frame144{};
  TemplateAt(IDD_INFO, 144, &frame144);
  const int links[] = {IDC_URLLABEL1, IDC_URLLABEL2};
  TLayout opened, moved;
  RECT suggested{}, frameAfterMove{};
  LONG titleFont = 0, linksFit = 0;
  TModalWatcher watcher(L"KorvantaInfo", L"Info", VK_ESCAPE, [&](HWND dialog) {
    opened = LayoutOf(dialog);
    titleFont = opened.FontHeights.at(IDC_LTITLE);
    for (int id : links) {
      HWND label = ::GetDlgItem(dialog, id);
      linksFit += CaptionFits(label, GetWindowFont(label)) ? 1 : 0;
    }
    RECT now;
    ::GetWindowRect(dialog, &now);
    suggested = {now.left, now.top, now.left + frame144.cx, now.top + frame144.cy};
    ::SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(144, 144),
                   reinterpret_cast<LPARAM>(&suggested));
    moved = LayoutOf(dialog);
    ::GetWindowRect(dialog, &frameAfterMove);
  });
  PressKey(VK_F1, {VK_CONTROL});
  Loop(300);
  ASSERT_EQ(watcher.Found().size(), 1u);
  ExpectLaidOutAs(opened, at192, 192, InfoCompared);
  EXPECT_EQ(titleFont, -::MulDiv(14, 192, 72));
  EXPECT_EQ(linksFit, 2) << "a link's caption is clipped at 192 DPI";
  ExpectLaidOutAs(moved, at144, 144, InfoCompared);
  EXPECT_TRUE(::EqualRect(&frameAfterMove, &suggested));
  EXPECT_EQ(moved.FontHeights.at(IDC_LTITLE), -::MulDiv(14, 144, 72));
}

} // namespace
