// The Win32 windows in Dutch, English and German under Wine: the language is forced through the
// input of the same choice the program makes at start (the user's UI language id), and each
// control shows its Dutch, English or German text (a table of control and the three). In each
// language the mnemonics are unique and every text fits its control.
#include "Application.h"
#include "CaptionText.h"
#include "FInfo.h"
#include "FPost.h"
#include "Main.h"
#include "Resource.h"
#include "StoreSandbox.h"
#include "Texts.h"
#include "UserLanguage.h"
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
  const wchar_t* german;

  const wchar_t* In(const std::string& language) const {
    return language == "en" ? english : language == "de" ? german : dutch;
  }
};

const TControlText MainTexts[] = {
    {IDD_MAIN, L"Korvanta", L"Korvanta", L"Korvanta"},
    {IDC_LABEL1, L"Gewenste grootte RAR bestanden:", L"Desired size of the RAR files:",
     L"Gew\u00FCnschte RAR-Dateigr\u00F6\u00DFe:"},
    {IDC_LABEL2, L"Aantal yEnc lines:", L"Number of yEnc lines:", L"Anzahl yEnc-Zeilen:"},
    {ID_ASTARTCALC, L"&Bereken meest effici\u00EBnte instellingen",
     L"&Calculate most efficient settings", L"&Effizienteste Einstellungen berechnen"},
    {IDC_GROUPBOX2, L"Meest effici\u00EBnte instellingen", L"Most efficient settings",
     L"Effizienteste Einstellungen"},
    {IDC_LABEL3, L"RAR bestandsgrootte (bytes):", L"RAR file size (bytes):",
     L"RAR-Dateigr\u00F6\u00DFe (Bytes):"},
    {IDC_LABEL4, L"PAR2 block size:", L"PAR2 block size:", L"PAR2-Blockgr\u00F6\u00DFe:"},
    {IDC_LABEL5, L"Aantal blocks per RAR bestand:", L"Number of blocks per RAR file:",
     L"Anzahl Bl\u00F6cke pro RAR-Datei:"},
    {IDC_LSEGMENTENPERBLOCK, L"---", L"---", L"---"},
    {ID_ASHOWFORMINFO, L"&Info", L"&Info", L"&Info"},
    {ID_ASHOWHELP, L"&Help", L"&Help", L"&Hilfe"},
    {ID_ASHOWFORMPOST, L"&Post...", L"&Post...", L"&Post..."},
    {ID_ACLOSEFORMMAIN, L"&Sluiten", L"Cl&ose", L"&Schlie\u00DFen"},
};

// The post dialog over 15 MB at 3000 lines with the stored values' defaults: the form's texts
// and the presenter's results in the same language.
const TVolumeSizes Mb15{15728640, 3000, 15744000, 384000, 41};

const wchar_t* PostPlanCaption(const std::string& language) {
  return language == "en" ? L"Plan a post" : language == "de" ? L"Post planen" : L"Post plannen";
}

