// A dialog template's layout at a screen's DPI: Windows' rounding, the base units of a font,
// a template's rectangles in pixels and the fonts and glyphs at each DPI.
#include "DialogUnits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace korvanta;

namespace {

std::string Describe(const TRect& rect) {
  return std::to_string(rect.Left) + ',' + std::to_string(rect.Top) + '-' +
         std::to_string(rect.Right) + ',' + std::to_string(rect.Bottom);
}

struct TMulDivCase {
  std::int32_t A, B, C, Expected;
};

// Halves go away from zero on either side of it, and the product is taken in 64 bits.
TEST(DialogUnits, MulDivRoundsToTheNearestHalvesAwayFromZero) {
  const TMulDivCase cases[] = {
      {5, 6, 4, 8},
      {209, 6, 4, 314},
      {5, 13, 8, 8},
      {74, 13, 8, 120},
      {-5, 6, 4, -8},
      {5, -6, 4, -8},
      {5, 6, -4, -8},
      {-5, -6, -4, -8},
      {7, 1, 4, 2},
      {-7, 1, 4, -2},
      {1, 1, 3, 0},
      {2, 1, 3, 1},
      {65536, 65536, 65536, 65536},
      {2147483647, 2, 2, 2147483647},
  };
  for (const TMulDivCase& row : cases)
    EXPECT_EQ(MulDivRound(row.A, row.B, row.C), row.Expected)
        << row.A << " * " << row.B << " / " << row.C;
}

// The average of the 52 letters truncated, then halved rounding up: Tahoma 8 pt at 96 DPI
// (286 pixels wide) gives 6, as does anything up to 12 pixels a letter; 13 gives 7.
TEST(DialogUnits, BaseUnitsAreTheHalvedAverageLetterWidthAndTheCellHeight) {
  const struct {
    std::int32_t Width, Height;
    TDialogBaseUnits Expected;
  } cases[] = {
      {286, 13, {6, 13}}, {259, 12, {5, 12}}, {311, 13, {6, 13}},
      {312, 16, {6, 16}}, {338, 16, {7, 16}}, {572, 25, {11, 25}},
  };
  for (const auto& row : cases)
    EXPECT_EQ(DialogBaseUnits(row.Width, row.Height), row.Expected) << row.Width;
}

// Position and size each on their own: a 50-unit button is 88 pixels wide at 7 pixels a
// character wherever it stands, which converting its right edge would make 87 at x = 5.
TEST(DialogUnits, RectanglesConvertPositionAndSizeEachOnTheirOwn) {
  const struct {
    TRect Units;
    TDialogBaseUnits Base;
    TRect Expected;
  } cases[] = {
      {{5, 5, 214, 79}, {6, 12}, {8, 8, 322, 119}},
      {{5, 5, 214, 79}, {6, 13}, {8, 8, 322, 128}},
      {{5, 153, 55, 168}, {7, 16}, {9, 306, 97, 336}},
      {{59, 153, 109, 168}, {7, 16}, {103, 306, 191, 336}},
      {{0, 0, 0, 0}, {11, 25}, {0, 0, 0, 0}},
  };
  for (const auto& row : cases) {
    const TRect pixels = DialogUnitsToPixels(row.Units, row.Base);
    EXPECT_TRUE(pixels == row.Expected) << Describe(row.Units) << " became " << Describe(pixels)
                                        << ", not " << Describe(row.Expected);
  }
}

// The dialog font (8 points) and the Info dialog's title (14) at the usual scales, and the
// copy glyph drawn for 96 DPI at 16 pixels.
TEST(DialogUnits, FontsAndGlyphsFollowTheDpi) {
  const struct {
    std::int32_t Dpi, Font8, Font14, Glyph;
  } cases[] = {
      {96, -11, -19, 16},
      {120, -13, -23, 20},
      {144, -16, -28, 24},
      {192, -21, -37, 32},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(FontHeightForDpi(8, row.Dpi), row.Font8) << row.Dpi;
    EXPECT_EQ(FontHeightForDpi(14, row.Dpi), row.Font14) << row.Dpi;
    EXPECT_EQ(ScaleFrom96Dpi(16, row.Dpi), row.Glyph) << row.Dpi;
  }
}

} // namespace
