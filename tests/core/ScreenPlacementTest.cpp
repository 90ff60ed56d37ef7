// Where the main window stands: a stored frame fitted into the monitors' work areas, the units
// of a scaled screen, and the position kept where the windowing system cannot place windows.
#include "ScreenPlacement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace korvanta;

namespace korvanta {
// GoogleTest finds this through argument-dependent lookup, so it has to stand in the namespace of
// TPoint. Moved into the unnamed namespace below, it would be missed and a failed comparison would
// no longer print the coordinates.
void PrintTo(const TPoint& point, std::ostream* out) { *out << point.X << ',' << point.Y; }
void PrintTo(const TRect& rect, std::ostream* out) {
  *out << rect.Left << ',' << rect.Top << '-' << rect.Right << ',' << rect.Bottom;
}
} // namespace korvanta

namespace {

// One 1280 x 1024 monitor with a 30-pixel panel at the bottom; two side by side, the second
// 1920 x 1080 to the right of it and lower; a laptop's small screen.
const std::vector<TRect> One = {{0, 0, 1280, 994}};
// The second area starts at y = 200, so the strip above it to the right of x = 1280 belongs to
// neither area. Cases that place the frame there depend on this gap.
const std::vector<TRect> Two = {{0, 0, 1280, 994}, {1280, 200, 3200, 1280}};
// Narrower and lower than the 334 x 305 window, so no position can hold the whole frame.
const std::vector<TRect> Small = {{0, 0, 300, 200}};

// The name becomes part of the test's name, so it must be unique in its table and made of letters
// and digits. An empty workAreas stands for a system that reports no monitor.
struct TFitCase {
  const char* name;
  TPoint stored;
  std::vector<TRect> workAreas;
  TPoint shown;
};

void PrintTo(const TFitCase& row, std::ostream* out) { *out << row.name; }

class FitIntoWorkAreasTest : public ::testing::TestWithParam<TFitCase> {};

// The main window's outer size in the cases: 334 x 305.
TEST_P(FitIntoWorkAreasTest, MovesTheLeastDistanceIntoTheNearest) {
  const TFitCase& row = GetParam();
  EXPECT_EQ(FitIntoWorkAreas(row.stored, 334, 305, row.workAreas), row.shown);
}

// The largest top left corner that still fits is the area's right and bottom less the window: 1280
// - 334 = 946 and 994 - 305 = 689 on the first, 3200 - 334 = 2866 and 1280 - 305 = 975 on the
// second. At x = 1200 the frame has 80 pixels on the first and 254 on the second, so it goes to
// the second; at x = 1000 it is 280 against 54. From {100, 3000} the first area is 2006 pixels
// away, the second 846 across and 1720 down, about 1917 in a straight line. In the last row,
// adding the width in 32 bits would overflow.
INSTANTIATE_TEST_SUITE_P(
    Placement, FitIntoWorkAreasTest,
    ::testing::Values(
        TFitCase{"whollyWithinStays", {473, 360}, One, {473, 360}},
        TFitCase{"touchingEveryEdgeStays", {946, 689}, One, {946, 689}},
        TFitCase{"belowTheBottomEdgeMovesUpOnly", {100, 1000}, One, {100, 689}},
        TFitCase{"overThePanelMovesAboveIt", {100, 700}, One, {100, 689}},
        TFitCase{"farBottomRightGoesToTheCorner", {3000, 3000}, One, {946, 689}},
        TFitCase{"farTopLeftGoesToTheCorner", {-2000, -2000}, One, {0, 0}},
        TFitCase{"partlyLeftMovesRightOnly", {-10, 400}, One, {0, 400}},
        TFitCase{"whollyOnTheSecondMonitorStays", {2000, 500}, Two, {2000, 500}},
        TFitCase{"aboveTheSecondsWorkAreaMovesDown", {2000, 100}, Two, {2000, 200}},
        TFitCase{"straddlingGoesToTheOneItOverlapsMost", {1200, 300}, Two, {1280, 300}},
        TFitCase{"straddlingMostlyOnTheFirstStaysOnIt", {1000, 300}, Two, {946, 300}},
        TFitCase{"rightOfBothGoesToTheNearest", {5000, 600}, Two, {2866, 600}},
        TFitCase{"belowTheFirstGoesToTheFirst", {100, 1100}, Two, {100, 689}},
        TFitCase{"farBelowBothGoesToTheNearerCorner", {100, 3000}, Two, {1280, 975}},
        TFitCase{"smallerScreenTakesTheTopLeftCorner", {50, 50}, Small, {0, 0}},
        TFitCase{"smallerScreenFromAboveLeft", {-500, -500}, Small, {0, 0}},
        TFitCase{"noWorkAreaKnownStays", {-2000, -2000}, {}, {-2000, -2000}},
        TFitCase{"farthestCoordinatesDoNotOverflow", {2147483647, -2147483647 - 1}, One, {946, 0}}),
    [](const auto& info) { return info.param.name; });

// The screen is given as its origin and its scale factor; device is the input and logical the
// expected result.
struct TScaleCase {
  const char* name;
  TScreenScale screen;
  TPoint device;
  TPoint logical;
};

void PrintTo(const TScaleCase& row, std::ostream* out) { *out << row.name; }

class ScaleTest : public ::testing::TestWithParam<TScaleCase> {};

// Only the way from device to logical pixels runs over this table. The way back has its own test
// below, because rounding keeps some pairs from returning to where they began: 953 at scale 2
// gives 477, which would give 954.
TEST_P(ScaleTest, DeviceAndLogicalPixels) {
  const TScaleCase& row = GetParam();
  EXPECT_EQ(DeviceToLogical(row.device, row.screen), row.logical);
}

// Only the distance from the screen's origin is divided: 2560 + (2760 - 2560) / 2 = 2660. Halves
// go up, not away from zero: 476.5 becomes 477, but -150.5 becomes -150.
INSTANTIATE_TEST_SUITE_P(
    Placement, ScaleTest,
    ::testing::Values(
        TScaleCase{"unscaled", {{0, 0}, 1.0}, {953, 560}, {953, 560}},
        TScaleCase{"double", {{0, 0}, 2.0}, {1904, 1060}, {952, 530}},
        TScaleCase{"doubleHalfRoundsUp", {{0, 0}, 2.0}, {953, 561}, {477, 281}},
        TScaleCase{"oneAndAQuarter", {{0, 0}, 1.25}, {1000, 500}, {800, 400}},
        TScaleCase{"oneAndAHalf", {{0, 0}, 1.5}, {953, 560}, {635, 373}},
        TScaleCase{"oneAndThreeQuarters", {{0, 0}, 1.75}, {1750, 350}, {1000, 200}},
        TScaleCase{"secondScreenKeepsItsOrigin", {{2560, 0}, 2.0}, {2760, 100}, {2660, 50}},
        TScaleCase{"leftOfTheOriginNegative", {{0, 0}, 2.0}, {-100, -301}, {-50, -150}}),
    [](const auto& info) { return info.param.name; });

// The same rule in reverse, with halves going up: 635 * 1.5 = 952.5 gives 953 and 373 * 1.5 =
// 559.5 gives 560. This pair therefore returns to the device point that the table above started
// from.
TEST(Placement, LogicalToDevicePixels) {
  EXPECT_EQ(LogicalToDevice(TPoint{476, 280}, {{0, 0}, 2.0}), (TPoint{952, 560}));
  EXPECT_EQ(LogicalToDevice(TPoint{635, 373}, {{0, 0}, 1.5}), (TPoint{953, 560}));
  EXPECT_EQ(LogicalToDevice(TPoint{2660, 50}, {{2560, 0}, 2.0}), (TPoint{2760, 100}));
  EXPECT_EQ(LogicalToDevice(TRect{0, 0, 1280, 785}, {{0, 0}, 2.0}), (TRect{0, 0, 2560, 1570}));
  // The right edge is scaled from the origin too: 2560 + (3840 - 2560) * 1.5 = 4480. Scaling the
  // bare coordinate would give 5760.
  EXPECT_EQ(LogicalToDevice(TRect{2560, 20, 3840, 800}, {{2560, 0}, 1.5}),
            (TRect{2560, 30, 4480, 1200}));
}

// How wide the post dialog, made wider than its form for its commands (542 pixels; its form is
// 442), may stand beside the main window, clear of it: a window centred on One leaves 469 pixels
// on either side, where the dialog narrows; with room on a side, or with none even for the form,
// it keeps its width.
TEST(Placement, WidthBesideTheOwner) {
  struct {
    const char* name;
    TRect owner;
    std::vector<TRect> workAreas;
    std::int32_t least;
    std::int32_t clear;
  } const cases[] = {
      {"room on the right", {100, 100, 440, 380}, One, 442, 542},
      {"room on the left only", {900, 100, 1240, 380}, One, 442, 542},
      {"centred: narrowed to the room on either side", {469, 100, 811, 380}, One, 442, 469},
      {"centred, a little to the left: the right side's room", {460, 100, 802, 380}, One, 442, 478},
      {"no room beside even for the form", {200, 100, 1080, 380}, One, 442, 542},
      {"at the second monitor's right edge", {2800, 300, 3140, 580}, Two, 442, 542},
      {"the form as wide as the dialog", {469, 100, 811, 380}, One, 542, 542},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WidthBeside(c.owner, c.least, 542, 500, c.workAreas), c.clear);
  }
}

