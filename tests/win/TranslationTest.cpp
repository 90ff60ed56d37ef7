// The Win32 windows in English and in Dutch under Wine: the language is forced through the input
// of the same choice the program makes at start (the user's UI language id), and each control
// shows its Dutch or English text (a table of control, Dutch, English). In each language the
// mnemonics are unique and every text fits its control; and the English string table holds
// exactly the texts of the dialog templates and of the Dutch string table.
#include "Application.h"
#include "CaptionText.h"
#include "FInfo.h"
#include "FPost.h"
#include "Main.h"
#include "Resource.h"
#include "StoreSandbox.h"
#include "Texts.h"
#include "Translation.h"
#include "Wide.h"
#include "WindowDriver.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace korvanta;
using namespace korvanta::test;

namespace {

struct TControlText {
  int id; // a dialog's id stands for its caption
  const wchar_t* dutch;
  const wchar_t* english;
};

const TControlText MainTexts[] = {
    {IDD_MAIN, L"Korvanta", L"Korvanta"},
    {IDC_LABEL1, L"Gewenste grootte RAR bestanden:", L"Desired size of the RAR files:"},
    {IDC_LABEL2, L"Aantal yEnc lines:", L"Number of yEnc lines:"},
    {ID_ASTARTCALC, L"&Bereken meest effici\u00EBnte instellingen",
     L"&Calculate most efficient settings"},
    {IDC_GROUPBOX2, L"Meest effici\u00EBnte instellingen", L"Most efficient settings"},
    {IDC_LABEL3, L"RAR bestandsgrootte (bytes):", L"RAR file size (bytes):"},
    {IDC_LABEL4, L"PAR2 block size:", L"PAR2 block size:"},
    {IDC_LABEL5, L"Aantal blocks per RAR bestand:", L"Number of blocks per RAR file:"},
    {IDC_LSEGMENTENPERBLOCK, L"---", L"---"},
    {ID_ASHOWFORMINFO, L"&Info", L"&Info"},
    {ID_ASHOWHELP, L"&Help", L"&Help"},
    {ID_ASHOWFORMPOST, L"&Post...", L"&Post..."},
    {ID_ACLOSEFORMMAIN, L"&Sluiten", L"Cl&ose"},
};

// The post dialog over 15 MB at 3000 lines with the stored values' defaults: the form's texts
// and the presenter's results in the same language.
const TVolumeSizes Mb15{15728640, 3000, 15744000, 384000, 41};

const TControlText PostTexts[] = {
    {IDD_POST, L"Post plannen", L"Plan a post"},
    {IDC_LPOSTVOLUME, L"RAR bestanden van 15744000 bytes, PAR2 blocks van 384000 bytes",
     L"RAR files of 15744000 bytes, PAR2 blocks of 384000 bytes"},
    {IDC_GBPOST, L"Post", L"Post"},
    {IDC_POSTLABEL1, L"Grootte van de post:", L"Size of the post:"},
    {IDC_BNCHOOSEFILES, L"&Bestanden...", L"&Files..."},
    {IDC_BNCHOOSEFOLDER, L"&Map...", L"F&older..."},
    {IDC_POSTLABEL2, L"Naam:", L"Name:"},
    {IDC_POSTLABEL3, L"Herstel (%):", L"Recovery (%):"},
    {IDC_GBPLAN, L"Plan", L"Plan"},
    {IDC_POSTLABEL4, L"RAR bestanden:", L"RAR files:"},
    {IDC_LPOSTRARFILES, L"273, het laatste 12599296 bytes", L"273, the last one 12599296 bytes"},
    {IDC_POSTLABEL5, L"PAR2 blocks in de set:", L"PAR2 blocks in the set:"},
    {IDC_LPOSTPAR2BLOCKS, L"11185", L"11185"},
    {IDC_POSTLABEL6, L"Herstelbestanden:", L"Recovery files:"},
    {IDC_LPOSTRECOVERY, L"11 bestanden, 1119 blocks, 447861396 bytes",
     L"11 files, 1119 blocks, 447861396 bytes"},
    {IDC_POSTLABEL7, L"Te uploaden:", L"To upload:"},
    {IDC_LPOSTUPLOAD, L"12357 artikelen, 4742828692 bytes", L"12357 articles, 4742828692 bytes"},
    {IDC_POSTLABEL8, L"rar:", L"rar:"},
    {IDC_POSTLABEL9, L"par2:", L"par2:"},
    {IDC_BNCLOSE, L"Sluiten", L"Close"},
};

// The title and the version line as completed with the test program's version.
const TControlText InfoTexts[] = {
    {IDD_INFO, L"Info", L"Info"},
    {IDC_LTITLE, L"Korvanta 1.0", L"Korvanta 1.0"},
    {IDC_LPRODUCENT, L"een Huvelstam productie", L"a Huvelstam production"},
    {IDC_LVERSION, L"Versie: 1.0.0.0", L"Version: 1.0.0.0"},
    {IDC_LCOPYRIGHT, L"Copyright \u00A9 2026 Huvelstam", L"Copyright \u00A9 2026 Huvelstam"},
    {IDC_LCOMMENTS,
     L"Korvanta is een freeware utility voor het berekenen van de meest effici\u00EBnte RAR "
     L"bestandsgrootte voor "
     L"het posten van RAR en PAR2 bestanden op usenet.",
     L"Korvanta is a freeware utility that calculates the most efficient RAR file size for posting "
     L"RAR and PAR2 "
     L"files to Usenet."},
    {IDC_INFOLABEL2, L"E-mail", L"E-mail"},
    {IDC_INFOLABEL1, L"Website", L"Website"},
    {IDOK, L"OK", L"OK"},
};

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  return name;
}

