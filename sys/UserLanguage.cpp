#include "UserLanguage.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace korvanta {

namespace {

std::string LanguageOf(std::string_view localeName) {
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
    preferences.remove_prefix(std::min(end + 1, preferences.size()));
  }
  return TLanguage::Dutch;
}

TLanguage LanguageFromUiLanguage(std::uint16_t langId) {
  constexpr std::uint16_t PrimaryLanguageMask = 0x3FF; // PRIMARYLANGID
  constexpr std::uint16_t LangEnglish = 0x09;          // LANG_ENGLISH
  return (langId & PrimaryLanguageMask) == LangEnglish ? TLanguage::English : TLanguage::Dutch;
}

} // namespace korvanta
