// Where the windows' texts and up-downs stand, measured in the pixels the real windows draw, at
// the DPI the prefix gives every program (LogPixels: CMakeLists.txt runs these tests again at
// 120, 144 and 192), in Dutch, English and German. Texts are compared by their ink, a pixel
// darker than the frames and the faces; where a label and its box are compared, both show the
// same digits, whose ink then stands exactly where each control puts its line of text.
// KORVANTA_SCREENSHOTS=DIR keeps what each window drew there, as a bitmap per window, language
// and DPI.
#include "Application.h"
#include "FInfo.h"
#include "FPost.h"
#include "Main.h"
#include "Resource.h"
#include "StoreSandbox.h"
#include "Translation.h"
#include "UserLanguage.h"
#include "WindowDriver.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <windowsx.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <vector>

using namespace korvanta;
using namespace korvanta::test;

namespace {

const TVolumeSizes Mb15{15728640, 3000, 15744000, 384000, 41};

UINT ScreenDpi() {
  HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return static_cast<UINT>(dpi);
}

RECT ClientRect(HWND window) {
  RECT client;
  ::GetClientRect(window, &client);
  return client;
}

// What a window has drawn in its client area, or the screen (no window) in an area of it.
class TPainted {
public:
  explicit TPainted(HWND window) : TPainted(window, ClientRect(window)) {}
  TPainted(HWND window, const RECT& area) {
    FWidth = area.right - area.left;
    FHeight = area.bottom - area.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = FWidth;
    info.bmiHeader.biHeight = -FHeight; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC dc = ::GetDC(window);
    HDC memory = ::CreateCompatibleDC(dc);
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, FWidth, FHeight, dc, area.left, area.top, SRCCOPY);
    ::GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    FPixels.assign(pixels, pixels + static_cast<std::size_t>(FWidth * FHeight));
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(window, dc);
  }

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // 0x00RRGGBB; outside the client area the background's.
  DWORD At(int x, int y) const {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
      return Background();
    return FPixels[static_cast<std::size_t>(y * FWidth + x)] & 0xFFFFFF;
  }
  DWORD Background() const { return FPixels.empty() ? 0 : FPixels.front() & 0xFFFFFF; }

  // As a 24-bit bitmap file, for a person to look at.
  void Save(const std::string& path) const {
    const int stride = (FWidth * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = FWidth;
    header.biHeight = -FHeight;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biSizeImage = static_cast<DWORD>(stride * FHeight);
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + header.biSizeImage;
    std::vector<BYTE> rows(header.biSizeImage);
    for (int y = 0; y < FHeight; ++y)
      for (int x = 0; x < FWidth; ++x) {
        const DWORD pixel = At(x, y);
        BYTE* at = &rows[static_cast<std::size_t>(y * stride + x * 3)];
        at[0] = pixel & 0xFF;
        at[1] = (pixel >> 8) & 0xFF;
        at[2] = (pixel >> 16) & 0xFF;
      }
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
      std::fwrite(&file, sizeof file, 1, out);
      std::fwrite(&header, sizeof header, 1, out);
      std::fwrite(rows.data(), 1, rows.size(), out);
      std::fclose(out);
    }
  }

private:
  int FWidth = 0, FHeight = 0;
  std::vector<DWORD> FPixels;
};

bool IsInk(DWORD pixel) {
  const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  return (r * 11 + g * 16 + b * 5) / 32 < 100;
}

// The bounds of what is drawn within an area: the ink of a text, or every pixel that is not
// the background's.
struct TDrawn {
  int Left = 0, Top = 0, Right = -1, Bottom = -1; // inclusive
  bool Found() const { return Right >= Left; }
};

TDrawn DrawnIn(const TPainted& painted, const RECT& area, const std::function<bool(DWORD)>& is) {
  TDrawn drawn{area.right, area.bottom, -1, -1};
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (is(painted.At(x, y))) {
        drawn.Left = std::min(drawn.Left, x);
        drawn.Top = std::min(drawn.Top, y);
        drawn.Right = std::max(drawn.Right, x);
        drawn.Bottom = std::max(drawn.Bottom, y);
      }
  if (!drawn.Found())
    drawn = {};
  return drawn;
}