// What a user reads in a window: its caption and the texts of its statics and buttons, by id.
// The link labels are left out: their captions are the maker's addresses, set at run time.
std::map<int, std::wstring> ShownTexts(HWND dialog, int dialogId) {
  std::map<int, std::wstring> texts{{dialogId, Text(dialog)}};
  for (HWND control = ::GetWindow(dialog, GW_CHILD); control;
       control = ::GetWindow(control, GW_HWNDNEXT)) {
    const int id = ::GetDlgCtrlID(control);
    const std::wstring kind = ClassOf(control);
    if ((kind == L"Static" || kind == L"Button") && id != IDC_URLLABEL1 && id != IDC_URLLABEL2 &&
        !Text(control).empty())
      texts[id] = Text(control);
  }
  return texts;
}

// A problem with the texts of the window: a mnemonic letter twice, or a text that does not fit.
std::vector<std::wstring> TextProblems(HWND dialog) {
  std::vector<std::wstring> problems;
  std::set<wchar_t> mnemonics;
  HFONT font = reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0));
  for (HWND control = ::GetWindow(dialog, GW_CHILD); control;
       control = ::GetWindow(control, GW_HWNDNEXT)) {
    const std::wstring text = Text(control);
    const std::wstring kind = ClassOf(control);
    if (text.empty() || (kind != L"Static" && kind != L"Button"))
      continue;
    if (const std::wstring mnemonic = Wide(CaptionMnemonic(Utf8(text))); !mnemonic.empty())
      if (!mnemonics.insert(static_cast<wchar_t>(std::towlower(mnemonic.front()))).second)
        problems.push_back(L"mnemonic twice: " + text);
    RECT client;
    ::GetClientRect(control, &client);
    HDC dc = ::GetDC(control);
    HFONT own = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
    HGDIOBJ old = ::SelectObject(dc, own ? own : font);
    const bool button = kind == L"Button";
    // Statics wrap at their width and must not need more lines than they have room for;
    // buttons and group boxes have one line and some room on either side.
    RECT needed{0, 0, client.right - (button ? 8 : 0), 0};
    ::DrawTextW(dc, text.c_str(), -1, &needed,
                DT_CALCRECT | (button ? DT_SINGLELINE : DT_WORDBREAK));
    ::SelectObject(dc, old);
    ::ReleaseDC(control, dc);
    if (needed.right > client.right - (button ? 8 : 0) ||
        (!button && needed.bottom > client.bottom))
      problems.push_back(L"does not fit: " + text);
  }
  return problems;
}

// A closed main window posts WM_QUIT, which would end the next modal loop at once.
void SettleAfterMainWindow() {
  Pump([](MSG&) { return false; }, 50);
}

struct TLanguageCase {
  const char* name;
  LANGID uiLanguage;
  bool english;
};

class TranslationTest : public ::testing::TestWithParam<TLanguageCase> {
protected:
  static void SetUpTestSuite() { InitApplication(::GetModuleHandleW(nullptr)); }
  void SetUp() override { SetTextLanguage(LanguageFromUiLanguage(GetParam().uiLanguage)); }
  void TearDown() override {
    SetTextLanguage(TLanguage::Dutch);
    SettleAfterMainWindow();
  }

  template <std::size_t N>
  static void ExpectTexts(const std::map<int, std::wstring>& shown, const TControlText (&table)[N],
                          bool english) {
    for (const TControlText& row : table) {
      const auto found = shown.find(row.id);
      ASSERT_NE(found, shown.end()) << "no text for " << row.id;
      EXPECT_EQ(found->second, english ? row.english : row.dutch) << "control " << row.id;
    }
    EXPECT_EQ(shown.size(), N) << "a text the table lacks";
  }

  TStoreSandbox FStore;
};