// The flag says whether windows can be placed; then come the loaded position and the current one.
// Without placing, the current {0, 0} must not overwrite the position loaded earlier.
TEST(Placement, PositionToStoreKeepsTheLoadedOneWhereWindowsCannotBePlaced) {
  EXPECT_EQ(PositionToStore(true, {100, 150}, {300, 400}), (TPoint{300, 400}));
  EXPECT_EQ(PositionToStore(false, {100, 150}, {0, 0}), (TPoint{100, 150}));
}

} // namespace

// The post dialog beside the main window's frame (334 x 305), itself 500 x 400: to the right where
// the owner's monitor has room, else to the left, else on the side with more room, within the work
// area; on the monitor that holds most of the owner, and below the panel.
TEST(Placement, PlaceBesideTheOwner) {
  struct {
    const char* name;
    TRect owner;
    std::vector<TRect> workAreas;
    TPoint shown;
  } const cases[] = {
      {"room on the right", {100, 100, 434, 405}, One, {434, 100}},
      {"no room on the right", {900, 100, 1234, 405}, One, {400, 100}},
      {"room on neither side, more on the left", {480, 100, 814, 405}, One, {0, 100}},
      {"room on neither side, more on the right", {460, 100, 794, 405}, One, {780, 100}},
      {"low on the screen: lifted above the panel", {100, 800, 434, 1105}, One, {434, 594}},
      {"the right edge of the first monitor: onto the second",
       {900, 300, 1234, 605},
       Two,
       {400, 300}},
      {"most of it on the second monitor", {1250, 300, 1584, 605}, Two, {1584, 300}},
      {"no monitors known", {100, 100, 434, 405}, {}, {434, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlaceBeside(c.owner, 500, 400, c.workAreas), c.shown);
  }
}
