// The Win32 post dialog under Wine with a walk of many files: dropped onto it (WM_DROPFILES, as
// Explorer drops), summed off the window's thread, so that the dialog answers WM_NULL throughout
// (a generous bound, for a freeze, not for speed); the count from half a second on; Esc stops the
// walk with every input as it was and the dialog open, and the next Esc closes it. A whole walk
// puts its sum and the folder's name in.
#include "Application.h"
#include "FPost.h"
#include "Main.h"
#include "StoreSandbox.h"
#include "Resource.h"
#include "WindowDriver.h"
#include "Wide.h"

#include <gtest/gtest.h>

#include <shlobj.h>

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

// The longest the dialog took to answer WM_NULL while until() was false.
template <class Until> long long LongestAnswer(HWND dialog, Until until, int seconds = 120) {
  long long longest = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!until() && std::chrono::steady_clock::now() < end) {
    const auto asked = std::chrono::steady_clock::now();
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
    longest = std::max<long long>(longest, std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - asked)
                                               .count());
    ::Sleep(20);
  }
  return longest;
}

TEST(PostDialogWalk, AnswersThroughoutEscStopsItAndAWholeWalkGivesTheSum) {
  InitApplication(::GetModuleHandleW(nullptr));
  const fs::path root = ManyFiles(100000);
  TPostSettings settings{"4", 3, "kept", 10};
  long long longest = 0;
  std::wstring counting, stopped, sizeAfterStop, nameAfterStop, sizeAtEnd, nameAtEnd;
  bool openAfterStop = false;
  for (const bool whole : {false, true}) {
    TModalWatcher watcher(L"KorvantaPost", L"Post plannen", VK_ESCAPE, [&](HWND dialog) {
      ::PostMessageW(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(root.wstring())), 0);
      HWND line = ::GetDlgItem(dialog, IDC_LPOSTPICK);
      HWND size = ::GetWindow(::GetDlgItem(dialog, IDC_CBPOSTSIZE), GW_CHILD);
      if (whole) {
        longest = std::max(longest, LongestAnswer(dialog, [&] { return Text(size) != L"4"; }));
        sizeAtEnd = Text(size);
        nameAtEnd = Text(::GetDlgItem(dialog, IDC_EPOSTNAME));
        return;
      }
      longest = LongestAnswer(dialog, [&] { return Text(line).starts_with(L"Tellen: "); });
      counting = Text(line);
      ::SetForegroundWindow(dialog);
      PressKey(VK_ESCAPE);
      ::Sleep(500);
      stopped = Text(line);
      openAfterStop = ::IsWindowVisible(dialog) != FALSE;
      sizeAfterStop = Text(size);
      nameAfterStop = Text(::GetDlgItem(dialog, IDC_EPOSTNAME));
    });
    TFmPost::ShowFormPost(nullptr, 0, Mb15, TFilesizeType::fstMB, settings);
    ASSERT_EQ(watcher.Found().size(), 1u);
  }
  fs::remove_all(root);
  std::printf("longest wait for the dialog's answer during the walk: %lld ms\n", longest);
  EXPECT_LT(longest, 500);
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
    Pump([&](MSG& message) { return window.PreTranslateMessage(message); }, 300);
    ASSERT_EQ(watcher.Found().size(), 1u);
  }
  // A closed main window posts WM_QUIT, which would end the next test's modal loop at once.
  Pump([](MSG&) { return false; }, 50);
  fs::remove_all(root);
  EXPECT_EQ(size, L"0");
  EXPECT_EQ(name, root.filename().wstring());
  EXPECT_EQ(line, L"map " + root.filename().wstring() + L": 3 bestanden");
}

} // namespace
