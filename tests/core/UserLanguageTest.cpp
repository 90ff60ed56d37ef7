// The user's language from what the platform reports: the locale variables on Linux, the UI
// language on Windows, the browser's languages in the page; read as the languages asked for,
// then the first of them that the catalogue speaks, English where it speaks none, Dutch where
// none is asked for.
#include "Exception.h"
#include "Texts.h"
#include "UserLanguage.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace korvanta;

namespace {

// Takes the languages asked for, in order of preference, to the code of the one chosen. The tests
// below send their reader's list through here, so each checks reading and choosing together: a
// reader that dropped an unspoken language and returned an empty list would show up as "nl" where
// "en" is expected.
std::string Chosen(const std::vector<std::string>& asked) {
  return std::string(LanguageCode(ChooseLanguage(asked)));
}

struct TLocaleCase {
  const char* name;
  // Filled by position: LANGUAGE, LC_ALL, LC_MESSAGES, LANG. An empty string stands for a variable
  // that gives nothing, so a value put one place off tests another precedence.
  TLocaleVariables variables;
  std::string language;
};

// Adds no state; it only ties the row type to the parameterised test.
class LanguageFromLocale : public ::testing::TestWithParam<TLocaleCase> {};

// With "fr:pl:en_GB:nl" in the first variable and fr_FR.UTF-8 in the last, fr and pl are passed
// over, en_GB counts as en, and nl is not reached.
TEST_P(LanguageFromLocale, FollowsTheMessagesLocaleAndLanguageList) {
  EXPECT_EQ(Chosen(LanguagesFromLocaleVariables(GetParam().variables)), GetParam().language);
}

// C and POSIX ask for no language and so end in "nl", while fr_FR asks for one that is not spoken
// and ends in "en". The list in the first variable counts only beside a locale other than C:
// {"de", "C", "", ""} gives "nl". The generator in the last argument has to give each row its own
// name of letters, digits and underscores, or GoogleTest rejects it.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageFromLocale,
    ::testing::Values(
        TLocaleCase{"nothingSet", {}, "nl"}, TLocaleCase{"langEn", {"", "", "", "en"}, "en"},
        TLocaleCase{"langEnGbUtf8", {"", "", "", "en_GB.UTF-8"}, "en"},
        TLocaleCase{"langEnModifier", {"", "", "", "en@shaw"}, "en"},
        TLocaleCase{"langUpperCase", {"", "", "", "EN_US"}, "en"},
        TLocaleCase{"langNl", {"", "", "", "nl_NL.UTF-8"}, "nl"},
        TLocaleCase{"langDe", {"", "", "", "de_DE.UTF-8"}, "de"},
        TLocaleCase{"langDeAustria", {"", "", "", "de_AT.UTF-8"}, "de"},
        TLocaleCase{"langFrench", {"", "", "", "fr_FR.UTF-8"}, "en"},
        TLocaleCase{"langPolish", {"", "", "", "pl_PL.UTF-8"}, "en"},
        TLocaleCase{"langC", {"", "", "", "C"}, "nl"},
        TLocaleCase{"langCUtf8", {"", "", "", "C.UTF-8"}, "nl"},
        TLocaleCase{"langPosix", {"", "", "", "POSIX"}, "nl"},
        TLocaleCase{"langThreeLetters", {"", "", "", "eng"}, "en"},
        TLocaleCase{"messagesBeforeLang", {"", "", "en_US.UTF-8", "nl_NL.UTF-8"}, "en"},
        TLocaleCase{"messagesDutchBeforeLangEnglish", {"", "", "nl_BE.UTF-8", "en_GB.UTF-8"}, "nl"},
        TLocaleCase{"messagesGermanBeforeLangDutch", {"", "", "de_CH.UTF-8", "nl_NL.UTF-8"}, "de"},
        TLocaleCase{"allBeforeMessages", {"", "nl_NL.UTF-8", "en_US.UTF-8", "en_US.UTF-8"}, "nl"},
        TLocaleCase{"allEnglish", {"", "en_IE.UTF-8", "nl_NL.UTF-8", ""}, "en"},
        TLocaleCase{"languageBeforeLocale", {"en", "", "", "nl_NL.UTF-8"}, "en"},
        TLocaleCase{"languageDutchBeforeEnglishLocale", {"nl", "", "", "en_GB.UTF-8"}, "nl"},
        TLocaleCase{
            "languageFirstSpokenEntryDecides", {"fr:pl:en_GB:nl", "", "", "fr_FR.UTF-8"}, "en"},
        TLocaleCase{"languageGermanEntry", {"fr:de_AT:en", "", "", "fr_FR.UTF-8"}, "de"},
        TLocaleCase{"languageDutchEntryFirst", {"fr:nl:de", "", "", "de_DE.UTF-8"}, "nl"},
        // The messages locale's language comes after the list: a Dutch user with a French
        // list reads Dutch, a French one English.
        TLocaleCase{"languageUnspokenThenDutchLocale", {"fr:pl", "", "", "nl_NL.UTF-8"}, "nl"},
        TLocaleCase{"languageUnspokenThenFrenchLocale", {"fr:pl", "", "", "fr_FR.UTF-8"}, "en"},
        TLocaleCase{"languageEmptyEntries", {"::en", "", "", "de_DE.UTF-8"}, "en"},
        TLocaleCase{"languageIgnoredUnderC", {"de", "C", "", ""}, "nl"},
        TLocaleCase{"languageIgnoredWithoutLocale", {"en", "", "", ""}, "nl"}),
    RowName());

