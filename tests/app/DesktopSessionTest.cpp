// The windowing system the program asks for, from the three variables and the option that
// decide it.
#include "DesktopSession.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace korvanta {
namespace {

struct DesktopCase {
  const char* name;
  // Filled by position, so the order of the fields matters: the rows put the user's chosen
  // platform first, an X11 display such as ":0" second, a Wayland display third and the option's
  // platform last.
  TDesktopEnvironment environment;
  TDesktopChoice expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the
// struct's bytes.
void PrintTo(const DesktopCase& desktopCase, std::ostream* out) { *out << desktopCase.name; }

class DesktopSessionTest : public testing::TestWithParam<DesktopCase> {};

TEST_P(DesktopSessionTest, ChoosesTheWindowingSystem) {
  EXPECT_EQ(ChooseDesktop(GetParam().environment), GetParam().expected);
}

// The rows fix the precedence: a platform in the first or last field wins, with or without a
// display; otherwise an X11 display goes before a Wayland one, and with neither the answer is
// NoDesktop.
INSTANTIATE_TEST_SUITE_P(
    Environments, DesktopSessionTest,
    testing::Values(
        DesktopCase{
            "WaylandSessionWithXWayland", {"", ":0", "wayland-0", ""}, TDesktopChoice::UseX11},
        DesktopCase{"X11Session", {"", ":0", "", ""}, TDesktopChoice::UseX11},
        DesktopCase{
            "WaylandWithoutXWayland", {"", "", "wayland-0", ""}, TDesktopChoice::UseWayland},
        DesktopCase{
            "UserChoseWayland", {"wayland", ":0", "wayland-0", ""}, TDesktopChoice::AsChosen},
        DesktopCase{"UserChoseOffscreenWithoutDisplay",
                    {"offscreen", "", "", ""},
                    TDesktopChoice::AsChosen},
        DesktopCase{
            "OffscreenOptionWithoutDisplay", {"", "", "", "offscreen"}, TDesktopChoice::AsChosen},
        DesktopCase{"OptionOverX11Session", {"", ":0", "", "wayland"}, TDesktopChoice::AsChosen},
        DesktopCase{"NoDesktopAtAll", {"", "", "", ""}, TDesktopChoice::NoDesktop}),
    RowName());

} // namespace
} // namespace korvanta
