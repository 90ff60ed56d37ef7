// The Win32 post dialog under Wine with a walk of many files: dropped onto it (WM_DROPFILES, as
// Explorer drops), summed off the window's thread, so that the dialog answers WM_NULL while it
// runs (how long it took is printed); the count from half a second on; Esc stops the
// walk with every input as it was and the dialog open, and the next Esc closes it. A whole walk
// puts its sum and the folder's name in.
//
// And driven with real keys as a user drives it: the reason beneath
// a red box, visible and given to a screen reader as the box's description, the focus moving on
// from it; the whole par2 command at the opening and the command boxes growing with a wider
// dialog; Copy plan by its mnemonic. The rules are the presenter's
// (tests/core/PostPresenterTest.cpp).
//
// And open beside the main window, not modal: the window's Bereken reaches it, the advice's
// button (after the recovery tool in the Tab order) sets the window's line count and calculates,
// Post... again brings the one dialog to the front, the recovery line and its copy button are
// named after the tool, and the window's close or the session's end saves the dialog's values.
#include "Application.h"
#include "FPost.h"
#include "Main.h"
#include "Resource.h"
#include "RowName.h"
#include "StoreSandbox.h"
#include "Texts.h"
#include "Wide.h"
#include "WindowDriver.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <oleacc.h>
#include <shlobj.h>
#include <windowsx.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

using namespace korvanta;
using namespace korvanta::test;
namespace fs = std::filesystem;

namespace {

const TVolumeSizes Mb15{15728640, 3000, 15744000, 384000, 41};

// A folder of empty files, 1000 to a subfolder.
fs::path ManyFiles(int count) {
  const fs::path root =
      fs::temp_directory_path() / ("korvanta-many-" + std::to_string(::GetCurrentProcessId()));
  fs::remove_all(root);
  for (int i = 0; i < count; ++i) {
    const fs::path folder = root / std::to_string(i / 1000);
    if (i % 1000 == 0)
      fs::create_directories(folder);
    HANDLE file = ::CreateFileW((folder / std::to_wstring(i)).c_str(), GENERIC_WRITE, 0, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ::CloseHandle(file);
  }
  return root;
}

// What Explorer hands a window that takes drops: the paths in a DROPFILES block.
HGLOBAL DropOf(const std::wstring& path) {
  const std::size_t bytes = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
  HGLOBAL memory = ::GlobalAlloc(GHND, bytes);
  auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::copy(path.begin(), path.end(),
            reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(drop) + sizeof(DROPFILES)));
  ::GlobalUnlock(memory);
  return memory;
}

// How the dialog answered WM_NULL while until() was false: how often, and the longest it took.
struct TAnswers {
  int count = 0;
  long long longest = 0;
};
template <class Until> TAnswers Answers(HWND dialog, Until until, int seconds = 120) {
  TAnswers answers;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!until() && std::chrono::steady_clock::now() < end) {
    const auto asked = std::chrono::steady_clock::now();
    DWORD_PTR result = 0;
    if (::SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result) != 0)
      ++answers.count;
    answers.longest =
        std::max<long long>(answers.longest, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 std::chrono::steady_clock::now() - asked)
                                                 .count());
    ::Sleep(20);
  }
  return answers;
}