TEST_P(TranslationTest, MainWindowShowsTheLanguagesTexts) {
  TFmMain window;
  ::ShowWindow(window.Handle(), SW_SHOWNORMAL);
  Pump([&window](MSG& message) { return window.PreTranslateMessage(message); }, 200);
  ExpectTexts(ShownTexts(window.Handle(), IDD_MAIN), MainTexts, GetParam().english);
  for (const std::wstring& problem : TextProblems(window.Handle()))
    ADD_FAILURE() << std::string(problem.begin(), problem.end());
}

TEST_P(TranslationTest, InfoDialogShowsTheLanguagesTexts) {
  std::map<int, std::wstring> shown;
  std::vector<std::wstring> problems;
  TModalWatcher watcher(L"KorvantaInfo", L"Info", VK_ESCAPE, [&](HWND dialog) {
    shown = ShownTexts(dialog, IDD_INFO);
    problems = TextProblems(dialog);
  });
  TFmInfo::ShowFormInfo(nullptr);
  ASSERT_EQ(watcher.Found().size(), 1u);
  ExpectTexts(shown, InfoTexts, GetParam().english);
  for (const std::wstring& problem : problems)
    ADD_FAILURE() << std::string(problem.begin(), problem.end());
}

TEST_P(TranslationTest, PostDialogShowsTheLanguagesTexts) {
  std::map<int, std::wstring> shown;
  std::vector<std::wstring> problems;
  TModalWatcher watcher(L"" KORVANTA_POST_CLASS,
                        GetParam().english ? L"Plan a post" : L"Post plannen", VK_ESCAPE,
                        [&](HWND dialog) {
                          shown = ShownTexts(dialog, IDD_POST);
                          problems = TextProblems(dialog);
                        });
  TPostSettings settings;
  TFmPost::ShowFormPost(nullptr, 0, Mb15, TFilesizeType::fstMB, settings);
  ASSERT_EQ(watcher.Found().size(), 1u);
  ExpectTexts(shown, PostTexts, GetParam().english);
  for (const std::wstring& problem : problems)
    ADD_FAILURE() << std::string(problem.begin(), problem.end());
}

INSTANTIATE_TEST_SUITE_P(UiLanguage, TranslationTest,
                         ::testing::Values(TLanguageCase{"enUS", 0x0409, true},
                                           TLanguageCase{"enGB", 0x0809, true},
                                           TLanguageCase{"nlNL", 0x0413, false},
                                           TLanguageCase{"nlBE", 0x0813, false},
                                           TLanguageCase{"deDE", 0x0407, false}),
                         RowName());

BOOL CALLBACK CollectStringBlock(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR blocks) {
  if (IS_INTRESOURCE(name))
    reinterpret_cast<std::vector<UINT>*>(blocks)->push_back(
        static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
  return TRUE;
}

// The check that no text lacks its translation: the ids of the English string table are
// exactly the ids of the Dutch texts: the templates' (the dialogs' captions and their controls'
// texts) and the Dutch string table's.
TEST(TranslationCatalogue, EnglishStringTableHoldsEveryDutchTextAndNoOther) {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  std::vector<UINT> blocks;
  ::EnumResourceNamesW(instance, RT_STRING, CollectStringBlock,
                       reinterpret_cast<LONG_PTR>(&blocks));
  std::set<int> english;
  std::set<int> dutch;
  for (UINT block : blocks)
    for (UINT id = (block - 1) * 16; id < block * 16; ++id) {
      if (!LoadStringIn(instance, id, EnglishLangId).empty())
        english.insert(static_cast<int>(id));
      if (!LoadStringIn(instance, id, DutchLangId).empty())
        dutch.insert(static_cast<int>(id));
    }
  EXPECT_FALSE(dutch.empty()) << "no Dutch string table";

  InitApplication(instance);
  SetTextLanguage(TLanguage::Dutch);
  {
    TStoreSandbox store;
    TFmMain window;
    for (const auto& [id, text] : ShownTexts(window.Handle(), IDD_MAIN))
      dutch.insert(id);
  }
  SettleAfterMainWindow();
  TModalWatcher watcher(L"KorvantaInfo", L"Info", VK_ESCAPE, [&dutch](HWND dialog) {
    for (const auto& [id, text] : ShownTexts(dialog, IDD_INFO))
      dutch.insert(id);
  });
  TFmInfo::ShowFormInfo(nullptr);
  ASSERT_EQ(watcher.Found().size(), 1u);
  // The post dialog's texts less the line at its top, which the presenter writes.
  TModalWatcher post(L"" KORVANTA_POST_CLASS, L"Post plannen", VK_ESCAPE, [&dutch](HWND dialog) {
    for (const auto& [id, text] : ShownTexts(dialog, IDD_POST))
      if (id != IDC_LPOSTVOLUME)
        dutch.insert(id);
  });
  TPostSettings settings;
  TFmPost::ShowFormPost(nullptr, 0, Mb15, TFilesizeType::fstMB, settings);
  ASSERT_EQ(post.Found().size(), 1u);
  EXPECT_EQ(english, dutch);
}

} // namespace
