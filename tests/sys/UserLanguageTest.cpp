// The choice of the user's language from what the platform reports: the locale variables on
// Linux, the UI language id on Windows.
#include "UserLanguage.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace korvanta;

namespace {

// Three tables check how a language is chosen from locale variables, from browser language tags
// and from a Windows UI language id. Each table has a row type, a parameterized suite and one test
// that passes the row's input to a function and compares the result. The functions take their
// input as arguments, so no row depends on the settings of the machine running the tests. In all
// three tables Dutch is the result when nothing matches.
struct TLocaleCase {
  const char* name;
  TLocaleVariables variables;
  TLanguage language;
};

class LanguageFromLocale : public ::testing::TestWithParam<TLocaleCase> {};

TEST_P(LanguageFromLocale, FollowsTheMessagesLocaleAndLanguageList) {
  EXPECT_EQ(LanguageFromLocaleVariables(GetParam().variables), GetParam().language);
}

// Short names that keep the table rows below on one line.
constexpr TLanguage En = TLanguage::English;
constexpr TLanguage Nl = TLanguage::Dutch;

// The four strings are in order of the row names: the language list, the "all" locale, the
// messages locale and LANG. The first non-empty one of the last three is the locale in force. A
// list counts only if that locale is set and is not C, and it then replaces the locale entirely:
// "de:fr" with en_GB gives Dutch, not English. In "de:fr:en_GB:nl" the entries de and fr are
// passed over and en_GB decides. "eng" shows that the whole language part must match, not its
// first two letters.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageFromLocale,
    ::testing::Values(
        TLocaleCase{"nothingSet", {}, Nl}, TLocaleCase{"langEn", {"", "", "", "en"}, En},
        TLocaleCase{"langEnGbUtf8", {"", "", "", "en_GB.UTF-8"}, En},
        TLocaleCase{"langEnModifier", {"", "", "", "en@shaw"}, En},
        TLocaleCase{"langUpperCase", {"", "", "", "EN_US"}, En},
        TLocaleCase{"langNl", {"", "", "", "nl_NL.UTF-8"}, Nl},
        TLocaleCase{"langDe", {"", "", "", "de_DE.UTF-8"}, Nl},
        TLocaleCase{"langC", {"", "", "", "C"}, Nl},
        TLocaleCase{"langCUtf8", {"", "", "", "C.UTF-8"}, Nl},
        TLocaleCase{"langPosix", {"", "", "", "POSIX"}, Nl},
        TLocaleCase{"langEnglishIsNotEn", {"", "", "", "eng"}, Nl},
        TLocaleCase{"messagesBeforeLang", {"", "", "en_US.UTF-8", "nl_NL.UTF-8"}, En},
        TLocaleCase{"messagesDutchBeforeLangEnglish", {"", "", "nl_BE.UTF-8", "en_GB.UTF-8"}, Nl},
        TLocaleCase{"allBeforeMessages", {"", "nl_NL.UTF-8", "en_US.UTF-8", "en_US.UTF-8"}, Nl},
        TLocaleCase{"allEnglish", {"", "en_IE.UTF-8", "nl_NL.UTF-8", ""}, En},
        TLocaleCase{"languageBeforeLocale", {"en", "", "", "nl_NL.UTF-8"}, En},
        TLocaleCase{"languageDutchBeforeEnglishLocale", {"nl", "", "", "en_GB.UTF-8"}, Nl},
        TLocaleCase{
            "languageFirstKnownEntryDecides", {"de:fr:en_GB:nl", "", "", "de_DE.UTF-8"}, En},
        TLocaleCase{"languageDutchEntryFirst", {"de:nl:en", "", "", "de_DE.UTF-8"}, Nl},
        TLocaleCase{"languageNoKnownEntry", {"de:fr", "", "", "en_GB.UTF-8"}, Nl},
        TLocaleCase{"languageEmptyEntries", {"::en", "", "", "de_DE.UTF-8"}, En},
        TLocaleCase{"languageIgnoredUnderC", {"en", "C", "", ""}, Nl},
        TLocaleCase{"languageIgnoredWithoutLocale", {"en", "", "", ""}, Nl}),
    RowName());

struct TBrowserCase {
  const char* name;
  std::vector<std::string> tags;
  TLanguage language;
};

class LanguageFromBrowser : public ::testing::TestWithParam<TBrowserCase> {};

TEST_P(LanguageFromBrowser, FirstEnglishOrDutchTagDecides) {
  EXPECT_EQ(LanguageFromBrowserLanguages(GetParam().tags), GetParam().language);
}

// Unknown tags are skipped, not taken as a decision: "de", "nl-BE", "en" passes over German and
// stops at Dutch, though English follows. Only the part before the first hyphen counts, in any
// letter case, so "en-Latn-US" is English and "eng" is not.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageFromBrowser,
    ::testing::Values(TBrowserCase{"none", {}, Nl}, TBrowserCase{"english", {"en"}, En},
                      TBrowserCase{"englishRegion", {"en-GB"}, En},
                      TBrowserCase{"englishUpperCase", {"EN-us"}, En},
                      TBrowserCase{"dutch", {"nl-NL", "en-US"}, Nl},
                      TBrowserCase{"otherBeforeEnglish", {"de-DE", "fr", "en"}, En},
                      TBrowserCase{"otherBeforeDutch", {"de", "nl-BE", "en"}, Nl},
                      TBrowserCase{"noKnownTag", {"de-DE", "fr-FR"}, Nl},
                      TBrowserCase{"englishIsNotEn", {"eng"}, Nl},
                      TBrowserCase{"scriptSubtag", {"en-Latn-US"}, En}),
    RowName());

struct TUiLanguageCase {
  const char* name;
  std::uint16_t langId;
  TLanguage language;
};

class LanguageFromUi : public ::testing::TestWithParam<TUiLanguageCase> {};

TEST_P(LanguageFromUi, EnglishForEveryEnglishSublanguageOnly) {
  EXPECT_EQ(LanguageFromUiLanguage(GetParam().langId), GetParam().language);
}

// A Windows language id keeps the primary language in its low ten bits and the sublanguage in the
// six above. 0x0409 and 0x0809 both leave 0x009, English, under the mask 0x3FF, whereas 0x0209
// leaves 0x209. Comparing only the low byte would wrongly accept that last one.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageFromUi,
    ::testing::Values(TUiLanguageCase{"enUS", 0x0409, En}, TUiLanguageCase{"enGB", 0x0809, En},
                      TUiLanguageCase{"enNeutral", 0x0009, En}, TUiLanguageCase{"nlNL", 0x0413, Nl},
                      TUiLanguageCase{"nlBE", 0x0813, Nl}, TUiLanguageCase{"deDE", 0x0407, Nl},
                      TUiLanguageCase{"neutral", 0x0000, Nl},
                      // A primary language whose low byte is English's is not English.
                      TUiLanguageCase{"highPrimary", 0x0209, Nl}),
    RowName());

} // namespace
