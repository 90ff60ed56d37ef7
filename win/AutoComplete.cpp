#include "AutoComplete.h"

#include "ErrorBox.h"
#include "Subclass.h"
#include "InlineCompletion.h"
#include "Wide.h"

#include <commctrl.h>

namespace korvanta {

namespace {

struct TPresets {
  std::span<const std::string_view> Items;
};

// After a typed character has gone into the edit with the caret at its end, the text is
// completed; a deletion, a paste or a key typed inside the text is left as it is.
void CompleteTyped(HWND edit, const TPresets& presets) {
  const std::wstring typed = WindowText(edit);
  DWORD start = 0, end = 0;
  ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  if (start != end || end != typed.size())
    return;
  const std::wstring shown = Wide(InlineCompletion(Utf8(typed), presets.Items));
  if (shown.size() <= typed.size())
    return;
  ::SetWindowTextW(edit, shown.c_str());
  ::SendMessageW(edit, EM_SETSEL, typed.size(), static_cast<LPARAM>(shown.size()));
}

LRESULT AutoCompleteProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, void* data) {
  auto* presets = static_cast<TPresets*>(data);
  if (message == WM_NCDESTROY) {
    delete presets;
    return CallNextProc(edit, message, wParam, lParam);
  }
  const LRESULT result = CallNextProc(edit, message, wParam, lParam);
  if (message == WM_CHAR && wParam >= L' ' && wParam != 0x7F)
    Guarded([&] { CompleteTyped(edit, *presets); });
  return result;
}

} // namespace

void EnableAutoComplete(HWND combo, std::span<const std::string_view> presets) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (!::GetComboBoxInfo(combo, &info) || info.hwndItem == nullptr)
    return;
  auto* attached = new TPresets{presets};
  if (!Subclass(info.hwndItem, AutoCompleteProc, attached))
    delete attached;
}

} // namespace korvanta
