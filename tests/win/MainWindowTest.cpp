// The Win32 main window driven as a user would, under Wine: real keys and clicks through the
// program's own message routing, the modal boxes answered from a second thread. What is checked
// is what the glue does: that keys, clicks and the focus reach the presenter (core/MainPresenter.h,
// whose rules are tested once in tests/core/MainPresenterTest.cpp) and when the exit check does
// not run, the red box, the up-down, the par2 hint's colour and tooltip, the copy buttons through
// the Windows clipboard, Esc, the tab order, and a close that fails.
#include "Application.h"
#include "Desktop.h"
#include "Main.h"
#include "Resource.h"
#include "RowName.h"
#include "StoreSandbox.h"
#include "WindowDriver.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>
#include <string>
#include <string_view>

using namespace korvanta;
using namespace korvanta::test;

namespace {

const std::wstring NotAnInteger = L"'abc' is not a valid integer value.";

class MainWindowTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { InitApplication(::GetModuleHandleW(nullptr)); }

  void SetUp() override {
    FWindow = std::make_unique<TFmMain>();
    ::ShowWindow(Handle(), SW_SHOWNORMAL);
    ::SetForegroundWindow(Handle());
    Loop(200);
    Focus(IDC_CBGEWENSTERAR);
  }

  void TearDown() override {
    if (FWindow == nullptr)
      return;
    if (::IsWindow(Handle()))
      ::SetWindowTextW(Item(IDC_CBGEWENSTERAR), L"15");
    FWindow.reset();
    Loop(50);
  }

  HWND Handle() const { return FWindow->Handle(); }
  HWND Item(int id) const { return ::GetDlgItem(Handle(), id); }
  static HWND Edit(HWND combo) { return ::FindWindowExW(combo, nullptr, L"Edit", nullptr); }

  void Loop(DWORD milliseconds = 150) {
    Pump([this](
             MSG& message) { return FWindow != nullptr && FWindow->PreTranslateMessage(message); },
         milliseconds);
  }

  void Focus(int id) {
    ::SetFocus(Item(id));
    Loop();
  }

  // Replaces the text of a combo box by typing, as its text is all selected when it gets the
  // focus; a completion from the presets is deleted after each key, as a user who wants just
  // these characters does.
  void Type(int comboId, const std::wstring& text) {
    Clear(comboId);
    for (wchar_t c : text) {
      TypeText(std::wstring(1, c));
      Loop(30);
      DWORD start = 0, end = 0;
      ::SendMessageW(Edit(Item(comboId)), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
      if (start != end)
        PressKey(VK_DELETE);
    }
    Loop();
  }

  void Clear(int comboId) {
    Focus(comboId);
    ::SendMessageW(Item(comboId), CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    PressKey(VK_DELETE);
  }

  bool HasFocus(int id) const {
    HWND focus = ::GetFocus();
    return focus != nullptr && (focus == Item(id) || ::IsChild(Item(id), focus));
  }

  // What the edit of a combo box is told to paint with, asked as the edit asks.
  bool IsRed(int comboId) const {
    HDC dc = ::CreateCompatibleDC(nullptr);
    ::SetBkColor(dc, RGB(1, 2, 3));
    ::SendMessageW(Handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(Edit(Item(comboId))));
    const bool red = ::GetBkColor(dc) == RGB(255, 0, 0);
    ::DeleteDC(dc);
    return red;
  }

  void ClickCentre(int id) {
    RECT rect;
    ::GetWindowRect(Item(id), &rect);
    ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&rect), 2);
    Click(Handle(), (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    Loop();
  }

  // An arrow of the up-down: the upper or the lower half.
  void ClickArrow(bool up) {
    RECT rect;
    ::GetWindowRect(Item(IDC_UDLINES), &rect);
    ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&rect), 2);
    const int height = rect.bottom - rect.top;
    Click(Handle(), (rect.left + rect.right) / 2, rect.top + (up ? height / 4 : height * 3 / 4));
    Loop(200);
  }

  TStoreSandbox FStore; // the registry key is gone before and after each test
  std::unique_ptr<TFmMain> FWindow;
};

