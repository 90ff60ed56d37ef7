// The catalogue as the build compiles it, and the texts that come from it in each language.
#include "CalcRarParUnit.h"
#include "PostPlan.h"
#include "Texts.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace korvanta;

namespace {

std::vector<TTextId> EveryText() {
  std::vector<TTextId> ids;
  for (std::size_t index = 0; index < TextCount; ++index)
    ids.push_back(static_cast<TTextId>(index));
  return ids;
}

// The forms, dialog templates and the page name their texts by the catalogue's ids.
TEST(TextCatalogue, FindsEachTextByItsIdsName) {
  for (const TTextId id : EveryText())
    EXPECT_EQ(TextIdNamed(TextIdName(id)), id) << TextIdName(id);
  EXPECT_EQ(TextIdNamed("MainCalculate"), TTextId::MainCalculate);
  EXPECT_FALSE(TextIdNamed("Korvanta").has_value());
  EXPECT_FALSE(TextIdNamed("").has_value());
}

// The help, the messages and the hints say what the window says in each language: RAR bestand
// (RAR file, RAR-Datei), PAR2 block (PAR2-Block), yEnc lines (yEnc-Zeilen); rar's own word
// "volume" only for its switch. A text that slips back into another word for one of them is
// caught here.
TEST(TextCatalogue, TextsUseTheWindowsWords) {
  struct {
    const char* language;
    std::vector<std::string> strays;
  } const languages[] = {
      {"nl",
       {" blok", "regels per", "yEnc-regel", "RAR-volume", "volumegrootte", "efficiente", "PAR2-b",
        "per volume", "een volume", "de volumes "}},
      {"en",
       {"RAR volume", "source block", "per volume", "one volume", "a volume", "the volumes",
        "volume size"}},
      {"de",
       {"yEnc Zeile", "yEnc-Linie", "RAR Datei", "RAR-Volume", "PAR2 Block", "Blocks", "Segment",
        "Quellblock"}},
  };
  for (const TTextId id : EveryText())
    for (const auto& language : languages) {
      const std::string words = Text(id, Language(language.language));
      for (const std::string& stray : language.strays)
        EXPECT_EQ(words.find(stray), std::string::npos)
            << language.language << " text " << TextIdName(id) << " says \"" << stray << "\"";
    }
}

TEST(TextCatalogue, SubstituteReplacesEachPlaceholderEveryTime) {
  EXPECT_EQ(Substitute("%1 of %2, %1", {"a%2", "b"}), "a%2 of b, a%2");
  EXPECT_EQ(Substitute("none", {"x"}), "none");
}

class TextLanguage : public ::testing::Test {
protected:
  void TearDown() override { SetTextLanguage(Dutch); }
};

TEST_F(TextLanguage, SharedTextsFollowTheChosenLanguage) {
  struct {
    const char* language;
    std::string unknownUnit;
    std::string hint;
  } const cases[] = {
      {"nl", "Geen geldige bestandsgrootte",
       "Meer dan 32768 PAR2 blocks per RAR bestand: par2 weigert zo'n bestand.\nVanaf 2 yEnc lines "
       "per "
       "artikel past het."},
      {"en", "Not a valid file size",
       "More than 32768 PAR2 blocks per RAR file: par2 refuses such a file.\nIt fits from 2 yEnc "
       "lines per article on."},
      {"de", "Keine gültige Dateigröße",
       "Mehr als 32768 PAR2-Blöcke pro RAR-Datei: par2 lehnt eine solche Datei ab.\nAb 2 "
       "yEnc-Zeilen pro Artikel passt es."},
  };
  for (const auto& c : cases) {
    SetTextLanguage(Language(c.language));
    try {
      TCalcRarPar::FilesizeTypeToInt(TFilesizeType{3});
      ADD_FAILURE() << "no error for an unknown unit";
    } catch (const EUnknownFilesizeType& error) {
      EXPECT_EQ(error.Message(), c.unknownUnit);
    }
    // 7 MB in 128-byte blocks (1 line per article); 2 lines halve the count.
    EXPECT_EQ(Par2LimitHint(57344, 7340032), c.hint);
  }
}

} // namespace
