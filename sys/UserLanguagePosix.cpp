/*
 * Reads the locale variables from the environment, an unset one as empty, and leaves their ranking
 * to LanguagesFromLocaleVariables.
 */
#include "UserLanguage.h"

#include <cstdlib>

namespace korvanta {

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

} // namespace

std::vector<std::string> UserLanguages() {
  return LanguagesFromLocaleVariables(
      {Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")});
}

} // namespace korvanta
