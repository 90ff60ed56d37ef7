#pragma once
// The languages the user asks for, as the platform reports them: language codes in lower case
// ("de", "en", "nl"), best first, and none where the user asks for no language at all (C,
// POSIX, nothing set). Which of them Korvanta speaks is the catalogue's to say
// (ChooseLanguage in core/Texts.h). The readings are pure functions of what the platform
// reports; UserLanguages() reads it (one implementation file per platform).
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvanta {

// The locale variables LANGUAGE, LC_ALL, LC_MESSAGES and LANG as the environment holds them;
// an unset variable is empty.
struct TLocaleVariables {
  std::string Language;
  std::string All;
  std::string Messages;
  std::string Lang;
};

// A locale name's or language tag's language: what comes before "_", "-", "." or "@", in lower
// case ("en_GB.UTF-8" and "EN@latin" are "en", "de-AT" is "de").
std::string LanguageOfLocale(std::string_view name);

// As gettext reads them: the first set of LC_ALL, LC_MESSAGES and LANG is the messages locale;
// when that is C or POSIX (or nothing), no language is asked for and LANGUAGE is ignored.
// Otherwise LANGUAGE, a colon-separated list of preferences, comes first, and the messages
// locale's own language after it.
std::vector<std::string> LanguagesFromLocaleVariables(const TLocaleVariables& variables);

// A browser's preferred languages (BCP 47 tags such as "de-AT", best first).
std::vector<std::string> LanguagesFromBrowserLanguages(std::span<const std::string> tags);

#ifdef _WIN32
// A Windows UI language (LANGID) as its locale's language: "de" for German (Austria), 0x0C07;
// none for the invariant language.
std::vector<std::string> LanguagesFromUiLanguage(unsigned short langId);
#endif

// The running user's languages: the locale variables on Linux, the user's UI language on
// Windows, the browser's languages in the page.
std::vector<std::string> UserLanguages();

} // namespace korvanta
