// korvanta-calc as a posting script meets it: the built binary, its exit status, stdout and stderr.
#include "RunProcess.h"
#include "RowName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Invocation {
  const char* name;
  std::vector<std::string> args;
  int exitStatus;
  std::string out;                   // exactly
  std::vector<std::string> errLines; // what each line of stderr contains; none: stderr is empty
};

void PrintTo(const Invocation& inv, std::ostream* os) { *os << inv.name; }

const std::string Defaults =
    "rar_volume_size=15744000\npar2_block_size=384000\nblocks_per_volume=41\n";
const std::string OneMBOneLine =
    "rar_volume_size=1048576\npar2_block_size=128\nblocks_per_volume=8192\n";
const std::string FourMBPost = "post_size=4194304\npost_volumes=4\npost_last_volume_size=1048576\n"
                               "post_source_blocks=32768\n";
const std::string JsonWithinLimit =
    "\"par2_source_block_limit\": 32768, \"volume_exceeds_limit\": false, ";

const Invocation Invocations[] = {
    {"Defaults", {"15", "MB", "3000"}, 0, Defaults, {}},
    {"UnitInAnyCase", {"15", "mb", "3000"}, 0, Defaults, {}},
    {"Json",
     {"--json", "15", "MB", "3000"},
     0,
     "{\"rar_volume_size\": 15744000, \"par2_block_size\": 384000, \"blocks_per_volume\": 41, " +
         JsonWithinLimit + "\"volume_fits_from_lines\": 4}\n",
     {}},
    {"JsonAfterOperands",
     {"960000", "bytes", "3000", "--json"},
     0,
     "{\"rar_volume_size\": 768000, \"par2_block_size\": 384000, \"blocks_per_volume\": 2, " +
         JsonWithinLimit + "\"volume_fits_from_lines\": 1}\n",
     {}},
    {"HalfGoesToEven",
     {"1250", "Kb", "4000"},
     0,
     "rar_volume_size=1024000\npar2_block_size=512000\nblocks_per_volume=2\n",
     {}},
    {"ZeroSize",
     {"0", "MB", "3000"},
     0,
     "rar_volume_size=0\npar2_block_size=384000\nblocks_per_volume=0\n",
     {}},
    {"Largest",
     {"2047", "MB", "10000"},
     0,
     "rar_volume_size=2146560000\npar2_block_size=1280000\nblocks_per_volume=1677\n",
     {}},
    {"PlusSign", {"+15", "MB", "3000"}, 0, Defaults, {}},
    {"Version", {"--version"}, 0, "1.0.0.0\n", {}},

    // par2's limit of 32768 source blocks: still the answer and success, and a warning.
    {"VolumeBeyondTheLimitWarns",
     {"7", "MB", "1"},
     0,
     "rar_volume_size=7340032\npar2_block_size=128\nblocks_per_volume=57344\n",
     {"korvanta-calc: warning: 57344 source blocks in one volume exceed par2's limit of 32768; one "
      "volume fits from 2 lines per article"}},
    {"VolumeAtTheLimitIsQuiet",
     {"4", "MB", "1"},
     0,
     "rar_volume_size=4194304\npar2_block_size=128\nblocks_per_volume=32768\n",
     {}},
    {"HalfABlockOverTheLimitRoundsToIt",
     {"4194368", "Bytes", "1"},
     0,
     "rar_volume_size=4194304\npar2_block_size=128\nblocks_per_volume=32768\n",
     {}},
    {"JsonBeyondTheLimit",
     {"--json", "7", "MB", "1"},
     0,
     "{\"rar_volume_size\": 7340032, \"par2_block_size\": 128, \"blocks_per_volume\": 57344, "
     "\"par2_source_block_limit\": 32768, \"volume_exceeds_limit\": true, "
     "\"volume_fits_from_lines\": 2}\n",
     {"57344 source blocks in one volume exceed par2's limit of 32768"}},

    // A whole post split into volumes, in every unit and form of the option.
    {"Post",
     {"--post", "4GB", "50", "MB", "3000"},
     0,
     "rar_volume_size=52608000\npar2_block_size=384000\nblocks_per_volume=137\npost_size="
     "4294967296\n"
     "post_volumes=82\npost_last_volume_size=33719296\npost_source_blocks=11185\n",
     {}},
    {"PostInBytesAtTheLimit",
     {"--post", "4194304", "1", "MB", "1"},
     0,
     OneMBOneLine + FourMBPost,
     {}},
    {"PostInKB", {"1", "MB", "1", "--post", "4096kb"}, 0, OneMBOneLine + FourMBPost, {}},
    {"PostInMBWithEquals", {"--post=4Mb", "1", "MB", "1"}, 0, OneMBOneLine + FourMBPost, {}},
    {"PostInGB",
     {"--post", "1gB", "1", "MB", "10000"},
     0,
     "rar_volume_size=1280000\npar2_block_size=1280000\nblocks_per_volume=1\npost_size=1073741824\n"
     "post_volumes=839\npost_last_volume_size=1101824\npost_source_blocks=839\n",
     {}},
    {"PostOneByteBeyondTheLimitWarns",
     {"--post", "4194305", "1", "MB", "1"},
     0,
     OneMBOneLine +
         "post_size=4194305\npost_volumes=5\npost_last_volume_size=1\npost_source_blocks=32769\n",
     {"korvanta-calc: warning: 32769 source blocks in the post exceed par2's limit of 32768; the "
      "post fits from 2 lines per article"}},
    {"PostThatNoLineCountFits",
     {"--post", "100GB", "700", "MB", "10000"},
     0,
     "rar_volume_size=733440000\npar2_block_size=1280000\nblocks_per_volume=573\npost_size="
     "107374182400\n"
     "post_volumes=147\npost_last_volume_size=291942400\npost_source_blocks=83887\n",
     {"83887 source blocks in the post exceed par2's limit of 32768; no line count from 1 to 10000 "
      "makes the post fit"}},
    {"LargestPost",
     {"--post", "8589934591GB", "2047", "MB", "10000"},
     0,
     "rar_volume_size=2146560000\npar2_block_size=1280000\nblocks_per_volume=1677\n"
     "post_size=9223372035781033984\npost_volumes=4296815387\npost_last_volume_size=808873984\n"
     "post_source_blocks=7205759402954\n",
     {"7205759402954 source blocks in the post exceed"}},
    {"Switches",
     {"--switches", "15", "MB", "3000"},
     0,
     Defaults + "rar_switch=-v15744000b\npar2_switch=-s384000\n",
     {}},
    {"PostThenSwitches",
     {"--switches", "--post", "4MB", "1", "MB", "1"},
     0,
     OneMBOneLine + FourMBPost + "rar_switch=-v1048576b\npar2_switch=-s128\n",
     {}},
    {"JsonWithEverythingAndBothWarnings",
     {"--json", "--post", "5MB", "--switches", "7", "MB", "1"},
     0,
     "{\"rar_volume_size\": 7340032, \"par2_block_size\": 128, \"blocks_per_volume\": 57344, "
     "\"par2_source_block_limit\": 32768, \"volume_exceeds_limit\": true, "
     "\"volume_fits_from_lines\": 2, "
     "\"post_size\": 5242880, \"post_volumes\": 1, \"post_last_volume_size\": 5242880, "
     "\"post_source_blocks\": 40960, \"post_exceeds_limit\": true, \"post_fits_from_lines\": 2, "
     "\"rar_switch\": \"-v7340032b\", \"par2_switch\": \"-s128\"}\n",
     {"57344 source blocks in one volume", "40960 source blocks in the post"}},
    {"JsonPostThatNoLineCountFits",
     {"--json", "--post", "100GB", "700", "MB", "10000"},
     0,
     "{\"rar_volume_size\": 733440000, \"par2_block_size\": 1280000, \"blocks_per_volume\": 573, " +
         JsonWithinLimit +
         "\"volume_fits_from_lines\": 175, \"post_size\": 107374182400, \"post_volumes\": 147, "
         "\"post_last_volume_size\": 291942400, \"post_source_blocks\": 83887, "
         "\"post_exceeds_limit\": true, \"post_fits_from_lines\": null}\n",
     {"no line count from 1 to 10000 makes the post fit"}},

    {"SizeNotWhole", {"1.5", "MB", "3000"}, 2, "", {"SIZE '1.5' is not a whole number"}},
    {"SizeLetters", {"abc", "MB", "3000"}, 2, "", {"SIZE 'abc' is not a whole number"}},
    {"SizeNegative", {"-5", "MB", "3000"}, 2, "", {"SIZE '-5' is negative"}},
    {"SizeBeyond32Bits",
     {"99999999999", "Bytes", "3000"},
     2,
     "",
     {"SIZE '99999999999' is too large"}},
    {"ByteCountBeyond32Bits", {"2048", "MB", "3000"}, 2, "", {"more than 2147483647 bytes"}},
    {"ByteCountBeyond32BitsKB", {"2097152", "KB", "3000"}, 2, "", {"more than 2147483647 bytes"}},
    {"ResultBeyond32Bits",
     {"2147483647", "Bytes", "10000"},
     2,
     "",
     {"RAR volume of more than 2147483647 bytes"}},
    {"UnknownUnit", {"15", "GB", "3000"}, 2, "", {"UNIT 'GB' is not Bytes, KB or MB"}},
    {"LinesZero", {"15", "MB", "0"}, 2, "", {"LINES '0' is not from 1 to 10000"}},
    {"LinesTooMany", {"15", "MB", "10001"}, 2, "", {"LINES '10001' is not from 1 to 10000"}},
    {"LinesNotWhole", {"15", "MB", "3e3"}, 2, "", {"LINES '3e3' is not a whole number"}},
    {"TooFewArguments", {"15", "MB"}, 2, "", {"expected 3 arguments"}},
    {"TooManyArguments", {"15", "MB", "3000", "4"}, 2, "", {"expected 3 arguments"}},
    {"NoArguments", {}, 2, "", {"expected 3 arguments"}},
    {"UnknownOption", {"--xml", "15", "MB", "3000"}, 2, "", {"unknown option '--xml'"}},
    {"PostWithoutSize", {"15", "MB", "3000", "--post"}, 2, "", {"--post needs a SIZE"}},
    {"PostLetters",
     {"--post", "abc", "15", "MB", "3000"},
     2,
     "",
     {"--post 'abc' is not a whole number of bytes, KB, MB or GB"}},
    {"PostUnknownUnit",
     {"--post", "4TB", "15", "MB", "3000"},
     2,
     "",
     {"--post '4TB' is not a whole number of bytes, KB, MB or GB"}},
    {"PostUnitAlone",
     {"--post=GB", "15", "MB", "3000"},
     2,
     "",
     {"--post 'GB' is not a whole number"}},
    {"PostWithBlank",
     {"--post", "4 GB", "15", "MB", "3000"},
     2,
     "",
     {"--post '4 GB' is not a whole number"}},
    {"PostNotWhole",
     {"--post", "1.5GB", "15", "MB", "3000"},
     2,
     "",
     {"--post '1.5GB' is not a whole number"}},
    {"PostNegative",
     {"--post", "-5", "15", "MB", "3000"},
     2,
     "",
     {"--post '-5' is not a whole number"}},
    {"PostZero",
     {"--post", "0GB", "15", "MB", "3000"},
     2,
     "",
     {"--post '0GB' is not 1 byte or more"}},
    {"PostBeyond64BitsWithUnit",
     {"--post", "8589934592GB", "15", "MB", "3000"},
     2,
     "",
     {"--post '8589934592GB' is too large"}},
    {"PostBeyond64Bits",
     {"--post", "9223372036854775808", "15", "MB", "3000"},
     2,
     "",
     {"--post '9223372036854775808' is too large"}},
    {"PostIntoVolumesOfNoBlock",
     {"--post", "1MB", "100", "Bytes", "3000"},
     2,
     "",
     {"SIZE '100 Bytes' gives a RAR volume of 0 bytes"}},
    {"PostWithABadOperand",
     {"--post", "4GB", "15", "MB", "0"},
     2,
     "",
     {"LINES '0' is not from 1 to 10000"}},
};

