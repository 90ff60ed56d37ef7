#pragma once
// The language of the windows' texts, chosen once before the first window is made: the forms'
// translation (Qt Linguist, compiled into the program) and the shared parts' catalogue
// (core/Texts.h). Dutch, the forms' own language, needs no translation.
#include "UserLanguage.h"

namespace korvanta {

// Takes the given language for every text from now on, in place of one taken before.
void UseLanguage(TLanguage language);

} // namespace korvanta
