#pragma once
// The Win32 windows in the language of the texts (TextLanguage() of core/Texts.h, chosen at
// start). The dialog templates of Korvanta.rc hold the Dutch texts, the program's own, and the
// layout, once; its English string table holds each control's English text under the control's
// id and each dialog's English caption under the dialog's id. So a text lives in one place per
// language and the layout in one place for both.
#include <string>
#include <windows.h>

namespace korvanta {

// The resource languages of the string tables: the Dutch one holds the texts that no template
// shows, the English one every text.
inline constexpr LANGID DutchLangId = MAKELANGID(LANG_DUTCH, SUBLANG_DUTCH);
inline constexpr LANGID EnglishLangId = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// The string of this id in the string table of that language; empty when there is none.
std::wstring LoadStringIn(HINSTANCE instance, UINT id, LANGID language);

// The string of this id in the windows' language.
std::wstring LoadText(HINSTANCE instance, UINT id);

// In English, gives the dialog and each of its controls the English text of its id; in Dutch
// leaves the template's texts as they are. Called first thing in WM_INITDIALOG.
void TranslateDialog(HWND dialog, UINT dialogId);

} // namespace korvanta
