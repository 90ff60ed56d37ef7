// The Win32 Info dialog under Wine: its texts completed with this program's version (the test
// program carries the project's version resource), its links sized to their captions, and the
// keys that close it.
#include "Application.h"
#include "FInfo.h"
#include "Resource.h"
#include "WindowDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using namespace korvanta;
using namespace korvanta::test;
using ::testing::Contains;

namespace {

std::wstring Wide(const char* ascii) { return std::wstring(ascii, ascii + std::char_traits<char>::length(ascii)); }

class InfoDialogTest : public ::testing::TestWithParam<WORD> {
protected:
  static void SetUpTestSuite() { InitApplication(::GetModuleHandleW(nullptr)); }
};

TEST_P(InfoDialogTest, ShowsTheVersionAndTheLinksAndClosesWithTheKey) {
  std::vector<std::pair<std::wstring, bool>> links; // caption, fully inside its label
  TModalWatcher watcher(L"KorvantaInfo", L"Info", GetParam(), [&links](HWND dialog) {
    for (int id : {IDC_URLLABEL2, IDC_URLLABEL1}) {
      HWND label = ::GetDlgItem(dialog, id);
      const std::wstring caption = Text(label);
      HDC dc = ::GetDC(label);
      HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(dialog, WM_GETFONT, 0, 0)));
      SIZE extent{};
      ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
      ::SelectObject(dc, old);
      ::ReleaseDC(label, dc);
      RECT rect;
      ::GetClientRect(label, &rect);
      links.emplace_back(caption, rect.right >= extent.cx && rect.bottom >= extent.cy);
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
                         [](const auto& info) { return info.param == VK_RETURN ? "Enter" : "Esc"; });

} // namespace
