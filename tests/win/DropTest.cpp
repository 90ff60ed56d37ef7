// Files and folders dropped on the Win32 windows, as the shell drops them: a real drop handle of
// the shell's DROPFILES layout (wide paths, each ending in a zero, the list in a second one)
// posted as WM_DROPFILES, which the window reads through the shell and frees. What is checked is
// the glue: that each window takes drops, reads the paths in UTF-8 and hands them to its
// presenter (whose rules are tested in tests/core), the main window's drop reaching the post
// dialog it opens, and an unreadable one reaching the error box.
#include "Application.h"
#include "FPost.h"
#include "Main.h"
#include "Resource.h"
#include "StoreSandbox.h"
#include "Texts.h"
#include "Wide.h"
#include "WindowDriver.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace korvanta;
using namespace korvanta::test;

namespace {

// A drop of the paths as the shell makes it; the receiver owns it.
HDROP MakeDrop(const std::vector<std::wstring>& paths) {
  std::wstring list;
  for (const std::wstring& path : paths)
    list += path + L'\0';
  list += L'\0';
  const std::size_t bytes = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  auto* header = static_cast<DROPFILES*>(::GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), list.data(),
              list.size() * sizeof(wchar_t));
  ::GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

void PostDrop(HWND window, const std::vector<std::wstring>& paths) {
  ::PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
}

// The post dialog's size and name as the user sees them.
struct TShown {
  std::wstring Size, Unit, Name;
};

TShown ShownIn(HWND dialog) {
  return {Text(::GetDlgItem(dialog, IDC_CBPOSTSIZE)),
          Text(::GetDlgItem(dialog, IDC_CBPOSTSIZETYPE)),
          Text(::GetDlgItem(dialog, IDC_EPOSTNAME))};
}

// Waits on the watcher's thread until the dialog's size box shows the text.
bool SizeBecomes(HWND dialog, const std::wstring& size) {
  for (int i = 0; i < 250; ++i) {
    if (Text(::GetDlgItem(dialog, IDC_CBPOSTSIZE)) == size)
      return true;
    ::Sleep(20);
  }
  return false;
}

const TVolumeSizes Mb15{15728640, 3000, 15744000, 384000, 41};

class DropTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { InitApplication(::GetModuleHandleW(nullptr)); }

  // A folder "Urlaub Müller" of 3000 bytes in two files, one a level down, and a file of 7 bytes
  // beside it: names beyond ASCII, so that the paths must come through in UTF-8.
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    FRoot = std::filesystem::path(temp) / L"korvanta-drop-test";
    std::filesystem::remove_all(FRoot);
    std::filesystem::create_directories(Folder() / L"inner");
    Write(Folder() / L"één", 1000);
    Write(Folder() / L"inner" / L"two", 2000);
    Write(File(), 7);
  }
  void TearDown() override { std::filesystem::remove_all(FRoot); }

  static void Write(const std::filesystem::path& path, std::size_t bytes) {
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
  }
  std::filesystem::path Folder() const { return FRoot / L"Urlaub M\u00FCller"; }
  std::filesystem::path File() const { return FRoot / L"notes"; }
  std::wstring PostCaption() const { return Wide(Text(TTextId::PostCaption)); }

  TStoreSandbox FStore;
  std::filesystem::path FRoot;
};

// Dropped on the main window, a folder opens the post dialog with its sum in bytes and its name.
TEST_F(DropTest, OnTheMainWindowOpensThePostDialogWithTheDrop) {
  auto window = std::make_unique<TFmMain>();
  ::ShowWindow(window->Handle(), SW_SHOWNORMAL);
  Pump([&](MSG& message) { return window->PreTranslateMessage(message); }, 200);
  TShown shown;
  bool summed = false;
  TModalWatcher watcher(L"" KORVANTA_POST_CLASS, PostCaption(), VK_ESCAPE, [&](HWND dialog) {
    summed = SizeBecomes(dialog, L"3000");
    shown = ShownIn(dialog);
  });
  PostDrop(window->Handle(), {Folder().wstring()});
  PumpUntil([&](MSG& message) { return window->PreTranslateMessage(message); },
            [&] { return watcher.Closed() == 1; });
  ASSERT_EQ(watcher.Found().size(), 1u);
  EXPECT_TRUE(summed) << "the size box shows " << Utf8(shown.Size);
  EXPECT_EQ(shown.Unit, L"Bytes");
  EXPECT_EQ(shown.Name, L"Urlaub M\u00FCller");
  // The window's end posts the quit, which must not end the next test's dialog.
  window.reset();
  Pump([](MSG&) { return false; }, 50);
}

// Dropped on the dialog, files take the place of what it showed; a drop of what cannot be read
// goes to the error box and leaves the dialog's inputs as they were.
TEST_F(DropTest, OnThePostDialogPicksTheDropAndReportsWhatCannotBeRead) {
  TShown afterFiles, afterBadDrop;
  bool summed = false;
  std::atomic<bool> errorBox = false;
  TModalWatcher errors(MessageBoxClass, L"Korvanta", VK_RETURN, [&](HWND) { errorBox = true; });
  TModalWatcher watcher(L"" KORVANTA_POST_CLASS, PostCaption(), VK_ESCAPE, [&](HWND dialog) {
    PostDrop(dialog, {File().wstring(), (Folder() / L"één").wstring()});
    summed = SizeBecomes(dialog, L"1007");
    afterFiles = ShownIn(dialog);
    PostDrop(dialog, {(FRoot / L"gone").wstring()});
    for (int i = 0; i < 250 && !errorBox; ++i)
      ::Sleep(20);
    afterBadDrop = ShownIn(dialog);
  });
  TPostSettings settings;
  ASSERT_TRUE(RunPostDialog(Mb15, TFilesizeType::fstMB, settings));
  ASSERT_EQ(watcher.Found().size(), 1u);
  EXPECT_TRUE(summed) << "the size box shows " << Utf8(afterFiles.Size);
  EXPECT_EQ(afterFiles.Name, L"notes");
  EXPECT_TRUE(errorBox);
  EXPECT_EQ(afterBadDrop.Size, L"1007");
  EXPECT_EQ(afterBadDrop.Name, L"notes");
}

} // namespace