std::wstring ClipboardText() {
  std::wstring text;
  if (!::OpenClipboard(nullptr))
    return L"<cannot open>";
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(::GlobalLock(data));
    ::GlobalUnlock(data);
  }
  ::CloseClipboard();
  return text;
}

void PutOnClipboard(const std::wstring& text) {
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::wmemcpy(static_cast<wchar_t*>(::GlobalLock(memory)), text.c_str(), text.size() + 1);
  ::GlobalUnlock(memory);
  ::SetClipboardData(CF_UNICODETEXT, memory);
  ::CloseClipboard();
}

// The presenter centres the frame by its outer size.
TEST_F(MainWindowTest, FirstStartIsCentredByTheOuterFrame) {
  RECT frame;
  ::GetWindowRect(Handle(), &frame);
  EXPECT_EQ(frame.left, ::GetSystemMetrics(SM_CXSCREEN) / 2 - (frame.right - frame.left) / 2);
  EXPECT_EQ(frame.top, ::GetSystemMetrics(SM_CYSCREEN) / 2 - (frame.bottom - frame.top) / 2);
}

struct TExitCase {
  const char* name;
  int combo;
  std::wstring text;
  bool refused;
  int next; // where Tab takes the focus when the text passes
};

// Tab out of either box runs the presenter's exit check; a failing one paints the box red and
// keeps the focus, a passing one lets it go on. Which texts fail is the presenter's rule
// (tests/core/MainPresenterTest.cpp).
class ExitCheck : public MainWindowTest, public ::testing::WithParamInterface<TExitCase> {};

TEST_P(ExitCheck, TabOutOfTheBox) {
  const TExitCase& row = GetParam();
  Type(row.combo, row.text);
  PressKey(VK_TAB);
  Loop();
  EXPECT_EQ(IsRed(row.combo), row.refused);
  EXPECT_TRUE(HasFocus(row.refused ? row.combo : row.next));
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, ExitCheck,
    ::testing::Values(
        TExitCase{"sizeLetters", IDC_CBGEWENSTERAR, L"abc", true, 0},
        TExitCase{"sizeWholeNumber", IDC_CBGEWENSTERAR, L"15", false, IDC_CBFILESIZETYPE},
        TExitCase{"linesLetters", IDC_CBYENCLINES, L"abc", true, 0},
        TExitCase{"linesAboveTheRange", IDC_CBYENCLINES, L"20000", true, 0},
        TExitCase{"linesZero", IDC_CBYENCLINES, L"0", true, 0},
        TExitCase{"linesWholeNumber", IDC_CBYENCLINES, L"4000", false, ID_ASTARTCALC}),
    RowName());

struct TCompletionCase {
  const char* name;
  int combo;
  std::wstring typed;
  std::wstring shown; // the completed part, beyond what was typed, is selected
  std::wstring left;  // the text after Tab
};

void PrintTo(const TCompletionCase& row, std::ostream* out) { *out << row.name; }

class AutoComplete : public MainWindowTest,
                     public ::testing::WithParamInterface<TCompletionCase> {};

