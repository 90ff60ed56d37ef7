// The shared parts' catalogue: complete in both languages, and the texts that come from it.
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

std::set<std::string> Placeholders(const std::string& text) {
  static const std::regex placeholder("%[0-9]+");
  return {std::sregex_token_iterator(text.begin(), text.end(), placeholder),
          std::sregex_token_iterator()};
}

TEST(TextCatalogue, EveryTextHasBothLanguagesWithTheSamePlaceholders) {
  std::size_t index = 0;
  for (const TText& text : TextCatalogue()) {
    SCOPED_TRACE(text.Dutch);
    // Text() looks a text up by its id's position.
    EXPECT_EQ(static_cast<std::size_t>(text.Id), index++);
    EXPECT_STRNE(text.Dutch, "");
    EXPECT_STRNE(text.English, "");
    EXPECT_EQ(Placeholders(text.Dutch), Placeholders(text.English));
  }
  EXPECT_EQ(index, static_cast<std::size_t>(TTextId::PostPar2Refused) + 1);
}

// The help, the messages and the hints say what the window says in each language: RAR bestand
// (RAR file), PAR2 block, yEnc lines; rar's own word "volume" only for its switch. A text that
// slips back into another word for one of them is caught here.
TEST(TextCatalogue, TextsUseTheWindowsWords) {
  struct {
    const char* language;
    std::vector<std::string> strays;
  } const languages[] = {
      {"Dutch",
       {"blok", "regels per", "yEnc-regel", "RAR-volume", "volumegrootte", "efficiente", "PAR2-",
        "per volume", "een volume", "de volumes "}},
      {"English",
       {"RAR volume", "source block", "per volume", "one volume", "a volume", "the volumes",
        "volume size"}},
  };
  for (const TText& text : TextCatalogue()) {
    for (const auto& language : languages) {
      const std::string words =
          language.language == std::string("Dutch") ? text.Dutch : text.English;
      for (const std::string& stray : language.strays)
        EXPECT_EQ(words.find(stray), std::string::npos)
            << language.language << " text " << static_cast<int>(text.Id) << " says \"" << stray
            << "\"";
    }
  }
}

TEST(TextCatalogue, SubstituteReplacesEachPlaceholderEveryTime) {
  EXPECT_EQ(Substitute("%1 of %2, %1", {"a%2", "b"}), "a%2 of b, a%2");
  EXPECT_EQ(Substitute("none", {"x"}), "none");
}

class TextLanguage : public ::testing::Test {
protected:
  void TearDown() override { SetTextLanguage(TLanguage::Dutch); }
};

TEST_F(TextLanguage, SharedTextsFollowTheChosenLanguage) {
  struct {
    TLanguage language;
    std::string unknownUnit;
    std::string hint;
  } const cases[] = {
      {TLanguage::Dutch, "Geen geldige bestandsgrootte",
       "Meer dan 32768 PAR2 blocks per RAR bestand: par2 weigert zo'n bestand.\nVanaf 2 yEnc lines "
       "per "
       "artikel past het."},
      {TLanguage::English, "Not a valid file size",
       "More than 32768 PAR2 blocks per RAR file: par2 refuses such a file.\nIt fits from 2 yEnc "
       "lines per article on."},
  };
  for (const auto& c : cases) {
    SetTextLanguage(c.language);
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
