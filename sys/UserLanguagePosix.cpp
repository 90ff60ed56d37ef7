/*
 * Feeds the process's locale variables to the shared decision; an unset one, null from getenv,
 * becomes empty text.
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

TLanguage UserLanguage() {
  return LanguageFromLocaleVariables(
      {Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")});
}

} // namespace korvanta
