// What the command line asks of the program before any window: help, the version, and the
// platform of Qt's -platform option, with Qt's other options and their values around them.
#include "CommandLine.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace korvanta {
namespace {

struct CommandLineCase {
  const char* name;
  QStringList arguments; // after the program's name
  bool help;
  bool version;
  const char* platform;
};

void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, ReadsWhatTheProgramAnswersAndWhereItRuns) {
  const CommandLineCase& c = GetParam();
  const TCommandLine read = ReadCommandLine(QStringList{QStringLiteral("korvanta")} + c.arguments);
  EXPECT_EQ(read.Help, c.help);
  EXPECT_EQ(read.Version, c.version);
  EXPECT_EQ(read.Platform.toStdString(), c.platform);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    testing::Values(
        CommandLineCase{"Nothing", {}, false, false, ""},
        CommandLineCase{"LongHelp", {"--help"}, true, false, ""},
        CommandLineCase{"ShortHelp", {"-h"}, true, false, ""},
        CommandLineCase{"LongVersion", {"--version"}, false, true, ""},
        CommandLineCase{"ShortVersion", {"-v"}, false, true, ""},
        CommandLineCase{"Platform", {"-platform", "offscreen"}, false, false, "offscreen"},
        CommandLineCase{"PlatformWithTwoDashes", {"--platform", "xcb"}, false, false, "xcb"},
        CommandLineCase{"PlatformWithEquals", {"-platform=wayland"}, false, false, "wayland"},
        CommandLineCase{
            "HelpAfterPlatform", {"-platform", "offscreen", "--help"}, true, false, "offscreen"},
        // Qt's single-dash words are no bundles of short options: -reverse holds a v.
        CommandLineCase{"QtWordOptionIsNoVersion", {"-reverse"}, false, false, ""},
        // A value of Qt's options is never an option of ours.
        CommandLineCase{"TitleThatReadsHelp", {"-qwindowtitle", "--help"}, false, false, ""},
        CommandLineCase{"DisplayThenVersion", {"-display", ":1", "-v"}, false, true, ""},
        CommandLineCase{"UnknownOptionAroundOurs", {"--bogus", "-h", "-nograb"}, true, false, ""},
        CommandLineCase{"AfterTheEndOfOptions", {"--", "--help"}, false, false, ""}),
    RowName());

} // namespace
} // namespace korvanta
