#pragma once
// The language of the windows' texts, chosen once before the first window is made. The forms
// name each text by its id in the catalogue (core/Texts.h: "MainCalculate"), and a translator
// installed in the application answers each id with its text in the chosen language, so that a
// form's texts come from the catalogue as the form is set up.
#include "Texts.h"

namespace korvanta {

// Takes the given language for every text from now on, in place of one taken before.
void UseLanguage(TLanguage language);

} // namespace korvanta
