/*
 * Turns the user's Windows UI language into a locale name such as "de-AT", which
 * LanguagesFromBrowserLanguages cuts down to its language.
 */
#include "UserLanguage.h"

#include "WideText.h"

#include <windows.h>

namespace korvanta {

std::vector<std::string> LanguagesFromUiLanguage(unsigned short langId) {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  if (::LCIDToLocaleName(MAKELCID(langId, SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) == 0)
    return {};
  const std::string tag = Utf8(name);
  // An empty name is dropped there, which gives an empty list.
  return LanguagesFromBrowserLanguages(std::span<const std::string>(&tag, 1));
}

std::vector<std::string> UserLanguages() {
  return LanguagesFromUiLanguage(::GetUserDefaultUILanguage());
}

} // namespace korvanta