class KorvantaCalc : public testing::TestWithParam<Invocation> {};

TEST_P(KorvantaCalc, Answers) {
  const Invocation& inv = GetParam();
  const ProcessResult r = RunProcess(KORVANTA_CALC, inv.args);
  EXPECT_EQ(r.exitStatus, inv.exitStatus);
  EXPECT_EQ(r.out, inv.out);
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < r.err.size();) {
    const std::size_t end = r.err.find('\n', start);
    ASSERT_NE(end, std::string::npos) << "an unfinished line: " << r.err;
    lines.push_back(r.err.substr(start, end - start));
    start = end + 1;
  }
  ASSERT_EQ(lines.size(), inv.errLines.size()) << r.err;
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_THAT(lines[i], testing::HasSubstr(inv.errLines[i]));
}

INSTANTIATE_TEST_SUITE_P(Cli, KorvantaCalc, testing::ValuesIn(Invocations), korvanta::RowName());

// The help follows the user's language as the windows do; the locale variables are set for the
// child, each unset one removed.
struct THelpCase {
  const char* name;
  const char* language; // LANGUAGE
  const char* all;      // LC_ALL
  const char* messages; // LC_MESSAGES
  const char* lang;     // LANG
  const char* firstLine;
};

constexpr const char* EnglishUsage =
    "Usage: korvanta-calc [--json] [--switches] [--post SIZE] SIZE UNIT LINES\n";
