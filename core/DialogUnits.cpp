/*
 * Turns template and font measures into whole pixels; all but the base units go through
 * MulDivRound, so they share one rounding rule.
 */
#include "DialogUnits.h"

namespace korvanta {

// The 64-bit product cannot overflow, and adding half the divisor to magnitudes rounds both signs
// alike: -3 * 1 / 2 becomes (3 + 1) / 2 = 2, then -2.
std::int32_t MulDivRound(std::int32_t a, std::int32_t b, std::int32_t c) {
  const std::int64_t product = std::int64_t{a} * b;
  const std::int64_t divisor = c;
  const bool negative = (product < 0) != (divisor < 0);
  const std::int64_t magnitude =
      ((product < 0 ? -product : product) + (divisor < 0 ? -divisor : divisor) / 2) /
      (divisor < 0 ? -divisor : divisor);
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// Dividing by 26 gives twice the average: 338 gives 13, then (13 + 1) / 2 = 7.
TDialogBaseUnits DialogBaseUnits(std::int32_t widthOfTheLetters, std::int32_t cellHeight) {
  return {(widthOfTheLetters / 26 + 1) / 2, cellHeight};
}

TRect DialogUnitsToPixels(const TRect& units, TDialogBaseUnits base) {
  const std::int32_t left = MulDivRound(units.Left, base.X, 4);
  const std::int32_t top = MulDivRound(units.Top, base.Y, 8);
  return {left, top, left + MulDivRound(units.Right - units.Left, base.X, 4),
          top + MulDivRound(units.Bottom - units.Top, base.Y, 8)};
}

std::int32_t FontHeightForDpi(std::int32_t points, std::int32_t dpi) {
  return -MulDivRound(points, dpi, 72);
}

std::int32_t ScaleFrom96Dpi(std::int32_t pixels, std::int32_t dpi) {
  return MulDivRound(pixels, dpi, 96);
}

} // namespace korvanta