TEST(PostDialogWalk, AnswersThroughoutEscStopsItAndAWholeWalkGivesTheSum) {
  InitApplication(::GetModuleHandleW(nullptr));
  const fs::path root = ManyFiles(100000);
  TPostSettings settings{"4", 3, "kept", 10};
  TAnswers untilCounting, untilTheEnd;
  std::wstring counting, stopped, sizeAfterStop, nameAfterStop, sizeAtEnd, nameAtEnd;
  bool openAfterStop = false;
  for (const bool whole : {false, true}) {
    TModalWatcher watcher(L"KorvantaPost", L"Post plannen", VK_ESCAPE, [&](HWND dialog) {
      ::PostMessageW(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(root.wstring())), 0);
      HWND line = ::GetDlgItem(dialog, IDC_LPOSTPICK);
      HWND size = ::GetWindow(::GetDlgItem(dialog, IDC_CBPOSTSIZE), GW_CHILD);
      if (whole) {
        untilTheEnd = Answers(dialog, [&] { return Text(size) != L"4"; });
        sizeAtEnd = Text(size);
        nameAtEnd = Text(::GetDlgItem(dialog, IDC_EPOSTNAME));
        return;
      }
      untilCounting = Answers(dialog, [&] { return Text(line).starts_with(L"Tellen: "); });
      counting = Text(line);
      ::SetForegroundWindow(dialog);
      PressKey(VK_ESCAPE);
      ::Sleep(500);
      stopped = Text(line);
      openAfterStop = ::IsWindowVisible(dialog) != FALSE;
      sizeAfterStop = Text(size);
      nameAfterStop = Text(::GetDlgItem(dialog, IDC_EPOSTNAME));
    });
    ASSERT_TRUE(RunPostDialog(Mb15, TFilesizeType::fstMB, settings));
    ASSERT_EQ(watcher.Found().size(), 1u);
  }
  fs::remove_all(root);
  // The count shows from half a second on: a dialog that answers meanwhile answers many times, a
  // frozen one once at most. How long it took is printed, a figure of the machine's load too.
  std::printf("the dialog answered %d times until the count showed, the longest in %lld ms; %d "
              "times in the whole walk, the longest in %lld ms\n",
              untilCounting.count, untilCounting.longest, untilTheEnd.count, untilTheEnd.longest);
  EXPECT_GE(untilCounting.count, 5);
  EXPECT_TRUE(counting.starts_with(L"Tellen: ")) << Utf8(counting);
  EXPECT_TRUE(stopped.starts_with(L"Tellen gestopt na ")) << Utf8(stopped);
  EXPECT_TRUE(openAfterStop);
  EXPECT_EQ(sizeAfterStop, L"4");
  EXPECT_EQ(nameAfterStop, L"kept");
  EXPECT_EQ(sizeAtEnd, L"0");
  EXPECT_EQ(nameAtEnd, root.filename().wstring());
}

// A drop onto the main window opens the dialog with it, summed as a pick is.
TEST(PostDialogDrops, OntoTheMainWindowOpenTheDialogWithThem) {
  InitApplication(::GetModuleHandleW(nullptr));
  TStoreSandbox store;
  const fs::path root = ManyFiles(3);
  std::wstring size, name, line;
  TModalWatcher watcher(L"KorvantaPost", L"Post plannen", VK_ESCAPE, [&](HWND dialog) {
    HWND sizeBox = ::GetWindow(::GetDlgItem(dialog, IDC_CBPOSTSIZE), GW_CHILD);
    for (int i = 0; i < 500 && Text(sizeBox) == L"4"; ++i)
      ::Sleep(10);
    size = Text(sizeBox);
    name = Text(::GetDlgItem(dialog, IDC_EPOSTNAME));
    line = Text(::GetDlgItem(dialog, IDC_LPOSTPICK));
  });
  {
    TFmMain window;
    ::ShowWindow(window.Handle(), SW_SHOWNORMAL);
    Pump([&](MSG& message) { return window.PreTranslateMessage(message); }, 200);
    ::PostMessageW(window.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(root.wstring())),
                   0);
    PumpUntil([&](MSG& message) { return window.PreTranslateMessage(message); },
              [&] { return watcher.Closed() == 1; });
    ASSERT_EQ(watcher.Found().size(), 1u);
  }
  // A closed main window posts WM_QUIT, which would end the next test's modal loop at once.
  Pump([](MSG&) { return false; }, 50);
  fs::remove_all(root);
  EXPECT_EQ(size, L"0");
  EXPECT_EQ(name, root.filename().wstring());
  EXPECT_EQ(line, L"map " + root.filename().wstring() + L": 3 bestanden");
}

