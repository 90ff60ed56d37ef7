// The application as the entry runs it: the starter's show request honoured, and exit code 0
// once the main window has closed.
#include "Application.h"
#include "StoreSandbox.h"
#include "WindowDriver.h"
#include "RowName.h"

#include <gtest/gtest.h>

using namespace korvanta;
using namespace korvanta::test;

namespace {

struct TShowCase {
  const char* name;
  int showCommand;
  bool iconic;
  bool zoomed;
};

// Each case runs the whole application once, from start to exit, with its own show command.
class ShowRequest : public ::testing::TestWithParam<TShowCase> {
protected:
  static void SetUpTestSuite() { InitApplication(::GetModuleHandleW(nullptr)); }
  TStoreSandbox FStore;
};

TEST_P(ShowRequest, IsHonouredAndTheCloseEndsTheLoopWithExitCode0) {
  // The watcher's callback fills both flags while the window is up; they are compared only after
  // RunApplication has returned.
  bool iconic = false;
  bool zoomed = false;
  // The watcher has to exist before RunApplication, which returns only once the main window has
  // closed; the WM_CLOSE posted at the end of the callback brings that about.
  TModalWatcher watcher(L"KorvantaMain", L"Korvanta", VK_SHIFT, [&](HWND window) {
    ::Sleep(200);
    iconic = ::IsIconic(window) != FALSE;
    zoomed = ::IsZoomed(window) != FALSE;
    ::PostMessageW(window, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(RunApplication(GetParam().showCommand), 0);
  // Without a window found, both flags would still be false and the "normal" case would match them
  // by accident.
  ASSERT_EQ(watcher.Found().size(), 1u);
  EXPECT_EQ(iconic, GetParam().iconic);
  EXPECT_EQ(zoomed, GetParam().zoomed);
  EXPECT_EQ(FStore.Get(ProgramKey, "RarFilesize"), TStored::Dword(15))
      << "the close saved the settings";
}

// The minimised row, for example, expects IsIconic true and IsZoomed false.
INSTANTIATE_TEST_SUITE_P(Application, ShowRequest,
                         ::testing::Values(TShowCase{"normal", SW_SHOWNORMAL, false, false},
                                           TShowCase{"minimisedWithoutActivation",
                                                     SW_SHOWMINNOACTIVE, true, false},
                                           TShowCase{"maximised", SW_SHOWMAXIMIZED, false, true}),
                         RowName());

} // namespace
