#pragma once
// The language of the windows' texts, chosen once before the first window is made. The forms
// name each text by its id in the catalogue (core/Texts.h: "MainCalculate"), and a translator
// installed in the application answers each id with its text in the chosen language, so that a
// form's texts come from the catalogue as the form is set up.
#include "Texts.h"

namespace korvanta {

// Installs the translator that gives the forms their texts from the catalogue, once; the
// application does so as it starts, so that no form shows an id.
void InstallTextCatalogue();

// Takes the given language for every text from now on, in place of one taken before: Korvanta's
// own and Qt's (its file chooser's, for one).
void UseLanguage(TLanguage language);

} // namespace korvanta