const TControlText PostTexts[] = {
    {IDD_POST, L"Post plannen", L"Plan a post", L"Post planen"},
    {IDC_LPOSTVOLUME,
     L"RAR bestanden van 15.744.000 bytes (15,0\u00A0MB), PAR2 blocks van 384.000 bytes",
     L"RAR files of 15,744,000 bytes (15.0\u00A0MB), PAR2 blocks of 384,000 bytes",
     L"RAR-Dateien zu 15.744.000 Bytes (15,0\u00A0MB), PAR2-Bl\u00F6cke zu 384.000 Bytes"},
    {IDC_GBPOST, L"Post", L"Post", L"Post"},
    {IDC_POSTLABEL1, L"Grootte van de post:", L"Size of the post:", L"Gr\u00F6\u00DFe des Posts:"},
    {IDC_BNCHOOSEFILES, L"&Bestanden...", L"&Files...", L"&Dateien..."},
    {IDC_BNCHOOSEFOLDER, L"&Map...", L"F&older...", L"&Ordner..."},
    {IDC_BNSTOP, L"Stoppen", L"Stop", L"Anhalten"},
    {IDC_POSTLABEL10, L"Hersteltool:", L"Recovery tool:", L"Werkzeug:"},
    {IDC_POSTLABEL11, L"nyuu:", L"nyuu:", L"nyuu:"},
    {IDC_POSTLABEL2, L"Naam:", L"Name:", L"Name:"},
    {IDC_POSTLABEL3, L"Herstel (%):", L"Recovery (%):", L"Redundanz (%):"},
    {IDC_GBPLAN, L"Plan", L"Plan", L"Plan"},
    {IDC_POSTLABEL4, L"RAR bestanden:", L"RAR files:", L"RAR-Dateien:"},
    {IDC_LPOSTRARFILES, L"273 bestanden, het laatste 12.599.296 bytes (12,0\u00A0MB)",
     L"273 files, the last one 12,599,296 bytes (12.0\u00A0MB)",
     L"273 Dateien, die letzte 12.599.296 Bytes (12,0\u00A0MB)"},
    {IDC_POSTLABEL5, L"PAR2 blocks in de set:", L"PAR2 blocks in the set:",
     L"PAR2-Bl\u00F6cke im Satz:"},
    {IDC_LPOSTPAR2BLOCKS, L"11.185", L"11,185", L"11.185"},
    {IDC_POSTLABEL6, L"Herstelbestanden:", L"Recovery files:", L"Reparaturdateien:"},
    {IDC_LPOSTRECOVERY, L"11 bestanden, 1.119 blocks, 447.861.396 bytes (427,1\u00A0MB)",
     L"11 files, 1,119 blocks, 447,861,396 bytes (427.1\u00A0MB)",
     L"11 Dateien, 1.119 Bl\u00F6cke, 447.861.396 Bytes (427,1\u00A0MB)"},
    {IDC_POSTLABEL7, L"Te uploaden:", L"To upload:", L"Hochzuladen:"},
    {IDC_LPOSTUPLOAD,
     L"12.357 artikelen, 4.907.442.110 bytes (4,6\u00A0GB) over de lijn; inhoud 4.742.828.692 "
     L"bytes "
     L"(4,4\u00A0GB)",
     L"12,357 articles, 4,907,442,110 bytes (4.6\u00A0GB) on the wire; payload 4,742,828,692 bytes "
     L"(4.4\u00A0GB)",
     L"12.357 Artikel, 4.907.442.110 Bytes (4,6\u00A0GB) \u00FCber die Leitung; Nutzdaten "
     L"4.742.828.692 Bytes (4,4\u00A0GB)"},
    {IDC_POSTLABEL8, L"rar:", L"rar:", L"rar:"},
    {IDC_POSTLABEL9, L"par2:", L"par2:", L"par2:"},
    {IDC_BNCOPYPLAN, L"&Kopieer het plan", L"&Copy plan", L"Plan &kopieren"},
    {IDC_BNCLOSE, L"Sluiten", L"Close", L"Schlie\u00DFen"},
};

// The title and the version line as completed with the test program's version.
const TControlText InfoTexts[] = {
    {IDD_INFO, L"Info", L"Info", L"Info"},
    {IDC_LTITLE, L"Korvanta 1.0", L"Korvanta 1.0", L"Korvanta 1.0"},
    {IDC_LPRODUCENT, L"een Huvelstam productie", L"a Huvelstam production",
     L"eine Huvelstam-Produktion"},
    {IDC_LVERSION, L"Versie: 1.0.0.0", L"Version: 1.0.0.0", L"Version: 1.0.0.0"},
    {IDC_LCOPYRIGHT, L"Copyright \u00A9 2026 Huvelstam", L"Copyright \u00A9 2026 Huvelstam",
     L"Copyright \u00A9 2026 Huvelstam"},
    {IDC_LCOMMENTS,
     L"Korvanta is een freeware utility voor het berekenen van de meest effici\u00EBnte RAR "
     L"bestandsgrootte voor het posten van RAR en PAR2 bestanden op usenet.",
     L"Korvanta is a freeware utility that calculates the most efficient RAR file size for posting "
     L"RAR and PAR2 files to Usenet.",
     L"Korvanta ist ein Freeware-Programm, das die effizienteste RAR-Dateigr\u00F6\u00DFe f\u00FCr "
     L"das Posten von RAR- und PAR2-Dateien im Usenet berechnet."},
    {IDC_INFOLABEL2, L"E-mail", L"E-mail", L"E-Mail"},
    {IDC_INFOLABEL1, L"Website", L"Website", L"Website"},
    {IDOK, L"OK", L"OK", L"OK"},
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
  std::string language;
};