struct TBrowserCase {
  const char* name;
  // In order of preference; an empty vector means that the browser asks for nothing.
  std::vector<std::string> tags;
  std::string language;
};

class LanguageFromBrowser : public ::testing::TestWithParam<TBrowserCase> {};

// For fr-FR, pl, de, en the answer is "de": English as the fallback may come in only after the
// whole list has been tried, not at the first unspoken tag.
TEST_P(LanguageFromBrowser, FirstSpokenTagDecides) {
  EXPECT_EQ(Chosen(LanguagesFromBrowserLanguages(GetParam().tags)), GetParam().language);
}

// Two rows reach "en" by different ways: fr, en, nl through its own tag, fr-FR, pl-PL through the
// fallback.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageFromBrowser,
    ::testing::Values(TBrowserCase{"none", {}, "nl"}, TBrowserCase{"english", {"en"}, "en"},
                      TBrowserCase{"englishRegion", {"en-GB"}, "en"},
                      TBrowserCase{"englishUpperCase", {"EN-us"}, "en"},
                      TBrowserCase{"dutch", {"nl-NL", "en-US"}, "nl"},
                      TBrowserCase{"germanAustria", {"de-AT", "en"}, "de"},
                      TBrowserCase{"germanSwitzerland", {"de-CH"}, "de"},
                      TBrowserCase{"otherBeforeGerman", {"fr-FR", "pl", "de", "en"}, "de"},
                      TBrowserCase{"otherBeforeDutch", {"fr", "nl-BE", "de"}, "nl"},
                      TBrowserCase{"otherBeforeEnglish", {"fr", "en", "nl"}, "en"},
                      TBrowserCase{"noSpokenTag", {"fr-FR", "pl-PL"}, "en"},
                      TBrowserCase{"scriptSubtag", {"de-Latn-DE"}, "de"}),
    RowName());

#ifdef _WIN32
struct TUiLanguageCase {
  const char* name;
  // A Windows LANGID: the low 10 bits hold the primary language, the high 6 the sublanguage.
  unsigned short langId;
  std::string language;
};

class LanguageFromUi : public ::testing::TestWithParam<TUiLanguageCase> {};

// The region must not matter: 0x0413 and 0x0813 both leave 0x13 in the low 10 bits, and both give
// "nl".
TEST_P(LanguageFromUi, FollowsTheUiLanguagesPrimaryLanguage) {
  EXPECT_EQ(Chosen(LanguagesFromUiLanguage(GetParam().langId)), GetParam().language);
}

// The invariant language counts as none asked for, hence "nl", unlike French and Polish, which
// fall back to "en".
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageFromUi,
    ::testing::Values(TUiLanguageCase{"enUS", 0x0409, "en"}, TUiLanguageCase{"enGB", 0x0809, "en"},
                      TUiLanguageCase{"nlNL", 0x0413, "nl"}, TUiLanguageCase{"nlBE", 0x0813, "nl"},
                      TUiLanguageCase{"deDE", 0x0407, "de"}, TUiLanguageCase{"deAT", 0x0C07, "de"},
                      TUiLanguageCase{"frFR", 0x040C, "en"}, TUiLanguageCase{"plPL", 0x0415, "en"},
                      TUiLanguageCase{"invariant", 0x007F, "nl"}),
    RowName());
#endif

// An unspoken or empty code gives SpokenLanguage no value, whereas Language throws for one, so a
// code from outside has to go through the former first.
TEST(SpokenLanguage, KnowsTheCatalogueLanguagesInAnyLetterCase) {
  EXPECT_EQ(LanguageCode(Dutch), "nl");
  // ASSERT stops the test here if there is no value, since the next line dereferences the
  // optional.
  ASSERT_TRUE(SpokenLanguage("DE").has_value());
  EXPECT_EQ(LanguageCode(*SpokenLanguage("DE")), "de");
  EXPECT_FALSE(SpokenLanguage("fr").has_value());
  EXPECT_FALSE(SpokenLanguage("").has_value());
  EXPECT_THROW(Language("fr"), Exception);
}

} // namespace