TEST_P(AutoComplete, CompletesInlineFromTheFirstPresetWithTheCompletedPartSelected) {
  const TCompletionCase& row = GetParam();
  Clear(row.combo);
  TypeText(row.typed);
  Loop();
  EXPECT_EQ(Text(Item(row.combo)), row.shown);
  DWORD start = 0, end = 0;
  ::SendMessageW(Edit(Item(row.combo)), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, row.typed.size());
  EXPECT_EQ(end, row.shown.size());
  PressKey(VK_TAB);
  Loop();
  EXPECT_EQ(Text(Item(row.combo)), row.left);
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, AutoComplete,
    ::testing::Values(
        TCompletionCase{"sizeTwo", IDC_CBGEWENSTERAR, L"2", L"20", L"20"},
        TCompletionCase{"sizeOneThenFive", IDC_CBGEWENSTERAR, L"15", L"15", L"15"},
        TCompletionCase{"sizeBeyondThePresets", IDC_CBGEWENSTERAR, L"7", L"7", L"7"},
        TCompletionCase{"sizeTypedOverTheCompletion", IDC_CBGEWENSTERAR, L"27", L"27", L"27"},
        TCompletionCase{"linesFour", IDC_CBYENCLINES, L"4", L"4000", L"4000"},
        TCompletionCase{"linesThreeThousandAndOne", IDC_CBYENCLINES, L"3001", L"3001", L"3001"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, AutoCompleteLeavesADeletionAsItIs) {
  Clear(IDC_CBGEWENSTERAR);
  TypeText(L"2");
  Loop();
  PressKey(VK_BACK); // the selected completion goes
  Loop();
  EXPECT_EQ(Text(Item(IDC_CBGEWENSTERAR)), L"2");
}

TEST_F(MainWindowTest, ClickOnAnotherControlIsAnExitAndTheClickIsLost) {
  Type(IDC_CBGEWENSTERAR, L"abc");
  TModalWatcher errorBox(MessageBoxClass, L"Korvanta", VK_RETURN);
  ClickCentre(ID_ASTARTCALC);
  EXPECT_TRUE(IsRed(IDC_CBGEWENSTERAR));
  EXPECT_TRUE(HasFocus(IDC_CBGEWENSTERAR));
  EXPECT_TRUE(errorBox.Found().empty()) << "the button was clicked after all";
}

TEST_F(MainWindowTest, AnotherWindowTakingTheFocusIsNoExit) {
  Type(IDC_CBGEWENSTERAR, L"abc");
  HWND other = ::CreateWindowExW(0, L"Edit", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                                 100, nullptr, nullptr, nullptr, nullptr);
  ::SetForegroundWindow(other);
  ::SetFocus(other);
  Loop();
  EXPECT_FALSE(IsRed(IDC_CBGEWENSTERAR));
  EXPECT_EQ(::GetFocus(), other);
  ::DestroyWindow(other);
  ::SetForegroundWindow(Handle());
  Loop();
  EXPECT_FALSE(IsRed(IDC_CBGEWENSTERAR));
}

TEST_F(MainWindowTest, MnemonicRunsItsCommandWithoutAnExit) {
  Type(IDC_CBGEWENSTERAR, L"abc");
  TModalWatcher errorBox(MessageBoxClass, L"Korvanta", VK_RETURN);
  PressKey('B', {VK_MENU});
  Loop(300);
  ASSERT_EQ(errorBox.Found().size(), 1u);
  EXPECT_EQ(errorBox.Found()[0].Message, NotAnInteger);
  EXPECT_FALSE(IsRed(IDC_CBGEWENSTERAR));
  EXPECT_TRUE(HasFocus(IDC_CBGEWENSTERAR));
}

TEST_F(MainWindowTest, ShortcutOpensInfoWithoutAnExit) {
  Type(IDC_CBYENCLINES, L"abc");
  TModalWatcher info(L"KorvantaInfo", L"Info", VK_ESCAPE);
  PressKey(VK_F1, {VK_CONTROL});
  Loop(300);
  EXPECT_EQ(info.Found().size(), 1u);
  EXPECT_FALSE(IsRed(IDC_CBYENCLINES));
  EXPECT_TRUE(HasFocus(IDC_CBYENCLINES));
}

TEST_F(MainWindowTest, RedBoxTurnsBackAtTheFirstKeyAndAtAnArrowClick) {
  Type(IDC_CBGEWENSTERAR, L"abc");
  PressKey(VK_TAB);
  Loop();
  ASSERT_TRUE(IsRed(IDC_CBGEWENSTERAR));
  TypeText(L"x");
  Loop();
  EXPECT_FALSE(IsRed(IDC_CBGEWENSTERAR)) << "still not a number, but changed";
  ::SendMessageW(Item(IDC_CBGEWENSTERAR), CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  TypeText(L"15"); // so that the focus may leave it
  Loop();

  Type(IDC_CBYENCLINES, L"abc");
  PressKey(VK_TAB);
  Loop();
  ASSERT_TRUE(IsRed(IDC_CBYENCLINES));
  ClickArrow(true);
  EXPECT_FALSE(IsRed(IDC_CBYENCLINES));
  EXPECT_EQ(Text(Item(IDC_CBYENCLINES)), L"4000") << "the last position, 3000, one step up";
  EXPECT_TRUE(HasFocus(IDC_CBYENCLINES)) << "the arrows take no focus";
}

struct TArrowCase {
  const char* name;
  std::wstring typed;
  bool up;
  int clicks;
  std::wstring shown;
};

class UpDown : public MainWindowTest, public ::testing::WithParamInterface<TArrowCase> {};

TEST_P(UpDown, StepsByAThousandWithinOneAndTenThousand) {
  const TArrowCase& row = GetParam();
  Type(IDC_CBYENCLINES, row.typed);
  for (int i = 0; i < row.clicks; ++i)
    ClickArrow(row.up);
  EXPECT_EQ(Text(Item(IDC_CBYENCLINES)), row.shown);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, UpDown,
                         ::testing::Values(TArrowCase{"upFrom3000", L"3000", true, 1, L"4000"},
                                           TArrowCase{"upStopsAt10000", L"3000", true, 9, L"10000"},
                                           TArrowCase{"upFrom9500", L"9500", true, 1, L"10000"},
                                           TArrowCase{"downStopsAt1", L"1500", false, 3, L"1"},
                                           TArrowCase{"typedTextOutOfRangeKeepsThePosition",
                                                      L"20000", true, 1, L"4000"}),
                         RowName());

struct TLinesCase {
  const char* name;
  std::wstring typed;
  std::wstring blocksize; // empty: nothing calculated
  std::wstring shown;     // the box's text afterwards
};

// Alt+B, which runs no exit check, calculates with the line count the box shows; a box that
// shows none is refused as the exit check refuses it. A text longer than the up-down reads is
// still the count it names, and the up-down is brought to it.
class CalculationLines : public MainWindowTest, public ::testing::WithParamInterface<TLinesCase> {};

TEST_P(CalculationLines, AreTheBoxsCountOrNone) {
  const TLinesCase& row = GetParam();
  Type(IDC_CBYENCLINES, row.typed);
  PressKey('B', {VK_MENU});
  Loop();
  EXPECT_EQ(Text(Item(IDC_EMEESTEFFICIENTPAR)), row.blocksize);
  EXPECT_EQ(Text(Item(IDC_CBYENCLINES)), row.shown);
  EXPECT_EQ(IsRed(IDC_CBYENCLINES), row.blocksize.empty());
  EXPECT_TRUE(HasFocus(IDC_CBYENCLINES));
}

INSTANTIATE_TEST_SUITE_P(MainWindow, CalculationLines,
                         ::testing::Values(TLinesCase{"inRange", L"5000", L"640000", L"5000"},
                                           TLinesCase{"aboveTheRange", L"20000", L"", L"20000"},
                                           TLinesCase{"zero", L"0", L"", L"0"},
                                           TLinesCase{"longerThanTheUpDownReads",
                                                      L"0000000000000000000005000", L"640000",
                                                      L"5000"}),
                         RowName());

TEST_F(MainWindowTest, CopyButtonsPutTheLastShownValuesOnTheClipboard) {
  PutOnClipboard(L"earlier");
  PressKey('B', {VK_MENU});
  Loop();
  ClickCentre(IDC_BNCOPYRARFILESIZE);
  EXPECT_EQ(ClipboardText(), L"15744000");
  ClickCentre(IDC_BNCOPYPARBLOCKSIZE);
  EXPECT_EQ(ClipboardText(), L"384000");
  EXPECT_TRUE(HasFocus(IDC_CBGEWENSTERAR)) << "the copy buttons take no focus";
}

TEST_F(MainWindowTest, BusyClipboardShowsTheErrorAndKeepsItsContents) {
  PutOnClipboard(L"earlier");
  HANDLE opened = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread holder([&] {
    ::OpenClipboard(nullptr);
    ::SetEvent(opened);
    ::WaitForSingleObject(release, 10000);
    ::CloseClipboard();
  });
  ::WaitForSingleObject(opened, 10000);
  {
    TModalWatcher errorBox(MessageBoxClass, L"Korvanta", VK_RETURN);
    ClickCentre(IDC_BNCOPYPARBLOCKSIZE);
    Loop(300);
    ASSERT_EQ(errorBox.Found().size(), 1u);
    EXPECT_EQ(errorBox.Found()[0].Message, L"Cannot open clipboard.");
  }
  ::SetEvent(release);
  holder.join();
  EXPECT_EQ(ClipboardText(), L"earlier");
  ::CloseHandle(opened);
  ::CloseHandle(release);
}

TEST_F(MainWindowTest, F1OpensTheHelpPageWithoutAnExit) {
  std::vector<std::pair<std::string, std::wstring>> opened;
  const auto saved = UrlOpener;
  UrlOpener = [&opened](HWND, const std::string& address, const std::wstring& directory) {
    opened.emplace_back(address, directory);
  };
  Type(IDC_CBGEWENSTERAR, L"abc");
  PressKey(VK_F1);
  Loop();
  UrlOpener = saved;
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first,
            std::string("http://") + KORVANTA_MAKER_HOST + "/exe/app.php?id=4&action=1");
  EXPECT_EQ(opened[0].second, L"") << "no working directory";
  EXPECT_FALSE(IsRed(IDC_CBGEWENSTERAR));
}

TEST_F(MainWindowTest, EscapeLeavesTheWindowOpen) {
  PressKey(VK_ESCAPE);
  Loop();
  EXPECT_TRUE(::IsWindowVisible(Handle()));
}

TEST_F(MainWindowTest, FailedCloseKeepsTheWindowAndALaterOneSaves) {
  Type(IDC_CBGEWENSTERAR, L"abc");
  {
    TModalWatcher errorBox(MessageBoxClass, L"Korvanta", VK_RETURN);
    PressKey('S', {VK_MENU});
    Loop(300);
    ASSERT_EQ(errorBox.Found().size(), 1u);
    EXPECT_EQ(errorBox.Found()[0].Message, NotAnInteger);
  }
  Loop();
  ASSERT_TRUE(::IsWindow(Handle()));
  EXPECT_EQ(FStore.Get(ProgramKey, "RarFilesize"), std::nullopt) << "nothing written";
  EXPECT_TRUE(HasFocus(IDC_CBGEWENSTERAR)) << "the focus back where it was";

  Type(IDC_CBGEWENSTERAR, L"20");
  HWND window = Handle();
  ::SendMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(::IsWindow(window));
  MSG quit;
  ASSERT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 0u) << "the exit code";
  EXPECT_EQ(FStore.Get(ProgramKey, "RarFilesize"), TStored::Dword(20));
}

// A stored text with a control character (U+0000 to U+001F, DEL), which the registry holds but
// the store refuses to write, never keeps the window from closing: the close goes through
// without a box and writes the values after it (Redundancy, missing here, comes last). The text
// reads as missing, its default written in its place; Windows reads a REG_SZ up to its first
// zero, so with U+0000 the part before it comes back.
TEST_F(MainWindowTest, AStoredTextWithAControlCharacterNeverKeepsTheWindowOpen) {
  for (const char* name : {"PostSize", "PostName"}) {
    for (int c = 0; c <= 0x7F; c = c == 0x1F ? 0x7F : c + 1) {
      SCOPED_TRACE(::testing::Message() << name << " with character " << c);
      FWindow.reset();
      ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Huvelstam");
      std::string text = "my";
      text += static_cast<char>(c);
      text += "post";
      FStore.Put(ProgramKey, name, TStored::String(text));
      FStore.Put(ProgramKey, "PostSizeType", TStored::Dword(1));
      FWindow = std::make_unique<TFmMain>();
      HWND window = Handle();
      {
        TModalWatcher errorBox(MessageBoxClass, L"Korvanta", VK_RETURN);
        ::SendMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(errorBox.Found().size(), 0u);
      }
      EXPECT_FALSE(::IsWindow(window));
      MSG quit;
      EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
      const bool isSize = std::string_view(name) == "PostSize";
      EXPECT_EQ(FStore.Get(ProgramKey, name), TStored::String(c == 0   ? "my"
                                                              : isSize ? "4"
                                                                       : "post"));
      EXPECT_EQ(FStore.Get(ProgramKey, "Redundancy"), TStored::Dword(10));
      EXPECT_EQ(FStore.Get(ProgramKey, "PostSizeType"), TStored::Dword(1));
    }
  }
  FWindow.reset();
}

// The session ends with the window open: Windows asks (WM_QUERYENDSESSION), the window
// agrees, and at the end (WM_ENDSESSION) it saves as a close does and goes, with the exit
// code 0 and no box, also when the save fails. An end that another program cancelled leaves
// everything as it was.
struct TSessionEndCase {
  const char* name;
  std::wstring size;
  BOOL ending;
  std::optional<TStored> stored; // RarFilesize afterwards
  bool windowGone;
};

void PrintTo(const TSessionEndCase& row, std::ostream* out) { *out << row.name; }

class SessionEnd : public MainWindowTest, public ::testing::WithParamInterface<TSessionEndCase> {};

TEST_P(SessionEnd, SavesOnceWithoutABox) {
  const TSessionEndCase& row = GetParam();
  Type(IDC_CBGEWENSTERAR, row.size);
  HWND window = Handle();
  TModalWatcher errorBox(MessageBoxClass, L"Korvanta", VK_RETURN);
  EXPECT_EQ(::SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
  ::SendMessageW(window, WM_ENDSESSION, static_cast<WPARAM>(row.ending), ENDSESSION_LOGOFF);
  Loop(300);
  EXPECT_TRUE(errorBox.Found().empty());
  EXPECT_EQ(FStore.Get(ProgramKey, "RarFilesize"), row.stored);
  EXPECT_EQ(!::IsWindow(window), row.windowGone);
  if (row.windowGone) {
    // The quit message has been taken by the loop; the window's object stays behind, closed.
    EXPECT_EQ(FWindow->Handle(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, SessionEnd,
    ::testing::Values(TSessionEndCase{"savesAndGoes", L"20", TRUE, TStored::Dword(20), true},
                      TSessionEndCase{"failedSaveIsLostQuietly", L"abc", TRUE, std::nullopt, true},
                      TSessionEndCase{"cancelledEndChangesNothing", L"20", FALSE, std::nullopt,
                                      false}),
    RowName());

// A stored frame that lies not wholly on the screen (a monitor unplugged, a resolution
// lowered) is moved the least distance onto it; one wholly on it stays. The store keeps what
// it held until the next close.
struct TStoredPositionCase {
  const char* name;
  std::int32_t left;
  std::int32_t top;
  bool right;  // shown against the screen's right edge, else at the stored left
  bool bottom; // shown against the bottom, else at the stored top
};

void PrintTo(const TStoredPositionCase& row, std::ostream* out) { *out << row.name; }

class StoredPosition : public MainWindowTest,
                       public ::testing::WithParamInterface<TStoredPositionCase> {};

TEST_P(StoredPosition, IsShownWhollyOnTheScreen) {
  const TStoredPositionCase& row = GetParam();
  FWindow.reset();
  for (const auto& [name, value] : {std::pair{"RarFilesize", 15},
                                    {"yEncLines", 3000},
                                    {"RarFilesizeType", 2},
                                    {"MainWindowPosTop", row.top},
                                    {"MainWindowPosLeft", row.left}})
    FStore.Put(ProgramKey, name, TStored::Dword(static_cast<std::uint32_t>(value)));
  FWindow = std::make_unique<TFmMain>();
  RECT frame;
  ::GetWindowRect(Handle(), &frame);
  RECT work;
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const LONG width = frame.right - frame.left;
  const LONG height = frame.bottom - frame.top;
  EXPECT_EQ(frame.left, row.right ? work.right - width : std::max<LONG>(row.left, work.left));
  EXPECT_EQ(frame.top, row.bottom ? work.bottom - height : std::max<LONG>(row.top, work.top));
  EXPECT_EQ(FStore.Get(ProgramKey, "MainWindowPosLeft"),
            TStored::Dword(static_cast<std::uint32_t>(row.left)));
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, StoredPosition,
    ::testing::Values(TStoredPositionCase{"onTheScreenStays", 100, 150, false, false},
                      TStoredPositionCase{"farBottomRight", 3000, 3000, true, true},
                      TStoredPositionCase{"farTopLeft", -2000, -2000, false, false},
                      TStoredPositionCase{"belowTheBottomEdge", 100, 1000, false, true}),
    RowName());

// The stored settings are what the window opens with, the line count in its box as the up-down's
// number, from which the arrows then step.
TEST_F(MainWindowTest, OpensWithTheStoredSettingsAndTheArrowsStepFromThem) {
  FWindow.reset();
  for (const auto& [name, value] : {std::pair{"RarFilesize", 20},
                                    {"yEncLines", 5000},
                                    {"RarFilesizeType", 1},
                                    {"MainWindowPosTop", 100},
                                    {"MainWindowPosLeft", 100}})
    FStore.Put(ProgramKey, name, TStored::Dword(static_cast<std::uint32_t>(value)));
  FWindow = std::make_unique<TFmMain>();
  ::ShowWindow(Handle(), SW_SHOWNORMAL);
  ::SetForegroundWindow(Handle());
  Loop(200);
  EXPECT_EQ(Text(Item(IDC_CBGEWENSTERAR)), L"20");
  EXPECT_EQ(Text(Item(IDC_CBYENCLINES)), L"5000");
  EXPECT_EQ(ComboBox_GetCurSel(Item(IDC_CBFILESIZETYPE)), 1);
  EXPECT_EQ(reinterpret_cast<HWND>(::SendMessageW(Item(IDC_UDLINES), UDM_GETBUDDY, 0, 0)),
            Item(IDC_CBYENCLINES));
  ClickArrow(true);
  EXPECT_EQ(Text(Item(IDC_CBYENCLINES)), L"6000");
  ClickArrow(false);
  ClickArrow(false);
  EXPECT_EQ(Text(Item(IDC_CBYENCLINES)), L"4000");
}

// Minimised or maximised at the close, the window stores where it stood before, in screen
// coordinates, whatever the task bar takes at the top or the left.
TEST_F(MainWindowTest, MinimisedOrMaximisedStoresTheNormalPositionOnTheScreen) {
  for (int show : {SW_MINIMIZE, SW_MAXIMIZE}) {
    FWindow.reset();
    FWindow = std::make_unique<TFmMain>();
    ::ShowWindow(Handle(), SW_SHOWNORMAL);
    ::SetWindowPos(Handle(), nullptr, 200, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Loop();
    ::ShowWindow(Handle(), show);
    Loop();
    ::SendMessageW(Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(FStore.Get(ProgramKey, "MainWindowPosLeft"), TStored::Dword(200)) << show;
    EXPECT_EQ(FStore.Get(ProgramKey, "MainWindowPosTop"), TStored::Dword(250)) << show;
    MSG quit;
    ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  }
}

// The presenter's par2 hint on the block count (tests/core/MainPresenterTest.cpp) shows red
// with a tooltip, and goes again; the count itself, and where it stands, are as they would be
// without the hint.
struct TPar2LimitCase {
  const char* name;
  std::wstring before; // size calculated earlier at the same line count, if any
  std::wstring size;   // MB
  std::wstring lines;
  std::wstring blocks;
  std::wstring hint;
};

const std::wstring Refused =
    L"Meer dan 32.768 PAR2 blocks per RAR bestand: par2 weigert zo'n bestand.\n";

class Par2Limit : public MainWindowTest, public ::testing::WithParamInterface<TPar2LimitCase> {
protected:
  // The window's tooltip that has the block count among its tools.
  HWND BlocksTip() const {
    HWND tip = nullptr;
    while ((tip = ::FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) != nullptr) {
      TTTOOLINFOW tool{};
      tool.cbSize = sizeof tool;
      tool.hwnd = Handle();
      tool.uId = IDC_LSEGMENTENPERBLOCK;
      if (::GetWindow(tip, GW_OWNER) == Handle() &&
          ::SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)))
        return tip;
    }
    return nullptr;
  }

  std::wstring TipText() const {
    wchar_t text[512] = L"";
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = Handle();
    tool.uId = IDC_LSEGMENTENPERBLOCK;
    tool.lpszText = text;
    ::SendMessageW(BlocksTip(), TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
    return text;
  }

  // The colour the label is told to write in, asked as the label asks.
  COLORREF BlocksColour() const {
    HDC dc = ::CreateCompatibleDC(nullptr);
    ::SetTextColor(dc, RGB(1, 2, 3));
    ::SendMessageW(Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(Item(IDC_LSEGMENTENPERBLOCK)));
    const COLORREF colour = ::GetTextColor(dc);
    ::DeleteDC(dc);
    return colour;
  }

  // The pointer comes to rest on the label, as a user's hand does.
  void Hover(int id) {
    RECT rect;
    ::GetWindowRect(Item(id), &rect);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = ::MulDiv(rect.left + 3, 65536, ::GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = ::MulDiv(rect.top + 3, 65536, ::GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof input);
  }

  bool TipShownWithin(DWORD milliseconds) {
    for (DWORD waited = 0; waited < milliseconds; waited += 100) {
      Loop(100);
      if (::IsWindowVisible(BlocksTip()))
        return true;
    }
    return false;
  }
};

TEST_P(Par2Limit, BlocksBeyondItShowRedWithATooltip) {
  const TPar2LimitCase& row = GetParam();
  RECT before;
  ::GetWindowRect(Item(IDC_LSEGMENTENPERBLOCK), &before);
  ComboBox_SetCurSel(Item(IDC_CBFILESIZETYPE), 2);
  Type(IDC_CBYENCLINES, row.lines);
  if (!row.before.empty()) {
    Type(IDC_CBGEWENSTERAR, row.before);
    PressKey('B', {VK_MENU});
    Loop();
  }
  Type(IDC_CBGEWENSTERAR, row.size);
  ClickCentre(ID_ASTARTCALC);

  EXPECT_EQ(Text(Item(IDC_LSEGMENTENPERBLOCK)), row.blocks);
  RECT after;
  ::GetWindowRect(Item(IDC_LSEGMENTENPERBLOCK), &after);
  EXPECT_TRUE(::EqualRect(&before, &after)) << "the block count moved";
  EXPECT_EQ(Text(Item(IDC_CBYENCLINES)), row.lines);
  EXPECT_EQ(BlocksColour() == RGB(255, 0, 0), !row.hint.empty());
  ASSERT_NE(BlocksTip(), nullptr);
  EXPECT_EQ(TipText(), row.hint);
  Hover(IDC_LSEGMENTENPERBLOCK);
  EXPECT_EQ(TipShownWithin(row.hint.empty() ? 1500 : 5000), !row.hint.empty());
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, Par2Limit,
    ::testing::Values(TPar2LimitCase{"within", L"", L"15", L"3000", L"41", L""},
                      TPar2LimitCase{"beyond", L"", L"7", L"1", L"57344",
                                     Refused + L"Vanaf 2 yEnc lines per artikel past het."},
                      TPar2LimitCase{"backWithinAfterBeyond", L"7", L"4", L"1", L"32768", L""}),
    RowName());

TEST_F(MainWindowTest, TabGoesThroughTheControlsInOrder) {
  const int order[] = {IDC_CBFILESIZETYPE,     IDC_CBYENCLINES,        ID_ASTARTCALC,
                       IDC_EMEESTEFFICIENTRAR, IDC_EMEESTEFFICIENTPAR, ID_ASHOWFORMINFO,
                       ID_ASHOWHELP,           ID_ASHOWFORMPOST,       ID_ACLOSEFORMMAIN,
                       IDC_CBGEWENSTERAR};
  for (int id : order) {
    PressKey(VK_TAB);
    Loop(80);
    EXPECT_TRUE(HasFocus(id)) << "expected control " << id;
  }
}

} // namespace
