/*
 * Turns locale names and browser tags into a list of language codes, best first and without
 * repeats. LanguageOfLocale cuts a name down to its language, and Add appends that unless it is
 * empty or already listed. Both readings feed Add in order of preference, so a repeated language
 * keeps its best place.
 */
#include "UserLanguage.h"

#include <algorithm>
#include <cctype>

namespace korvanta {

std::string LanguageOfLocale(std::string_view name) {
  // A name without a separator gives npos, and substr then takes all of it.
  std::string language(name.substr(0, name.find_first_of("_-.@")));
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return language;
}

namespace {

void Add(std::vector<std::string>& languages, std::string_view name) {
  const std::string language = LanguageOfLocale(name);
  if (!language.empty() &&
      std::find(languages.begin(), languages.end(), language) == languages.end())
    languages.push_back(language);
}

} // namespace

std::vector<std::string> LanguagesFromLocaleVariables(const TLocaleVariables& variables) {
  const std::string& messages = !variables.All.empty()        ? variables.All
                                : !variables.Messages.empty() ? variables.Messages
                                                              : variables.Lang;
  // Comparing the cut-down name catches "C.UTF-8" too, which becomes "c".
  const std::string messagesLanguage = LanguageOfLocale(messages);
  if (messagesLanguage.empty() || messagesLanguage == "c" || messagesLanguage == "posix")
    return {};
  std::vector<std::string> languages;
  std::string_view preferences = variables.Language;
  while (!preferences.empty()) {
    const std::size_t end = std::min(preferences.find(':'), preferences.size());
    Add(languages, preferences.substr(0, end));
    // Skips the entry and its colon: "de:en" has end 2 and leaves "en". At the last entry the min
    // keeps the count within the text.
    preferences.remove_prefix(std::min(end + 1, preferences.size()));
  }
  Add(languages, messagesLanguage);
  return languages;
}

std::vector<std::string> LanguagesFromBrowserLanguages(std::span<const std::string> tags) {
  std::vector<std::string> languages;
  for (const std::string& tag : tags)
    Add(languages, tag);
  return languages;
}

} // namespace korvanta
