#pragma once
// A dialog template's layout at a screen's DPI. The templates are measured in dialog units of
// their font: a horizontal unit is a quarter of the font's average character width, a vertical
// one an eighth of its cell height, so a template keeps its proportions at every DPI and in
// every font. These are the Windows dialog manager's own sums in whole pixels, so that a window
// laid out again for a new DPI stands exactly as one made at that DPI would.
#include "ScreenPlacement.h"

#include <cstdint>

namespace korvanta {

// a * b / c rounded to the nearest whole number, halves away from zero, as Windows' MulDiv
// (c must not be 0).
std::int32_t MulDivRound(std::int32_t a, std::int32_t b, std::int32_t c);

// The pixels of one character of the dialog font: X its average width, Y its cell height.
struct TDialogBaseUnits {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  bool operator==(const TDialogBaseUnits&) const = default;
};

// The base units of a font, from the width of "A".."Z" followed by "a".."z" in it and its cell
// height: the average width of the 52 letters, truncated, then halved rounding up.
TDialogBaseUnits DialogBaseUnits(std::int32_t widthOfTheLetters, std::int32_t cellHeight);

// A control's rectangle of the template, in dialog units, in pixels: its position and its size
// each converted on its own, so that two controls of equal size in the template are of equal
// size on the screen.
TRect DialogUnitsToPixels(const TRect& units, TDialogBaseUnits base);

// The height of a font of the given points at a DPI, negative as a font request gives a
// character height (the cell without its leading).
std::int32_t FontHeightForDpi(std::int32_t points, std::int32_t dpi);

// A length drawn for 96 DPI (a glyph, a margin) at another DPI, to the nearest pixel.
std::int32_t ScaleFrom96Dpi(std::int32_t pixels, std::int32_t dpi);

} // namespace korvanta
