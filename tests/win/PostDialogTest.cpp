// The Win32 post dialog under Wine, driven with real keys as a user drives it: the reason beneath
// a red box, visible and given to a screen reader as the box's description, the focus moving on
// from it; the whole par2 command at the opening and the command boxes growing with a wider
// dialog; Copy plan by its mnemonic. The rules are the presenter's
// (tests/core/PostPresenterTest.cpp).
#include "Application.h"
#include "FPost.h"
#include "Resource.h"
#include "StoreSandbox.h"
#include "Texts.h"
#include "Wide.h"
#include "WindowDriver.h"

#include <gtest/gtest.h>

#include <oleacc.h>

#include <string>

using namespace korvanta;
using namespace korvanta::test;

namespace {

const TVolumeSizes Mb15{15728640, 3000, 15744000, 384000, 41};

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

std::wstring Description(HWND control) {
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
  if (object->get_accDescription(self, &text) == S_OK && text != nullptr)
    description = text;
  ::SysFreeString(text);
  object->Release();
  return description;
}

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
    // The redundancy box too, left by Tab for the rar command.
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
  TFmPost::ShowFormPost(nullptr, 0, Mb15, TFilesizeType::fstMB, settings);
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
  EXPECT_EQ(afterRedundancyTab, IDC_ERARCOMMAND);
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
    ::SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left + 200, frame.bottom - frame.top,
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
    Settle();
    PressKey(VK_END);
    TypeText(L" of the south");
    Settle();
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
  TFmPost::ShowFormPost(nullptr, 0, Mb15, TFilesizeType::fstMB, settings);
  ASSERT_EQ(watcher.Found().size(), 1u);
  EXPECT_EQ(par2, L"par2 create -s384000 -r10 -- \"My Holiday 2026 in the mountains.par2\" "
                  L"\"My Holiday 2026 in the mountains.part*.rar\"");
  EXPECT_LE(textWidth, par2Width) << "the par2 command is cut at the opening";
  EXPECT_EQ(grown, 200);
  EXPECT_EQ(closeMoved, 200);
  EXPECT_GT(copyGap, 0);
  EXPECT_TRUE(longerFits);
  EXPECT_EQ(plan.substr(0, plan.find(L"\r\n")), L"Size of the post: 4 GB");
  EXPECT_NE(plan.find(L"\r\npar2: " + par2 + L"\r\n"), std::wstring::npos) << Utf8(plan);
}

} // namespace