RECT Place(HWND dialog, int id) {
  RECT place{};
  ::GetWindowRect(::GetDlgItem(dialog, id), &place);
  ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// The control with the focus in the dialog's thread.
int FocusedId(HWND dialog) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  ::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog, nullptr), &info);
  HWND focus = info.hwndFocus;
  // The size box's text box is the combo box's child.
  if (focus != nullptr && ::GetParent(focus) != dialog)
    focus = ::GetParent(focus);
  return focus != nullptr ? ::GetDlgCtrlID(focus) : 0;
}

// What a screen reader reads of a control: its description, or its name.
std::wstring Accessible(HWND control, bool name) {
  IAccessible* object = nullptr;
  std::wstring description;
  if (FAILED(::AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
      object == nullptr)
    return L"(no object)";
  VARIANT self;
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  if ((name ? object->get_accName(self, &text) : object->get_accDescription(self, &text)) == S_OK &&
      text != nullptr)
    description = text;
  ::SysFreeString(text);
  object->Release();
  return description;
}

std::wstring Description(HWND control) { return Accessible(control, false); }

std::wstring ClipboardText(HWND owner) {
  std::wstring text;
  if (!::OpenClipboard(owner))
    return text;
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(::GlobalLock(data));
    ::GlobalUnlock(data);
  }
  ::CloseClipboard();
  return text;
}

void Settle() { ::Sleep(150); }

// Until the dialog's thread has given the control the focus (a few seconds at most).
void WaitForFocus(HWND dialog, HWND control) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  const DWORD thread = ::GetWindowThreadProcessId(dialog, nullptr);
  for (int i = 0; i < 250; ++i) {
    if (::GetGUIThreadInfo(thread, &info) != 0 && info.hwndFocus == control)
      return;
    ::Sleep(20);
  }
}

// Into the box, its text replaced as a user types it.
void TypeInto(HWND dialog, int id, const std::wstring& text) {
  ::PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(::GetDlgItem(dialog, id)), TRUE);
  Settle();
  PressKey('A', {VK_CONTROL});
  TypeText(text);
  Settle();
}

class PostDialogTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { InitApplication(::GetModuleHandleW(nullptr)); }
  void SetUp() override { SetTextLanguage(Language("en")); }
  void TearDown() override { SetTextLanguage(Dutch); }
  TStoreSandbox FStore;
};

TEST_F(PostDialogTest, ARedBoxSaysWhyBeneathItAndLetsTheFocusGo) {
  std::wstring reason, description, redundancyReason, redundancyDescription;
  int heightBefore = 0, heightWith = 0, reasonHeight = 0, afterTab = 0, afterRedundancyTab = 0;
  bool buttonsBelowReason = false, mended = false;
  TModalWatcher watcher(L"" KORVANTA_POST_CLASS, L"Plan a post", VK_ESCAPE, [&](HWND dialog) {
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Settle();
    RECT frame{};
    ::GetWindowRect(dialog, &frame);
    heightBefore = frame.bottom - frame.top;
    TypeInto(dialog, IDC_CBPOSTSIZE, L"4,700");
    reason = Text(::GetDlgItem(dialog, IDC_LPOSTSIZEREASON));
    const RECT shown = Place(dialog, IDC_LPOSTSIZEREASON);
    reasonHeight = shown.bottom - shown.top;
    buttonsBelowReason = Place(dialog, IDC_BNCHOOSEFILES).top >= shown.bottom &&
                         shown.top >= Place(dialog, IDC_CBPOSTSIZE).top + 10;
    ::GetWindowRect(dialog, &frame);
    heightWith = frame.bottom - frame.top;
    description = Description(::GetDlgItem(dialog, IDC_CBPOSTSIZE));
    PressKey(VK_TAB);
    Settle();
    afterTab = FocusedId(dialog);
    // The redundancy box too, left by Tab for the recovery tool's list.
    TypeInto(dialog, IDC_EREDUNDANCY, L"150");
    redundancyReason = Text(::GetDlgItem(dialog, IDC_LREDUNDANCYREASON));
    redundancyDescription = Description(::GetDlgItem(dialog, IDC_EREDUNDANCY));
    PressKey(VK_TAB);
    Settle();
    afterRedundancyTab = FocusedId(dialog);
    TypeInto(dialog, IDC_CBPOSTSIZE, L"4");
    mended = Text(::GetDlgItem(dialog, IDC_LPOSTSIZEREASON)).empty() &&
             Place(dialog, IDC_LPOSTSIZEREASON).bottom == Place(dialog, IDC_LPOSTSIZEREASON).top;
    ::CoUninitialize();
  });
  TPostSettings settings;
  ASSERT_TRUE(RunPostDialog(Mb15, TFilesizeType::fstMB, settings));
  ASSERT_EQ(watcher.Found().size(), 1u);
  const std::wstring why =
      L"'4,700 GB' is ambiguous: write '4.700 GB' for decimals or '4700 GB' for thousands";
  EXPECT_EQ(reason, why);
  EXPECT_GT(reasonHeight, 8);
  EXPECT_TRUE(buttonsBelowReason);
  EXPECT_GT(heightWith, heightBefore);
  EXPECT_EQ(description, why);
  EXPECT_EQ(afterTab, IDC_CBPOSTSIZETYPE);
  EXPECT_EQ(redundancyReason, L"'150' is not from 0 to 100");
  EXPECT_EQ(redundancyDescription, L"'150' is not from 0 to 100");
  EXPECT_EQ(afterRedundancyTab, IDC_CBRECOVERYTOOL);
  EXPECT_TRUE(mended);
  // Esc took back what holds a value.
  EXPECT_EQ(settings.PostSize, "4");
  EXPECT_EQ(settings.Redundancy, 10);
}

