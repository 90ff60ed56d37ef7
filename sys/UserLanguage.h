#pragma once
// The language of the user's texts: English where the user's environment asks for English,
// Dutch, the program's own language, everywhere else. The decisions are pure functions of what
// the platform reports; UserLanguage() reads it (one implementation file per platform).
#include <cstdint>
#include <span>
#include <string>

namespace korvanta {

enum class TLanguage { Dutch, English };

// The locale variables LANGUAGE, LC_ALL, LC_MESSAGES and LANG as the environment holds them;
// an unset variable is empty.
struct TLocaleVariables {
  std::string Language;
  std::string All;
  std::string Messages;
  std::string Lang;
};

// As gettext reads them: the first set of LC_ALL, LC_MESSAGES and LANG is the messages locale;
// when that is C or POSIX (or nothing), LANGUAGE is ignored and the answer is Dutch. Otherwise
// LANGUAGE, a colon-separated list of preferences, decides by its first entry that is English
// or Dutch; with no such entry Dutch (the untranslated texts), and with LANGUAGE unset the
// messages locale's own language decides. A locale name's language is what comes before "_",
// "." or "@", in any letter case ("en", "en_GB.UTF-8", "EN@latin").
TLanguage LanguageFromLocaleVariables(const TLocaleVariables& variables);

// A Windows language id (LANGID): English when its primary language is English.
TLanguage LanguageFromUiLanguage(std::uint16_t langId);

// A browser's preferred languages (BCP 47 tags such as "en-GB", best first), read as the
// LANGUAGE list above: the first tag that is English or Dutch decides, and Dutch when none is.
TLanguage LanguageFromBrowserLanguages(std::span<const std::string> tags);

// The running user's language: the locale variables on Linux, the user's UI language on Windows,
// the browser's languages in the page.
TLanguage UserLanguage();

} // namespace korvanta
