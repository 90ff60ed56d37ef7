/*
 * Looks strings up in the table of an explicitly given language, and lays the English ones over a
 * dialog's caption and direct children.
 */
#include "Translation.h"

#include "Texts.h"

namespace korvanta {

std::wstring LoadStringIn(HINSTANCE instance, UINT id, LANGID language) {
  // Strings come in blocks of 16, block n + 1 holding ids 16n to 16n + 15, each string a length
  // and that many UTF-16 units.
  HRSRC block = ::FindResourceExW(instance, RT_STRING, MAKEINTRESOURCEW(id / 16 + 1), language);
  if (block == nullptr)
    return {};
  const auto* at = static_cast<const WCHAR*>(::LockResource(::LoadResource(instance, block)));
  if (at == nullptr)
    return {};
  // Id 1303 sits in block 82 at index 7, so seven strings are skipped; an absent one has length 0
  // and takes one unit.
  for (UINT skip = id % 16; skip > 0; --skip)
    at += 1 + *at;
  // The length bounds the copy, since no terminating null need follow.
  return std::wstring(at + 1, *at);
}

std::wstring LoadText(HINSTANCE instance, UINT id) {
  return LoadStringIn(instance, id,
                      TextLanguage() == TLanguage::English ? EnglishLangId : DutchLangId);
}

void TranslateDialog(HWND dialog, UINT dialogId) {
  if (TextLanguage() != TLanguage::English)
    return;
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(dialog, GWLP_HINSTANCE));
  if (const std::wstring caption = LoadStringIn(instance, dialogId, EnglishLangId);
      !caption.empty())
    ::SetWindowTextW(dialog, caption.c_str());
  for (HWND control = ::GetWindow(dialog, GW_CHILD); control != nullptr;
       control = ::GetWindow(control, GW_HWNDNEXT)) {
    const std::wstring text =
        LoadStringIn(instance, static_cast<UINT>(::GetDlgCtrlID(control)), EnglishLangId);
    // A control without an English string keeps its template text instead of being blanked.
    if (!text.empty())
      ::SetWindowTextW(control, text.c_str());
  }
}

} // namespace korvanta
