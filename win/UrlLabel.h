#pragma once
// A link label made of a static control of a dialog template: blue, underlined, the hand cursor,
// sized to its caption, and a click with the left button opens its URL through the shell, with
// the program's folder as the working directory. The caption rules are the shared ones
// (core/UrlCaption.h); "&" in a caption marks a mnemonic as in every static.
#include "UrlCaption.h"

#include <windows.h>

namespace korvanta {

// Attaches the label's behaviour to the static; it lives until the static is destroyed.
void AttachUrlLabel(HWND label, const std::string& url, const std::string& caption);

} // namespace korvanta