class TranslationTest : public ::testing::TestWithParam<TLanguageCase> {
protected:
  static void SetUpTestSuite() { InitApplication(::GetModuleHandleW(nullptr)); }
  void SetUp() override {
    SetTextLanguage(ChooseLanguage(LanguagesFromUiLanguage(GetParam().uiLanguage)));
  }
  void TearDown() override {
    SetTextLanguage(Dutch);
    SettleAfterMainWindow();
  }

  template <std::size_t N>
  static void ExpectTexts(const std::map<int, std::wstring>& shown, const TControlText (&table)[N],
                          const std::string& language) {
    for (const TControlText& row : table) {
      const auto found = shown.find(row.id);
      ASSERT_NE(found, shown.end()) << "no text for " << row.id;
      EXPECT_EQ(found->second, row.In(language)) << "control " << row.id;
    }
    EXPECT_EQ(shown.size(), N) << "a text the table lacks";
  }

  TStoreSandbox FStore;
};

TEST_P(TranslationTest, MainWindowShowsTheLanguagesTexts) {
  TFmMain window;
  ::ShowWindow(window.Handle(), SW_SHOWNORMAL);
  Pump([&window](MSG& message) { return window.PreTranslateMessage(message); }, 200);
  ExpectTexts(ShownTexts(window.Handle(), IDD_MAIN), MainTexts, GetParam().language);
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
  ExpectTexts(shown, InfoTexts, GetParam().language);
  for (const std::wstring& problem : problems)
    ADD_FAILURE() << std::string(problem.begin(), problem.end());
}

// The post dialog's texts as shown with the settings, every problem with them reported.
std::map<int, std::wstring> PostDialogTexts(const std::string& language, TPostSettings settings) {
  std::map<int, std::wstring> shown;
  std::vector<std::wstring> problems;
  TModalWatcher watcher(L"" KORVANTA_POST_CLASS, PostPlanCaption(language), VK_ESCAPE,
                        [&](HWND dialog) {
                          shown = ShownTexts(dialog, IDD_POST);
                          problems = TextProblems(dialog);
                        });
  EXPECT_TRUE(RunPostDialog(Mb15, TFilesizeType::fstMB, settings));
  EXPECT_EQ(watcher.Found().size(), 1u);
  for (const std::wstring& problem : problems)
    ADD_FAILURE() << std::string(problem.begin(), problem.end());
  return shown;
}

TEST_P(TranslationTest, PostDialogShowsTheLanguagesTexts) {
  ExpectTexts(PostDialogTexts(GetParam().language, {}), PostTexts, GetParam().language);
}

// 15 GB at 15 MB and 3000 lines: the advice's button in the language, its figure grouped as the
// language groups it, and every text of the dialog fitting with it.
TEST_P(TranslationTest, PostDialogAdviceButtonSpeaksTheLanguage) {
  const TControlText advice{IDC_BNUSEADVICE, L"3.840 lines gebruiken", L"Use 3,840 lines",
                            L"3.840 Zeilen verwenden"};
  EXPECT_EQ(PostDialogTexts(GetParam().language, {"15", 3, "post", 10})[IDC_BNUSEADVICE],
            advice.In(GetParam().language));
}

INSTANTIATE_TEST_SUITE_P(
    UiLanguage, TranslationTest,
    ::testing::Values(TLanguageCase{"enUS", 0x0409, "en"}, TLanguageCase{"enGB", 0x0809, "en"},
                      TLanguageCase{"nlNL", 0x0413, "nl"}, TLanguageCase{"nlBE", 0x0813, "nl"},
                      TLanguageCase{"deDE", 0x0407, "de"}, TLanguageCase{"deAT", 0x0C07, "de"},
                      TLanguageCase{"frFR", 0x040C, "en"}),
    RowName());

} // namespace