TDrawn InkIn(const TPainted& painted, const RECT& area) { return DrawnIn(painted, area, IsInk); }

// A control's window rectangle, or its client area, in the client coordinates of the window.
RECT RectIn(HWND window, HWND control, bool clientArea = false) {
  RECT rect;
  if (clientArea)
    ::GetClientRect(control, &rect);
  else
    ::GetWindowRect(control, &rect);
  ::MapWindowPoints(clientArea ? control : nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Where a control draws its text, less any frame: a combo box's in its edit.
HWND TextArea(HWND control) {
  COMBOBOXINFO combo{};
  combo.cbSize = sizeof combo;
  return ::GetComboBoxInfo(control, &combo) && combo.hwndItem != nullptr ? combo.hwndItem : control;
}

RECT ClientIn(HWND window, HWND control) { return RectIn(window, control, true); }

// Repaints the window now, from whichever thread, and lets it settle.
void Repaint(HWND window) {
  ::RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  ::Sleep(50);
}

struct TLanguageCase {
  const char* Name;
  LANGID UiLanguage;
  const wchar_t* PostCaption;
};

const TLanguageCase Languages[] = {{"nl", 0x0413, L"Post plannen"},
                                   {"en", 0x0409, L"Plan a post"},
                                   {"de", 0x0407, L"Post planen"}};

struct TLabelBox {
  int Label;
  int Box;
};

const TLabelBox MainLabels[] = {{IDC_LABEL1, IDC_CBGEWENSTERAR},
                                {IDC_LABEL2, IDC_CBYENCLINES},
                                {IDC_LABEL3, IDC_EMEESTEFFICIENTRAR},
                                {IDC_LABEL4, IDC_EMEESTEFFICIENTPAR},
                                {IDC_LABEL5, IDC_LSEGMENTENPERBLOCK}};
const TLabelBox InfoLabels[] = {{IDC_INFOLABEL2, IDC_URLLABEL2}, {IDC_INFOLABEL1, IDC_URLLABEL1}};
const TLabelBox PostLabels[] = {
    {IDC_POSTLABEL1, IDC_CBPOSTSIZE},      {IDC_POSTLABEL2, IDC_EPOSTNAME},
    {IDC_POSTLABEL3, IDC_EREDUNDANCY},     {IDC_POSTLABEL4, IDC_LPOSTRARFILES},
    {IDC_POSTLABEL5, IDC_LPOSTPAR2BLOCKS}, {IDC_POSTLABEL6, IDC_LPOSTRECOVERY},
    {IDC_POSTLABEL7, IDC_LPOSTUPLOAD},     {IDC_POSTLABEL8, IDC_ERARCOMMAND},
    {IDC_POSTLABEL9, IDC_EPAR2COMMAND}};

// How far a label's text stands below its box's, in pixels: the tops of the same digits in
// fonts of one size, as far apart as their baselines (a link's underline would move a bottom).
struct TOffset {
  int Label = 0;
  int Pixels = 0;
};

// Each label and its box given the same digits; their ink compared.
std::vector<TOffset> LabelOffsets(HWND window, std::span<const TLabelBox> pairs) {
  for (const TLabelBox& pair : pairs) {
    ::SetWindowTextW(TextArea(::GetDlgItem(window, pair.Box)), L"15");
    ::SetWindowTextW(::GetDlgItem(window, pair.Label), L"15");
  }
  Repaint(window);
  const TPainted painted(window);
  std::vector<TOffset> offsets;
  for (const TLabelBox& pair : pairs) {
    const TDrawn label = InkIn(painted, ClientIn(window, ::GetDlgItem(window, pair.Label)));
    const TDrawn box = InkIn(painted, ClientIn(window, TextArea(::GetDlgItem(window, pair.Box))));
    EXPECT_TRUE(label.Found() && box.Found()) << "no digits in " << pair.Label << " or its box";
    offsets.push_back({pair.Label, label.Top - box.Top});
  }
  return offsets;
}

// How an up-down is drawn beside its box: each one's drawn bounds in the rows about the box.
struct TUpDownDrawn {
  TDrawn Box, UpDown;
  int TemplateWidth = 0; // the up-down's width in the template, in pixels at the window's DPI
};

TUpDownDrawn UpDownDrawn(HWND window, int upDownId, int boxId, int templateWidthUnits,
                         UINT dpi = ScreenDpi()) {
  Repaint(window);
  const TPainted painted(window);
  HWND boxControl = ::GetDlgItem(window, boxId);
  const RECT box = RectIn(window, boxControl);
  const RECT upDown = RectIn(window, ::GetDlgItem(window, upDownId));
  // A few pixels about them, less than the rows above and below are apart.
  const int margin = static_cast<int>(3 * dpi / 96);
  const int top = std::min(box.top, upDown.top) - margin;
  const int bottom = std::max(box.bottom, upDown.bottom) + margin;
  const DWORD background = painted.Background();
  const auto drawn = [background](DWORD pixel) { return pixel != background; };
  TUpDownDrawn result;
  result.Box = DrawnIn(painted, {box.left, top, box.right, bottom}, drawn);
  result.UpDown = DrawnIn(
      painted, {std::max(box.right, upDown.left), top, upDown.right + margin, bottom}, drawn);
  // What the dialog manager makes of the template's width in the window's font: a quarter of
  // the letters' average width a unit.
  HDC dc = ::GetDC(boxControl);
  HGDIOBJ old = ::SelectObject(dc, GetWindowFont(boxControl));
  SIZE letters{};
  ::GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52,
                          &letters);
  ::SelectObject(dc, old);
  ::ReleaseDC(boxControl, dc);
  const int baseX = (letters.cx / 26 + 1) / 2;
  result.TemplateWidth = ::MulDiv(templateWidthUnits, baseX, 4);
  return result;
}

// Where the plan's rows and the advice stand in the post dialog: each row's baseline, with the
// same digits in each of the four results, and the advice's ink.
struct TPlanDrawn {
  std::vector<int> RowBaselines; // RAR files, PAR2 blocks, recovery files, upload
  std::vector<int> RowHeights;   // their figures' areas, a line or more as their texts need
  TDrawn Advice;
  RECT AdviceArea{};
  int AdviceTextHeight = 0; // what its text needs, wrapped in its width
  // The advice's button, while it shows: what it draws (its face differs from the dialog's
  // background only by its edges), its caption's ink, and whether the caption fits in it.
  bool ButtonShown = false;
  RECT ButtonArea{};
  TDrawn Button, ButtonCaption;
  bool ButtonCaptionFits = false;
  int ClientHeight = 0;
  int CloseBottom = 0; // the Close button's, which ends the dialog
};

TPlanDrawn PlanDrawn(HWND dialog) {
  TPlanDrawn plan;
  HWND advice = ::GetDlgItem(dialog, IDC_LPOSTPAR2ADVICE);
  plan.AdviceArea = ClientIn(dialog, advice);
  Repaint(dialog);
  const TPainted adviceShown(dialog);
  plan.Advice = InkIn(adviceShown, plan.AdviceArea);
  const std::wstring text = Text(advice);
  RECT needed{0, 0, plan.AdviceArea.right - plan.AdviceArea.left, 0};
  HDC dc = ::GetDC(advice);
  HGDIOBJ old = ::SelectObject(dc, GetWindowFont(advice));
  if (!text.empty())
    ::DrawTextW(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  ::SelectObject(dc, old);
  ::ReleaseDC(advice, dc);
  plan.AdviceTextHeight = needed.bottom;
  HWND button = ::GetDlgItem(dialog, IDC_BNUSEADVICE);
  plan.ButtonShown = ::IsWindowVisible(button) != FALSE;
  if (plan.ButtonShown) {
    plan.ButtonArea = RectIn(dialog, button);
    const DWORD background = adviceShown.Background();
    plan.Button = DrawnIn(adviceShown, plan.ButtonArea,
                          [background](DWORD pixel) { return pixel != background; });
    plan.ButtonCaption = InkIn(adviceShown, plan.ButtonArea);
    plan.ButtonCaptionFits = CaptionFits(button, GetWindowFont(button));
  }
  // The digits in the rows go in last, as typing would change them.
  const int rows[] = {IDC_LPOSTRARFILES, IDC_LPOSTPAR2BLOCKS, IDC_LPOSTRECOVERY, IDC_LPOSTUPLOAD};
  for (int id : rows)
    ::SetWindowTextW(::GetDlgItem(dialog, id), L"15");
  Repaint(dialog);
  const TPainted painted(dialog);
  for (int id : rows) {
    const RECT area = ClientIn(dialog, ::GetDlgItem(dialog, id));
    plan.RowBaselines.push_back(InkIn(painted, area).Bottom);
    plan.RowHeights.push_back(area.bottom - area.top);
  }
  RECT client;
  ::GetClientRect(dialog, &client);
  plan.ClientHeight = client.bottom;
  plan.CloseBottom = RectIn(dialog, ::GetDlgItem(dialog, IDC_BNCLOSE)).bottom;
  return plan;
}

void KeepScreenshot(HWND window, const std::string& name) {
  if (const char* dir = std::getenv("KORVANTA_SCREENSHOTS")) {
    Repaint(window);
    TPainted(window).Save(std::string(dir) + '/' + name + '-' + std::to_string(ScreenDpi()) +
                          "dpi.bmp");
  }
}

// The screen where the windows stand, frames and all (the window manager's, under Wine), with a
// margin.
void KeepScreenshot(std::span<const HWND> windows, const std::string& name) {
  const char* dir = std::getenv("KORVANTA_SCREENSHOTS");
  if (dir == nullptr)
    return;
  RECT all{};
  for (HWND window : windows) {
    Repaint(window);
    RECT frame;
    ::GetWindowRect(window, &frame);
    ::UnionRect(&all, &all, &frame);
  }
  const int margin = static_cast<int>(8 * ScreenDpi() / 96);
  ::InflateRect(&all, margin, margin);
  RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  ::IntersectRect(&all, &all, &screen);
  TPainted(nullptr, all)
      .Save(std::string(dir) + '/' + name + '-' + std::to_string(ScreenDpi()) + "dpi.bmp");
}

class LayoutTest : public ::testing::TestWithParam<TLanguageCase> {
protected:
  static void SetUpTestSuite() { InitApplication(::GetModuleHandleW(nullptr)); }
  void SetUp() override {
    SetTextLanguage(ChooseLanguage(LanguagesFromUiLanguage(GetParam().UiLanguage)));
  }
  void TearDown() override {
    SetTextLanguage(Dutch);
    // A closed main window posts WM_QUIT, which would end the next modal loop at once.
    Pump([](MSG&) { return false; }, 50);
  }

  std::string Name(const char* window) const { return std::string(window) + '-' + GetParam().Name; }

  // Runs `look` on the post dialog while it is open, with these settings.
  void WithPostDialog(TPostSettings settings, const std::function<void(HWND)>& look) {
    TModalWatcher watcher(
        L"" KORVANTA_POST_CLASS, GetParam().PostCaption, VK_ESCAPE, [&](HWND dialog) {
          // No box has the focus, so none draws a caret or a selection into what is measured.
          ::SendMessageW(dialog, WM_NEXTDLGCTL,
                         reinterpret_cast<WPARAM>(::GetDlgItem(dialog, IDC_BNCLOSE)), TRUE);
          ::SendMessageW(::GetDlgItem(dialog, IDC_CBPOSTSIZE), CB_SETEDITSEL, 0, MAKELPARAM(-1, 0));
          look(dialog);
        });
    ASSERT_TRUE(RunPostDialog(Mb15, TFilesizeType::fstMB, settings));
    ASSERT_EQ(watcher.Found().size(), 1u);
  }

  TStoreSandbox FStore;
};

// The largest offset the eye forgives: a pixel up to 120 DPI, two beyond.
int Tolerance(UINT dpi) { return dpi <= 120 ? 1 : 2; }

// Tells a window that it is now on a monitor of another DPI, as Windows does (Wine never does),
// suggesting its frame in proportion.
void MoveToDpi(HWND window, UINT from, UINT to) {
  RECT frame;
  ::GetWindowRect(window, &frame);
  const int dpi = static_cast<int>(to), was = static_cast<int>(from);
  RECT suggested{frame.left, frame.top, frame.left + ::MulDiv(frame.right - frame.left, dpi, was),
                 frame.top + ::MulDiv(frame.bottom - frame.top, dpi, was)};
  ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
}

// The DPI the window-moving cases move to: another of the four.
UINT OtherDpi() { return ScreenDpi() == 192 ? 120 : 192; }

void ExpectOnTheBaseline(const std::vector<TOffset>& offsets, const std::string& window,
                         UINT dpi = ScreenDpi()) {
  std::string figures;
  for (const TOffset& offset : offsets) {
    figures += ' ' + std::to_string(offset.Label) + ':' + std::to_string(offset.Pixels);
    EXPECT_LE(std::abs(offset.Pixels), Tolerance(dpi))
        << window << " at " << dpi << " DPI: label " << offset.Label << " stands " << offset.Pixels
        << " pixels below its box's text";
  }
  std::printf("[ baselines ] %s %u DPI, label:offset%s\n", window.c_str(), dpi, figures.c_str());
}

// Flush with its box: as high, its top and bottom on the box's, the first column drawn right
// after the box's last, and as wide as the template makes it at this DPI.
void ExpectFlush(const TUpDownDrawn& drawn, const std::string& window, UINT dpi = ScreenDpi()) {
  ASSERT_TRUE(drawn.Box.Found() && drawn.UpDown.Found()) << window;
  std::printf("[ up-down   ] %s %u DPI: box rows %d-%d, up-down rows %d-%d, columns %d-%d "
              "(box ends at %d)\n",
              window.c_str(), dpi, drawn.Box.Top, drawn.Box.Bottom, drawn.UpDown.Top,
              drawn.UpDown.Bottom, drawn.UpDown.Left, drawn.UpDown.Right, drawn.Box.Right);
  EXPECT_EQ(drawn.UpDown.Top, drawn.Box.Top) << window << " at " << dpi << " DPI";
  EXPECT_EQ(drawn.UpDown.Bottom, drawn.Box.Bottom) << window << " at " << dpi << " DPI";
  EXPECT_EQ(drawn.UpDown.Left, drawn.Box.Right + 1) << window << " at " << dpi << " DPI";
  EXPECT_NEAR(drawn.UpDown.Right - drawn.UpDown.Left + 1, drawn.TemplateWidth, 1)
      << window << " at " << dpi << " DPI";
}

// As it starts, and moved to a monitor of another DPI.
TEST_P(LayoutTest, MainWindowLabelsAndUpDownStandOnTheirBoxes) {
  TFmMain window;
  ::ShowWindow(window.Handle(), SW_SHOWNORMAL);
  ::SetForegroundWindow(window.Handle());
  ::SetFocus(::GetDlgItem(window.Handle(), ID_ASTARTCALC));
  Pump([&window](MSG& message) { return window.PreTranslateMessage(message); }, 200);
  KeepScreenshot(window.Handle(), Name("main"));
  ExpectFlush(UpDownDrawn(window.Handle(), IDC_UDLINES, IDC_CBYENCLINES, 11), Name("main"));
  ExpectOnTheBaseline(LabelOffsets(window.Handle(), MainLabels), Name("main"));
  MoveToDpi(window.Handle(), ScreenDpi(), OtherDpi());
  Pump([&window](MSG& message) { return window.PreTranslateMessage(message); }, 100);
  ExpectFlush(UpDownDrawn(window.Handle(), IDC_UDLINES, IDC_CBYENCLINES, 11, OtherDpi()),
              Name("main-moved"), OtherDpi());
  ExpectOnTheBaseline(LabelOffsets(window.Handle(), MainLabels), Name("main-moved"), OtherDpi());
}

TEST_P(LayoutTest, InfoDialogLabelsStandOnTheirLinksBaseline) {
  std::vector<TOffset> offsets;
  TModalWatcher watcher(L"" KORVANTA_INFO_CLASS, L"Info", VK_ESCAPE, [&](HWND dialog) {
    KeepScreenshot(dialog, Name("info"));
    offsets = LabelOffsets(dialog, InfoLabels);
  });
  TFmInfo::ShowFormInfo(nullptr);
  ASSERT_EQ(watcher.Found().size(), 1u);
  ExpectOnTheBaseline(offsets, Name("info"));
}

// The advice's button drawn whole beneath the advice's words and above the recovery row, which
// follows it closely, its caption inside it.
void ExpectButtonInPlace(const TPlanDrawn& plan, int pitch, const std::string& window) {
  ASSERT_TRUE(plan.ButtonShown) << window;
  ASSERT_TRUE(plan.Button.Found() && plan.ButtonCaption.Found()) << window;
  std::printf(
      "[ button    ] %s: advice ink to %d, button drawn %d-%d (caption %d-%d), recovery row "
      "at %d\n",
      window.c_str(), plan.Advice.Bottom, plan.Button.Top, plan.Button.Bottom,
      plan.ButtonCaption.Top, plan.ButtonCaption.Bottom, plan.RowBaselines[2]);
  EXPECT_TRUE(plan.ButtonCaptionFits) << window;
  EXPECT_GT(plan.Button.Top, plan.Advice.Bottom) << window;
  EXPECT_LT(plan.Button.Bottom, plan.RowBaselines[2] - pitch / 2) << window;
  EXPECT_LE(plan.RowBaselines[2] - plan.Button.Bottom, pitch + pitch / 2) << window;
  EXPECT_GT(plan.ButtonCaption.Top, plan.Button.Top) << window;
  EXPECT_LT(plan.ButtonCaption.Bottom, plan.Button.Bottom) << window;
  EXPECT_GE(plan.ButtonArea.left, plan.AdviceArea.left) << window;
  EXPECT_LE(plan.ButtonArea.right, plan.AdviceArea.right) << window;
}

// The post dialog without advice and with: the labels and the up-down as in the main window;
// without advice the recovery row follows the blocks row as the rows above follow each other (a
// row whose figures take more lines as much further), and the dialog ends as much higher; with
// advice the advice is drawn whole between the blocks row and the recovery row, which follows it
// closely (200 GB fits at no line count: words without a button). With the advice's button (15
// GB: from 3,840 lines) the button stands between the words and the recovery row, the dialog as
// much higher as the button's band. Moved to another DPI with the button (the labels' digits in
// the size box ask for it), it stands as at its own DPI.
TEST_P(LayoutTest, PostDialogLabelsUpDownAndAdviceStandInPlace) {
  TPlanDrawn without, with, withButton, movedDpi;
  WithPostDialog({"4", 3, "post", 10}, [&](HWND dialog) {
    KeepScreenshot(std::span(&dialog, 1), Name("post"));
    without = PlanDrawn(dialog);
    ExpectFlush(UpDownDrawn(dialog, IDC_UDREDUNDANCY, IDC_EREDUNDANCY, 11), Name("post"));
    ExpectOnTheBaseline(LabelOffsets(dialog, PostLabels), Name("post"));
    MoveToDpi(dialog, ScreenDpi(), OtherDpi());
    movedDpi = PlanDrawn(dialog);
    ExpectFlush(UpDownDrawn(dialog, IDC_UDREDUNDANCY, IDC_EREDUNDANCY, 11, OtherDpi()),
                Name("post-moved"), OtherDpi());
    ExpectOnTheBaseline(LabelOffsets(dialog, PostLabels), Name("post-moved"), OtherDpi());
  });
  WithPostDialog({"200", 3, "post", 10}, [&](HWND dialog) {
    KeepScreenshot(std::span(&dialog, 1), Name("post-advice"));
    with = PlanDrawn(dialog);
    ExpectOnTheBaseline(LabelOffsets(dialog, PostLabels), Name("post-advice"));
  });
  bool toolLabelFits = false;
  WithPostDialog({"15", 3, "post", 10}, [&](HWND dialog) {
    KeepScreenshot(std::span(&dialog, 1), Name("post-advice-button"));
    withButton = PlanDrawn(dialog);
    ExpectOnTheBaseline(LabelOffsets(dialog, PostLabels), Name("post-advice-button"));
    // The longest of the recovery line's labels, ParPar's.
    HWND tools = ::GetDlgItem(dialog, IDC_CBRECOVERYTOOL);
    ComboBox_SetCurSel(tools, 1);
    FORWARD_WM_COMMAND(dialog, IDC_CBRECOVERYTOOL, tools, CBN_SELCHANGE, ::SendMessageW);
    HWND label = ::GetDlgItem(dialog, IDC_POSTLABEL9);
    toolLabelFits = Text(label) == L"parpar:" && CaptionFits(label, GetWindowFont(label));
  });
  EXPECT_TRUE(toolLabelFits);
  ASSERT_EQ(without.RowBaselines.size(), 4u);
  ASSERT_EQ(with.RowBaselines.size(), 4u);
  // From one row to the next, less what the first row's figures take beyond the second's.
  const auto pitchOf = [](const TPlanDrawn& plan) {
    return plan.RowBaselines[1] - plan.RowBaselines[0] - (plan.RowHeights[0] - plan.RowHeights[1]);
  };
  const int pitch = pitchOf(without);
  const int lineHeight = with.AdviceTextHeight;
  std::printf("[ advice    ] %s %u DPI: row pitch %d, blocks to recovery %d without advice; "
              "advice ink %d-%d of %d needed, recovery row at %d with it; client %d and %d high\n",
              GetParam().Name, ScreenDpi(), pitch,
              without.RowBaselines[2] - without.RowBaselines[1], with.Advice.Top,
              with.Advice.Bottom, with.AdviceTextHeight, with.RowBaselines[2], without.ClientHeight,
              with.ClientHeight);
  EXPECT_FALSE(without.Advice.Found());
  EXPECT_FALSE(without.ButtonShown);
  EXPECT_FALSE(with.ButtonShown);
  EXPECT_NEAR(without.RowBaselines[2] - without.RowBaselines[1], pitch, 1)
      << "an empty band between the blocks and the recovery files";
  EXPECT_NEAR(without.RowBaselines[3] - without.RowBaselines[2],
              pitch + without.RowHeights[2] - without.RowHeights[1], 1);
  ASSERT_TRUE(with.Advice.Found());
  ASSERT_GT(lineHeight, 0);
  // Whole: the area holds the wrapped text; the advice between the two rows.
  EXPECT_GE(with.AdviceArea.bottom - with.AdviceArea.top, with.AdviceTextHeight);
  EXPECT_GT(with.Advice.Top, with.RowBaselines[1]);
  EXPECT_LT(with.Advice.Bottom, with.RowBaselines[2] - pitch / 2);
  // No more than a row's room left between the advice's last line and the recovery row.
  EXPECT_LE(with.RowBaselines[2] - with.Advice.Bottom, pitch + pitch / 2);
  // The dialog as much higher as the rows below the advice are lower.
  const int moved = with.RowBaselines[2] - without.RowBaselines[2];
  EXPECT_GT(moved, 0);
  EXPECT_EQ(with.ClientHeight - without.ClientHeight,
            moved + with.RowHeights[2] + with.RowHeights[3] - without.RowHeights[2] -
                without.RowHeights[3]);
  EXPECT_EQ(with.ClientHeight - with.CloseBottom, without.ClientHeight - without.CloseBottom);
  ASSERT_EQ(withButton.RowBaselines.size(), 4u);
  ASSERT_TRUE(withButton.Advice.Found());
  EXPECT_GE(withButton.AdviceArea.bottom - withButton.AdviceArea.top, withButton.AdviceTextHeight);
  ExpectButtonInPlace(withButton, pitch, Name("post-advice-button"));
  // Its band: the button and the gap beneath it, no more.
  const int buttonBand = (withButton.RowBaselines[2] - withButton.AdviceArea.bottom) -
                         (with.RowBaselines[2] - with.AdviceArea.bottom);
  const int buttonHeight = withButton.ButtonArea.bottom - withButton.ButtonArea.top;
  EXPECT_GT(buttonBand, buttonHeight);
  EXPECT_LE(buttonBand, buttonHeight + pitch / 2);
  EXPECT_EQ(withButton.ClientHeight - withButton.CloseBottom,
            without.ClientHeight - without.CloseBottom);
  ASSERT_EQ(movedDpi.RowBaselines.size(), 4u);
  // The digits in the size box (15 GB) ask for advice and its button: the rows below follow it
  // closely, and the dialog holds them all.
  const int movedPitch = pitchOf(movedDpi);
  ASSERT_TRUE(movedDpi.Advice.Found());
  EXPECT_GE(movedDpi.AdviceArea.bottom - movedDpi.AdviceArea.top, movedDpi.AdviceTextHeight);
  ExpectButtonInPlace(movedDpi, movedPitch, Name("post-moved"));
  EXPECT_LE(movedDpi.CloseBottom, movedDpi.ClientHeight);
  EXPECT_NEAR(movedDpi.ClientHeight - movedDpi.CloseBottom,
              ::MulDiv(without.ClientHeight - without.CloseBottom, static_cast<int>(OtherDpi()),
                       static_cast<int>(ScreenDpi())),
              2);
}

// Opened from the main window, the dialog stands beside it on the screen, top edges level (where
// the work area is high enough), within the work area; where the screen has room on a side (1280
// pixels at 96 DPI), it covers nothing of the window. A post of 15 GB shows the advice's button.
TEST_P(LayoutTest, PostDialogStandsBesideTheMainWindow) {
  FStore.Put(ProgramKey, "PostSize", TStored::String("15"));
  TFmMain window;
  ::ShowWindow(window.Handle(), SW_SHOWNORMAL);
  ::SetForegroundWindow(window.Handle());
  const auto loop = [&window](DWORD milliseconds) {
    Pump([&window](MSG& message) { return window.PreTranslateMessage(message); }, milliseconds);
  };
  loop(200);
  FORWARD_WM_COMMAND(window.Handle(), ID_ASHOWFORMPOST,
                     ::GetDlgItem(window.Handle(), ID_ASHOWFORMPOST), BN_CLICKED, ::PostMessageW);
  loop(400);
  HWND dialog = ::FindWindowW(L"" KORVANTA_POST_CLASS, GetParam().PostCaption);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(dialog, IDC_BNUSEADVICE)));
  RECT main{}, post{}, work{};
  ::GetWindowRect(window.Handle(), &main);
  ::GetWindowRect(dialog, &post);
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  std::printf(
      "[ beside    ] %s %u DPI: window %ld-%ld, dialog %ld-%ld x %ld-%ld, work area %ld-%ld "
      "x %ld-%ld\n",
      GetParam().Name, ScreenDpi(), main.left, main.right, post.left, post.right, post.top,
      post.bottom, work.left, work.right, work.top, work.bottom);
  const int width = post.right - post.left;
  // Level with it, unless the work area is too low for that.
  EXPECT_TRUE(post.top == main.top || post.bottom == work.bottom);
  EXPECT_GE(post.top, work.top);
  EXPECT_LE(post.bottom, work.bottom);
  EXPECT_GE(post.left, work.left);
  EXPECT_LE(post.right, work.right);
  if (work.right - main.right >= width || main.left - work.left >= width) {
    EXPECT_TRUE(post.left >= main.right || post.right <= main.left);
  }
  // No text of the dialog's has the focus, so none draws a caret into the picture, nor a
  // selection.
  ::SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(::GetDlgItem(dialog, IDC_BNCLOSE)),
                 TRUE);
  for (const auto& [owner, box] :
       {std::pair{window.Handle(), IDC_CBGEWENSTERAR}, std::pair{dialog, IDC_CBPOSTSIZE}})
    ::SendMessageW(::GetDlgItem(owner, box), CB_SETEDITSEL, 0, MAKELPARAM(-1, 0));
  loop(100);
  const HWND both[] = {window.Handle(), dialog};
  KeepScreenshot(both, Name("post-beside-main"));
}

INSTANTIATE_TEST_SUITE_P(Language, LayoutTest, ::testing::ValuesIn(Languages),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
