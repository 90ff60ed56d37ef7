// The Win32 Info dialog under Wine: its texts completed with this program's version (the test
// program carries the project's version resource), its links sized to their captions, and the
// keys that close it.
#include "Application.h"
#include "Desktop.h"
#include "FInfo.h"
#include "Resource.h"
#include "SysStuff.h"
#include "WindowDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using namespace korvanta;
using namespace korvanta::test;
using ::testing::Contains;

namespace {

std::wstring Wide(const char* ascii) {
  return std::wstring(ascii, ascii + std::char_traits<char>::length(ascii));
}

class InfoDialogTest : public ::testing::TestWithParam<WORD> {
protected:
  static void SetUpTestSuite() { InitApplication(::GetModuleHandleW(nullptr)); }
};

TEST_P(InfoDialogTest, ShowsTheVersionAndTheLinksAndClosesWithTheKey) {
  std::vector<std::pair<std::wstring, bool>> links; // caption, fully inside its label
  TModalWatcher watcher(L"KorvantaInfo", L"Info", GetParam(), [&links](HWND dialog) {
    for (int id : {IDC_URLLABEL2, IDC_URLLABEL1}) {
      HWND label = ::GetDlgItem(dialog, id);
      links.emplace_back(Text(label), CaptionFits(label, GetWindowFont(dialog)));
    }
  });
  TFmInfo::ShowFormInfo(nullptr);
  ASSERT_EQ(watcher.Found().size(), 1u) << "the key closed the dialog";
  const std::vector<std::wstring>& texts = watcher.Found()[0].Texts;
  EXPECT_THAT(texts, Contains(L"Korvanta 1.0"));
  EXPECT_THAT(texts, Contains(L"Versie: 1.0.0.0"));
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].first, Wide(KORVANTA_MAKER_EMAIL));
  EXPECT_EQ(links[1].first, Wide(KORVANTA_MAKER_HOST));
  EXPECT_TRUE(links[0].second) << "e-mail link clipped";
  EXPECT_TRUE(links[1].second) << "web link clipped";
}

INSTANTIATE_TEST_SUITE_P(Keys, InfoDialogTest, ::testing::Values(VK_RETURN, VK_ESCAPE),
                         [](const auto& info) {
                           return info.param == VK_RETURN ? "Enter" : "Esc";
                         });

// A click on a link hands its address, exactly as stored, to the shell with the program's folder
// as the working directory; the dialog stays open.
TEST(InfoDialogLinks, ClickOpensTheAddressAndLeavesTheDialogOpen) {
  InitApplication(::GetModuleHandleW(nullptr));
  struct TOpened {
    std::string Address;
    std::wstring Directory;
  };
  std::vector<TOpened> opened;
  const auto saved = UrlOpener;
  UrlOpener = [&opened](HWND, const std::string& address, const std::wstring& directory) {
    opened.push_back({address, directory});
  };
  bool openAfterClicks = false;
  TModalWatcher watcher(L"KorvantaInfo", L"Info", VK_ESCAPE, [&openAfterClicks](HWND dialog) {
    ::Sleep(300); // until the window manager has placed the new window
    for (int id : {IDC_URLLABEL2, IDC_URLLABEL1}) {
      RECT rect;
      ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
      ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
      Click(dialog, rect.left + 3, (rect.top + rect.bottom) / 2);
      ::Sleep(300);
    }
    openAfterClicks = ::IsWindowVisible(dialog) != FALSE;
  });
  TFmInfo::ShowFormInfo(nullptr);
  UrlOpener = saved;
  ASSERT_EQ(watcher.Found().size(), 1u);
  EXPECT_TRUE(openAfterClicks);
  ASSERT_EQ(opened.size(), 2u) << (opened.empty() ? "" : opened[0].Address);
  EXPECT_EQ(opened[0].Address, std::string("mailto:") + KORVANTA_MAKER_EMAIL);
  EXPECT_EQ(opened[1].Address, std::string("http://") + KORVANTA_MAKER_HOST);
  const std::string exe = ExeName();
  std::wstring folder(exe.begin(), exe.end());
  folder.resize(folder.find_last_of(L"\\/") + 1);
  EXPECT_EQ(opened[0].Directory, folder);
}

} // namespace
