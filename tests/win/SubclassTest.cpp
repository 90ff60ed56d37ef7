// The program's own subclassing (win/Subclass.h) on a plain window: the order of the procedures,
// the window's own procedure at the end, a message sent from within a procedure going through
// them all again, one put in front while others run, and the end at WM_NCDESTROY.
#include "Subclass.h"

#include <gtest/gtest.h>

#include <string>
#include <windows.h>

namespace korvanta {

namespace {

constexpr UINT Probe = WM_APP + 40;  // answered by each procedure with its mark
constexpr UINT Nested = WM_APP + 41; // the outer procedure sends Probe from within
constexpr UINT AddInFront = WM_APP + 42;

struct TMarks {
  std::string Seen;     // each procedure's letter as it sees a message, the window's "w"
  std::string Destroys; // each procedure's letter at WM_NCDESTROY
};
TMarks Marks;

LRESULT CALLBACK OwnProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == Probe || message == Nested || message == AddInFront) {
    Marks.Seen += 'w';
    return 'w';
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Marking(HWND window, UINT message, WPARAM wParam, LPARAM lParam, void* data) {
  const char mark = *static_cast<const char*>(data);
  if (message == WM_NCDESTROY)
    Marks.Destroys += mark;
  if (message == Probe || message == Nested || message == AddInFront)
    Marks.Seen += mark;
  if (message == Nested && mark == 'b')
    ::SendMessageW(window, Probe, 0, 0);
  if (message == AddInFront && mark == 'b') {
    static const char front = 'f';
    Subclass(window, &Marking, const_cast<char*>(&front));
  }
  return CallNextProc(window, message, wParam, lParam);
}

class SubclassTest : public ::testing::Test {
protected:
  void SetUp() override {
    Marks = {};
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &OwnProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"KorvantaSubclassTest";
    ::RegisterClassW(&windowClass);
    FWindow = ::CreateWindowExW(0, L"KorvantaSubclassTest", L"", WS_POPUP, 0, 0, 10, 10, nullptr,
                                nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(FWindow, nullptr);
    // a first, b in front of it.
    ASSERT_TRUE(Subclass(FWindow, &Marking, const_cast<char*>(&A)));
    ASSERT_TRUE(Subclass(FWindow, &Marking, const_cast<char*>(&B)));
  }
  void TearDown() override {
    if (FWindow != nullptr)
      ::DestroyWindow(FWindow);
  }

  static constexpr char A = 'a', B = 'b';
  HWND FWindow = nullptr;
};

TEST_F(SubclassTest, TheLastPutInFrontSeesAMessageFirstAndTheWindowLast) {
  EXPECT_EQ(::SendMessageW(FWindow, Probe, 0, 0), 'w');
  EXPECT_EQ(Marks.Seen, "baw");
}

TEST_F(SubclassTest, AMessageSentFromWithinGoesThroughAllAgainAndTheOuterOneGoesOn) {
  EXPECT_EQ(::SendMessageW(FWindow, Nested, 0, 0), 'w');
  EXPECT_EQ(Marks.Seen, "b"
                        "baw"
                        "aw");
}

TEST_F(SubclassTest, OnePutInFrontWhileOthersRunSeesTheNextMessageAndTheRunningOnesGoOn) {
  ::SendMessageW(FWindow, AddInFront, 0, 0);
  EXPECT_EQ(Marks.Seen, "baw");
  Marks.Seen.clear();
  ::SendMessageW(FWindow, Probe, 0, 0);
  EXPECT_EQ(Marks.Seen, "fbaw");
}

TEST_F(SubclassTest, EachGetsTheLastMessageAndNoneAfterIt) {
  ::DestroyWindow(FWindow);
  FWindow = nullptr;
  EXPECT_EQ(Marks.Destroys, "ba");
  // A new window that gets the old one's handle starts without them.
  HWND next = ::CreateWindowExW(0, L"KorvantaSubclassTest", L"", WS_POPUP, 0, 0, 10, 10, nullptr,
                                nullptr, ::GetModuleHandleW(nullptr), nullptr);
  Marks.Seen.clear();
  ::SendMessageW(next, Probe, 0, 0);
  EXPECT_EQ(Marks.Seen, "w");
  ::DestroyWindow(next);
}

} // namespace

} // namespace korvanta
