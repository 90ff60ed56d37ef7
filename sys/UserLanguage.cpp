/*
 * Chooses between English and Dutch from what a platform reports. A browser's tags are rewritten
 * as locale variables and take the same path as a POSIX environment, while a Windows language id
 * is judged by its low bits alone. No state is kept between calls.
 */
#include "UserLanguage.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace korvanta {

namespace {

std::string LanguageOf(std::string_view localeName) {
  // With no separator the search gives npos and substr keeps the whole name. "EN_gb.UTF-8" becomes
  // "en", and a name that starts with a separator becomes empty.
  std::string language(localeName.substr(0, localeName.find_first_of("_.@")));
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return language;
}

} // namespace

TLanguage LanguageFromLocaleVariables(const TLocaleVariables& variables) {
  const std::string& messages = !variables.All.empty()        ? variables.All
                                : !variables.Messages.empty() ? variables.Messages
                                                              : variables.Lang;
  const std::string messagesLanguage = LanguageOf(messages);
  if (messagesLanguage.empty() || messagesLanguage == "c" || messagesLanguage == "posix")
    return TLanguage::Dutch;
  if (variables.Language.empty())
    return messagesLanguage == "en" ? TLanguage::English : TLanguage::Dutch;
  std::string_view preferences = variables.Language;
  while (!preferences.empty()) {
    const std::size_t end = std::min(preferences.find(':'), preferences.size());
    const std::string language = LanguageOf(preferences.substr(0, end));
    if (language == "en")
      return TLanguage::English;
    if (language == "nl")
      return TLanguage::Dutch;
    // The min stops at the end of the list when no colon is left: "de:fr" loses three characters,
    // then the remaining two.
    preferences.remove_prefix(std::min(end + 1, preferences.size()));
  }
  return TLanguage::Dutch;
}

TLanguage LanguageFromBrowserLanguages(std::span<const std::string> tags) {
  // A tag's subtags are separated by "-" where a locale name has "_". The first tag stands for
  // the messages locale, so that a browser naming no language at all gets Dutch.
  TLocaleVariables variables;
  for (const std::string& tag : tags) {
    std::string name = tag;
    std::replace(name.begin(), name.end(), '-', '_');
    if (variables.Lang.empty())
      variables.Lang = name;
    else
      variables.Language += ':';
    // The tags "de-DE" and "en-GB" give Lang "de_DE" and Language "de_DE:en_GB", so the answer is
    // English.
    variables.Language += name;
  }
  return LanguageFromLocaleVariables(variables);
}

TLanguage LanguageFromUiLanguage(std::uint16_t langId) {
  constexpr std::uint16_t PrimaryLanguageMask = 0x3FF; // PRIMARYLANGID
  constexpr std::uint16_t LangEnglish = 0x09;          // LANG_ENGLISH
  // 0x0409 and 0x0809 both leave 0x09 once the bits above the mask are gone.
  return (langId & PrimaryLanguageMask) == LangEnglish ? TLanguage::English : TLanguage::Dutch;
}

} // namespace korvanta