TEST_F(PostDialogTest, WholeCommandsWiderWithTheDialogAndCopyPlan) {
  std::wstring par2, plan;
  int par2Width = 0, textWidth = 0, grown = 0, closeMoved = 0, copyGap = 0;
  bool longerFits = false;
  TModalWatcher watcher(L"" KORVANTA_POST_CLASS, L"Plan a post", VK_ESCAPE, [&](HWND dialog) {
    Settle();
    HWND box = ::GetDlgItem(dialog, IDC_EPAR2COMMAND);
    par2 = Text(box);
    HDC dc = ::GetDC(box);
    HGDIOBJ old = ::SelectObject(dc, GetWindowFont(box));
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, par2.c_str(), static_cast<int>(par2.size()), &extent);
    ::SelectObject(dc, old);
    ::ReleaseDC(box, dc);
    textWidth = extent.cx;
    RECT client{};
    ::GetClientRect(box, &client);
    const auto margins = static_cast<DWORD>(::SendMessageW(box, EM_GETMARGINS, 0, 0));
    par2Width = client.right - LOWORD(margins) - HIWORD(margins);
    const RECT before = Place(dialog, IDC_EPAR2COMMAND), close = Place(dialog, IDC_BNCLOSE);
    RECT frame{};
    ::GetWindowRect(dialog, &frame);
    // By less than the screen leaves: the whole nyuu line has widened it to nine tenths of it.
    ::SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left + 80, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER);
    Settle();
    const RECT after = Place(dialog, IDC_EPAR2COMMAND);
    grown = (after.right - after.left) - (before.right - before.left);
    closeMoved = Place(dialog, IDC_BNCLOSE).left - close.left;
    copyGap = Place(dialog, IDC_BNCOPYPAR2COMMAND).left - after.right;
    ::OpenClipboard(dialog);
    ::EmptyClipboard();
    ::CloseClipboard();
    PressKey('C', {VK_MENU});
    for (int i = 0; i < 50 && plan.empty(); ++i) {
      ::Sleep(20);
      plan = ClipboardText(dialog);
    }
    // A longer name widens the dialog for the whole command.
    ::PostMessageW(dialog, WM_NEXTDLGCTL,
                   reinterpret_cast<WPARAM>(::GetDlgItem(dialog, IDC_EPOSTNAME)), TRUE);
    WaitForFocus(dialog, ::GetDlgItem(dialog, IDC_EPOSTNAME));
    PressKey(VK_END);
    TypeText(L" of the south");
    // The dialog takes the keys on its own thread, later on a busy machine: once the command shows
    // the last of them, their changes have been laid out.
    for (int i = 0; i < 250 && Text(box).find(L"of the south") == std::wstring::npos; ++i)
      ::Sleep(20);
    const std::wstring longer = Text(box);
    dc = ::GetDC(box);
    const HGDIOBJ kept = ::SelectObject(dc, GetWindowFont(box));
    ::GetTextExtentPoint32W(dc, longer.c_str(), static_cast<int>(longer.size()), &extent);
    ::SelectObject(dc, kept);
    ::ReleaseDC(box, dc);
    ::GetClientRect(box, &client);
    longerFits = longer.find(L"of the south") != std::wstring::npos &&
                 extent.cx <= client.right - LOWORD(margins) - HIWORD(margins);
  });
  TPostSettings settings;
  settings.PostName = "My Holiday 2026 in the mountains";
  ASSERT_TRUE(RunPostDialog(Mb15, TFilesizeType::fstMB, settings));
  ASSERT_EQ(watcher.Found().size(), 1u);
  EXPECT_EQ(par2, L"par2 create -s384000 -r10 -- \"My Holiday 2026 in the mountains.par2\" "
                  L"\"My Holiday 2026 in the mountains.part*.rar\"");
  EXPECT_LE(textWidth, par2Width) << "the par2 command is cut at the opening";
  EXPECT_EQ(grown, 80);
  EXPECT_EQ(closeMoved, 80);
  EXPECT_GT(copyGap, 0);
  EXPECT_TRUE(longerFits);
  EXPECT_EQ(plan.substr(0, plan.find(L"\r\n")), L"Size of the post: 4 GB");
  EXPECT_NE(plan.find(L"\r\npar2: " + par2 + L"\r\n"), std::wstring::npos) << Utf8(plan);
}

} // namespace

