#pragma once
// A link label made of a static control of a dialog template: blue, underlined, the hand cursor,
// sized to its caption, and a click with the left button opens its URL through the shell, with
// the program's folder as the working directory. A screen reader reads it as a link, named by
// its caption, whose value is the URL. The caption rules are the shared ones
// (core/UrlCaption.h); "&" in a caption marks a mnemonic as in every static.
#include "UrlCaption.h"

#include <windows.h>

namespace korvanta {

// The link font made from a window's font: the same, underlined. The caller owns it.
HFONT CreateUrlLabelFont(HFONT font);

// Attaches the label's behaviour to the static, in the link font, which must outlive it; the
// behaviour lives until the static is destroyed. A link font for another DPI is given with
// WM_SETFONT, and the label fits its caption again.
void AttachUrlLabel(HWND label, HFONT font, const std::string& url, const std::string& caption);

// For the parent's WM_CTLCOLORSTATIC: sets the link colour and returns true when the control is a
// link label; the static draws its caption itself, in its underlined font.
bool SetUrlLabelColors(HWND control, HDC dc);

} // namespace korvanta