constexpr const char* DutchUsage =
    "Gebruik: korvanta-calc [--json] [--switches] [--post SIZE] SIZE UNIT LINES\n";

const THelpCase HelpCases[] = {
    {"English", nullptr, nullptr, nullptr, "en_GB.UTF-8", EnglishUsage},
    {"EnglishMessagesOnly", nullptr, nullptr, "en_US.UTF-8", "nl_NL.UTF-8", EnglishUsage},
    {"EnglishFirstInLanguage", "de:en:nl", nullptr, nullptr, "nl_NL.UTF-8", EnglishUsage},
    {"Dutch", nullptr, nullptr, nullptr, "nl_NL.UTF-8", DutchUsage},
    {"CLocale", "en", "C", nullptr, "en_GB.UTF-8", DutchUsage},
    {"NothingSet", nullptr, nullptr, nullptr, nullptr, DutchUsage},
    {"German", nullptr, nullptr, nullptr, "de_DE.UTF-8", DutchUsage},
};

class KorvantaCalcHelp : public testing::TestWithParam<THelpCase> {
protected:
  void TearDown() override {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
      unsetenv(name);
  }
};

TEST_P(KorvantaCalcHelp, PrintsTheUsageInTheUsersLanguageAndSucceeds) {
  const THelpCase& c = GetParam();
  const std::pair<const char*, const char*> variables[] = {
      {"LANGUAGE", c.language}, {"LC_ALL", c.all}, {"LC_MESSAGES", c.messages}, {"LANG", c.lang}};
  for (const auto& [name, value] : variables)
    value ? setenv(name, value, 1) : unsetenv(name);
  const ProcessResult r = RunProcess(KORVANTA_CALC, {"--help"});
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), c.firstLine);
  EXPECT_EQ(r.err, "");
  // The usage errors stay English for scripts, whatever the language.
  const ProcessResult bad = RunProcess(KORVANTA_CALC, {"--nonsense"});
  EXPECT_THAT(bad.err, testing::HasSubstr("unknown option '--nonsense'"));
}

INSTANTIATE_TEST_SUITE_P(Cli, KorvantaCalcHelp, testing::ValuesIn(HelpCases), korvanta::RowName());

} // namespace
