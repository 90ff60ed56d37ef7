// The catalogue as the build compiles it, and the texts that come from it in each language.
#include "CalcRarParUnit.h"
#include "Figures.h"
#include "PostPlan.h"
#include "Texts.h"

#include <gtest/gtest.h>

#include <cstdint>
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
// (RAR file, RAR-Datei), PAR2 block (PAR2-Block), yEnc lines (yEnc-Zeilen), herstelbestanden
// (recovery files, Reparaturdateien), par2 opdracht, Usenet; rar's own word "volume" only for
// its switch. A text that slips back into another word for one of them is
// caught here.
TEST(TextCatalogue, TextsUseTheWindowsWords) {
  struct {
    const char* language;
    std::vector<std::string> strays;
  } const languages[] = {
      {"nl",
       {" blok", "regels per", "yEnc-regel", "RAR-volume", "volumegrootte", "efficiente", "PAR2-b",
        "per volume", "een volume", "de volumes ", "usenet", "par2-opdracht", "rar-opdracht",
        "RAR-set", "RAR-bestand"}},
      {"en",
       {"RAR volume", "source block", "per volume", "one volume", "a volume", "the volumes",
        "volume size", "alike", "usenet"}},
      {"de",
       {"yEnc Zeile", "yEnc-Linie", "RAR Datei", "RAR-Volume", "PAR2 Block", "Blocks", "Segment",
        "Quellblock", "Wiederherstellung", "usenet", "RAR-Set"}},
  };
  for (const TTextId id : EveryText())
    for (const auto& language : languages) {
      const std::string words = Text(id, Language(language.language));
      for (const std::string& stray : language.strays) {
        // The Info dialog's caption is kept word for word, "usenet" and all.
        if (id == TTextId::InfoDescription && stray == "usenet")
          continue;
        EXPECT_EQ(words.find(stray), std::string::npos)
            << language.language << " text " << TextIdName(id) << " says \"" << stray << "\"";
      }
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
       "Meer dan 32.768 PAR2 blocks per RAR bestand: par2 weigert zo'n bestand.\nVanaf 2 yEnc "
       "lines "
       "per "
       "artikel past het."},
      {"en", "Not a valid file size",
       "More than 32,768 PAR2 blocks per RAR file: par2 refuses such a file.\nIt fits from 2 yEnc "
       "lines per article on."},
      {"de", "Keine gültige Dateigröße",
       "Mehr als 32.768 PAR2-Blöcke pro RAR-Datei: par2 lehnt eine solche Datei ab.\nAb 2 "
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

namespace {

// Figures as each language writes them: digits grouped, a byte count in the form its number
// takes, and from a megabyte on also in the largest unit of 1024 that fits, rounded half up.
TEST(Figures, AreGroupedAndSizedAsEachLanguageWritesThem) {
  struct {
    std::int64_t bytes;
    const char *dutch, *english, *german;
  } const cases[] = {
      {0, "0 bytes", "0 bytes", "0 Bytes"},
      {1, "1 byte", "1 byte", "1 Byte"},
      {999, "999 bytes", "999 bytes", "999 Bytes"},
      {1000, "1.000 bytes", "1,000 bytes", "1.000 Bytes"},
      {1048575, "1.048.575 bytes", "1,048,575 bytes", "1.048.575 Bytes"}, // below a megabyte
      {1048576, "1.048.576 bytes (1,0\302\240MB)", "1,048,576 bytes (1.0\302\240MB)",
       "1.048.576 Bytes (1,0\302\240MB)"},
      {1153434, "1.153.434 bytes (1,1\302\240MB)", "1,153,434 bytes (1.1\302\240MB)",
       "1.153.434 Bytes (1,1\302\240MB)"},
      {7650410502, "7.650.410.502 bytes (7,1\302\240GB)", "7,650,410,502 bytes (7.1\302\240GB)",
       "7.650.410.502 Bytes (7,1\302\240GB)"},
      // 1023,96 MB rounds to the next unit, not to 1024,0 MB.
      {1073699062, "1.073.699.062 bytes (1,0\302\240GB)", "1,073,699,062 bytes (1.0\302\240GB)",
       "1.073.699.062 Bytes (1,0\302\240GB)"},
      {1019215872, "1.019.215.872 bytes (972,0\302\240MB)", "1,019,215,872 bytes (972.0\302\240MB)",
       "1.019.215.872 Bytes (972,0\302\240MB)"},
      {INT64_MAX, "9.223.372.036.854.775.807 bytes (8,0\302\240EB)",
       "9,223,372,036,854,775,807 bytes (8.0\302\240EB)",
       "9.223.372.036.854.775.807 Bytes (8,0\302\240EB)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ByteFigure(c.bytes, Language("nl")), c.dutch);
    EXPECT_EQ(ByteFigure(c.bytes, Language("en")), c.english);
    EXPECT_EQ(ByteFigure(c.bytes, Language("de")), c.german);
  }
  EXPECT_EQ(GroupedFigure(-2147127296, Language("de")), "-2.147.127.296");
  EXPECT_EQ(GroupedFigure(INT64_MIN, Language("en")), "-9,223,372,036,854,775,808");
  EXPECT_EQ(GroupedFigure(100, Language("en")), "100");
}

// Each language's Plural-Forms rule chooses the form: one for 1, the other for 0 and many.
TEST_F(TextLanguage, CountsTakeTheFormOfTheirNumber) {
  struct {
    const char* language;
    std::vector<std::string> files; // 0, 1, 2, 1001
  } const cases[] = {
      {"nl", {"0 bestanden", "1 bestand", "2 bestanden", "1.001 bestanden"}},
      {"en", {"0 files", "1 file", "2 files", "1,001 files"}},
      {"de", {"0 Dateien", "1 Datei", "2 Dateien", "1.001 Dateien"}},
  };
  for (const auto& c : cases) {
    SetTextLanguage(Language(c.language));
    std::vector<std::string> shown;
    for (const std::int64_t count : {0, 1, 2, 1001})
      shown.push_back(CountFigure(TTextId::PostCountFiles, count));
    EXPECT_EQ(shown, c.files) << c.language;
  }
  EXPECT_TRUE(HasPluralForms(TTextId::PostCountFiles));
  EXPECT_FALSE(HasPluralForms(TTextId::PostRecovery));
  // The first form stands for the text where no count is given.
  EXPECT_EQ(Text(TTextId::FigureBytes, Language("de")), "%1 Byte");
  EXPECT_EQ(PluralText(TTextId::Par2VolumeFitsFrom, 1, Language("en")),
            "It fits from %1 yEnc line per article on.");
}

} // namespace
