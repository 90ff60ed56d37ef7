#include "Translation.h"

#include "Wide.h"

namespace korvanta {

namespace {

void Translate(HWND window) {
  const std::optional<TTextId> id = TextIdNamed(Utf8(WindowText(window)));
  if (id)
    ::SetWindowTextW(window, Wide(Text(*id)).c_str());
}

} // namespace

void TranslateDialog(HWND dialog) {
  Translate(dialog);
  for (HWND control = ::GetWindow(dialog, GW_CHILD); control != nullptr;
       control = ::GetWindow(control, GW_HWNDNEXT))
    Translate(control);
}

void TranslateDialog(HWND dialog, const std::vector<HWND>& controls) {
  Translate(dialog);
  for (HWND control : controls)
    Translate(control);
}

} // namespace korvanta
