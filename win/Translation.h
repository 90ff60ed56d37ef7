#pragma once
// The Win32 windows in the language of the texts (TextLanguage() of core/Texts.h, chosen at
// start). The dialog templates of Korvanta.rc hold the layout once and name each text by its id
// in the catalogue ("MainCalculate"); the dialog gets the texts of its language when it opens.
#include "Texts.h"

#include <vector>
#include <windows.h>

namespace korvanta {

// Gives the dialog and each of its controls whose template text is a catalogue id the text of
// that id. Called first thing in WM_INITDIALOG.
void TranslateDialog(HWND dialog);
// The same over the dialog's controls as the caller has them already (ChildWindows).
void TranslateDialog(HWND dialog, const std::vector<HWND>& controls);

} // namespace korvanta
