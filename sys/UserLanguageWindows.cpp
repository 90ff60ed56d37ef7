/*
 * Maps the user's Windows UI language id to English or Dutch.
 */
#include "UserLanguage.h"

#include <windows.h>

namespace korvanta {

TLanguage UserLanguage() { return LanguageFromUiLanguage(::GetUserDefaultUILanguage()); }

} // namespace korvanta