namespace {

// The post dialogs the window owns, as its thread has them.
std::vector<HWND> PostDialogsOf(HWND owner) {
  struct TSearch {
    HWND Owner;
    std::vector<HWND> Found;
  } search{owner, {}};
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<TSearch*>(data);
        wchar_t name[64] = L"";
        ::GetClassNameW(window, name, 64);
        if (std::wstring(name) == L"" KORVANTA_POST_CLASS && ::IsWindowVisible(window) &&
            ::GetWindow(window, GW_OWNER) == s->Owner)
          s->Found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

// The text of a control's tool in the tooltip control that its window owns.
std::wstring TipOf(HWND dialog, HWND control) {
  std::wstring tip;
  for (HWND window = ::FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); window != nullptr;
       window = ::FindWindowExW(nullptr, window, TOOLTIPS_CLASSW, nullptr)) {
    if (::GetWindow(window, GW_OWNER) != dialog)
      continue;
    wchar_t text[256] = L"";
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text;
    ::SendMessageW(window, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
    tip = text;
  }
  return tip;
}

// The main window with a stored post of 15 GB (3840 lines would fit it at one article per PAR2
// block) and the dialog opened by Post..., in English.
class PostBesideMainTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { InitApplication(::GetModuleHandleW(nullptr)); }
  void SetUp() override {
    SetTextLanguage(Language("en"));
    FStore.Put(ProgramKey, "PostSize", TStored::String("15"));
    FWindow = std::make_unique<TFmMain>();
    ::ShowWindow(Main(), SW_SHOWNORMAL);
    ::SetForegroundWindow(Main());
    Loop(200);
    Command(ID_ASHOWFORMPOST);
    const std::vector<HWND> dialogs = PostDialogsOf(Main());
    ASSERT_EQ(dialogs.size(), 1u);
    FDialog = dialogs.front();
  }
  void TearDown() override {
    FWindow.reset();
    // The window's end posts the quit, which must not end the next test's loop.
    Pump([](MSG&) { return false; }, 50);
    SetTextLanguage(Dutch);
  }

  HWND Main() const { return FWindow->Handle(); }
  HWND InMain(int id) const { return ::GetDlgItem(Main(), id); }
  HWND InDialog(int id) const { return ::GetDlgItem(FDialog, id); }
  void Loop(DWORD milliseconds = 150) {
    Pump([this](
             MSG& message) { return FWindow != nullptr && FWindow->PreTranslateMessage(message); },
         milliseconds);
  }
  // A button of the main window, as its click or mnemonic sends it.
  void Command(int id) {
    FORWARD_WM_COMMAND(Main(), id, InMain(id), BN_CLICKED, ::PostMessageW);
    Loop(300);
  }
  // Into a box of the dialog, its text replaced as a user types it.
  void TypeInDialog(int id, const std::wstring& text) {
    ::SetForegroundWindow(FDialog);
    ::SendMessageW(FDialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(InDialog(id)), TRUE);
    Loop();
    PressKey('A', {VK_CONTROL});
    TypeText(text);
    Loop();
  }

  TStoreSandbox FStore;
  std::unique_ptr<TFmMain> FWindow;
  HWND FDialog = nullptr;
};

TEST_F(PostBesideMainTest, FollowsTheWindowsBerekenAndTheAdviceSetsItsLines) {
  // Beside the window, which stays usable.
  RECT main{}, post{};
  ::GetWindowRect(Main(), &main);
  ::GetWindowRect(FDialog, &post);
  EXPECT_TRUE(::IsWindowEnabled(Main()));
  // On the right: the screen has room there.
  EXPECT_GE(post.left, main.right)
      << "the dialog (" << post.left << " to " << post.right << ") stands over the window ("
      << main.left << " to " << main.right << ")";
  EXPECT_EQ(post.top, main.top);

  // The recovery line and its copy button after the tool chosen (ParPar, below par2).
  HWND copy = InDialog(IDC_BNCOPYPAR2COMMAND);
  EXPECT_EQ(Text(InDialog(IDC_POSTLABEL9)), L"par2:");
  EXPECT_EQ(TipOf(FDialog, copy), L"Copy the par2 command");
  ::SetForegroundWindow(FDialog);
  ::SendMessageW(FDialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(InDialog(IDC_CBRECOVERYTOOL)),
                 TRUE);
  Loop();
  PressKey(VK_DOWN);
  Loop();
  EXPECT_EQ(Text(InDialog(IDC_POSTLABEL9)), L"parpar:");
  EXPECT_EQ(TipOf(FDialog, copy), L"Copy the parpar command");
  EXPECT_EQ(Accessible(copy, true), L"Copy the parpar command");

  // The advice's button, next in the Tab order, puts 3840 in the window's line box and
  // calculates; the dialog, still open, plans over 15 MB at 3840 lines, where one article a block
  // fits: no advice, and the focus goes on from the button that went.
  HWND use = InDialog(IDC_BNUSEADVICE);
  EXPECT_TRUE(::IsWindowVisible(use));
  EXPECT_EQ(Text(use), L"Use 3,840 lines");
  PressKey(VK_TAB);
  Loop();
  EXPECT_EQ(FocusedId(FDialog), IDC_BNUSEADVICE);
  PressKey(VK_SPACE);
  Loop(300);
  EXPECT_EQ(Text(InMain(IDC_CBYENCLINES)), L"3840");
  EXPECT_EQ(Text(InMain(IDC_EMEESTEFFICIENTRAR)), L"15728640");
  EXPECT_EQ(Text(InMain(IDC_EMEESTEFFICIENTPAR)), L"491520");
  ASSERT_TRUE(::IsWindow(FDialog));
  EXPECT_FALSE(::IsWindowVisible(use));
  EXPECT_EQ(FocusedId(FDialog), IDC_ERARCOMMAND);
  // Wider for the longer commands, and still beside the window.
  ::GetWindowRect(FDialog, &post);
  EXPECT_GE(post.left, main.right);
  EXPECT_EQ(Text(InDialog(IDC_LPOSTVOLUME)),
            L"RAR files of 15,728,640 bytes (15.0\u00A0MB), PAR2 blocks of 491,520 bytes");

  // Bereken in the window reaches the dialog: 50 MB at 3840 lines.
  ::SetWindowTextW(InMain(IDC_CBGEWENSTERAR), L"50");
  Command(ID_ASTARTCALC);
  EXPECT_EQ(Text(InDialog(IDC_LPOSTVOLUME)),
            L"RAR files of 52,592,640 bytes (50.2\u00A0MB), PAR2 blocks of 491,520 bytes");

  // Post... again: the same dialog, in front, over the window's figures.
  ::SetForegroundWindow(Main());
  Loop();
  ::SetWindowTextW(InMain(IDC_CBGEWENSTERAR), L"15");
  Command(ID_ASHOWFORMPOST);
  EXPECT_EQ(PostDialogsOf(Main()), std::vector<HWND>{FDialog});
  EXPECT_EQ(::GetForegroundWindow(), FDialog);
  EXPECT_EQ(Text(InDialog(IDC_LPOSTVOLUME)),
            L"RAR files of 15,728,640 bytes (15.0\u00A0MB), PAR2 blocks of 491,520 bytes");
}

// A drop on the window while the dialog is open goes to that dialog, which comes to the front.
TEST_F(PostBesideMainTest, ADropOnTheWindowGoesToTheOpenDialog) {
  const fs::path file =
      fs::temp_directory_path() / ("korvanta-beside-" + std::to_string(::GetCurrentProcessId()));
  {
    HANDLE made = ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    ::WriteFile(made, std::string(1234, 'x').data(), 1234, &written, nullptr);
    ::CloseHandle(made);
  }
  ::SetForegroundWindow(Main());
  Loop();
  ::PostMessageW(Main(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(file.wstring())), 0);
  HWND size = ::GetWindow(InDialog(IDC_CBPOSTSIZE), GW_CHILD);
  const bool summed =
      PumpUntil([this](MSG& message) { return FWindow->PreTranslateMessage(message); },
                [&] { return Text(size) == L"1234"; }, 10000);
  fs::remove(file);
  EXPECT_TRUE(summed) << "the size box shows " << Utf8(Text(size));
  EXPECT_EQ(Text(InDialog(IDC_CBPOSTSIZETYPE)), L"Bytes");
  EXPECT_EQ(Text(InDialog(IDC_EPOSTNAME)), file.filename().wstring());
  EXPECT_EQ(PostDialogsOf(Main()), std::vector<HWND>{FDialog});
  EXPECT_EQ(::GetForegroundWindow(), FDialog);
}

// The window closed, or the session ended, with the dialog open: the dialog closes first, and
// its values are stored with the window's.
struct TCloseCase {
  const char* name;
  bool sessionEnd;
};

void PrintTo(const TCloseCase& row, std::ostream* out) { *out << row.name; }

class PostBesideMainClose : public PostBesideMainTest,
                            public ::testing::WithParamInterface<TCloseCase> {};

TEST_P(PostBesideMainClose, StoresTheDialogsValues) {
  TypeInDialog(IDC_EREDUNDANCY, L"25");
  TypeInDialog(IDC_EPOSTNAME, L"beside");
  ::SetWindowTextW(InMain(IDC_CBGEWENSTERAR), L"20");
  if (GetParam().sessionEnd) {
    EXPECT_EQ(::SendMessageW(Main(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    ::SendMessageW(Main(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  } else {
    FORWARD_WM_CLOSE(Main(), ::SendMessageW);
  }
  EXPECT_FALSE(::IsWindow(FDialog));
  EXPECT_EQ(FWindow->Handle(), nullptr) << "the window stayed";
  EXPECT_EQ(FStore.Get(ProgramKey, "Redundancy"), TStored::Dword(25));
  EXPECT_EQ(FStore.Get(ProgramKey, "PostName"), TStored::String("beside"));
  EXPECT_EQ(FStore.Get(ProgramKey, "RarFilesize"), TStored::Dword(20));
}

INSTANTIATE_TEST_SUITE_P(PostDialog, PostBesideMainClose,
                         ::testing::Values(TCloseCase{"windowClosed", false},
                                           TCloseCase{"sessionEnded", true}),
                         RowName());

} // namespace
