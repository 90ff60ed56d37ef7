// korvanta-calc's recovery options as a posting script meets them: the errors, the names a shell
// and a JSON reader get back, and the help in both languages. The sizes themselves are checked
// against the real par2 in RecoveryPar2Test.cpp.
#include "RunProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;

// One faulty command line and the text it must provoke. The error is matched as a substring, so a
// case needs only the telling part of the message.
struct ErrorCase {
  const char* name;
  std::vector<std::string> args;
  std::string error; // what the one line on stderr contains
};

// gtest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ErrorCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// Apart from the option under test, the command lines are kept valid, ending in a volume size such
// as 1 KB and a line count, so that no other error can come first. RedundancyWithoutValue puts its
// option last instead, leaving nothing that could be taken as the value. RedundancyTwice mixes the
// two spellings, with a blank and with =, which must count as the same option.
const ErrorCase ErrorCases[] = {
    {"RedundancyWithoutPost", {"--redundancy", "10", "1", "KB", "1"}, "--redundancy needs --post"},
    {"BlocksWithoutPost",
     {"--recovery-blocks", "10", "1", "KB", "1"},
     "--recovery-blocks needs --post"},
    {"BothAmounts",
     {"--post", "1KB", "--redundancy", "10", "--recovery-blocks", "3", "1", "KB", "1"},
     "exclude each other"},
    {"RedundancyTwice",
     {"--post", "1KB", "--redundancy", "10", "--redundancy=5", "1", "KB", "1"},
     "--redundancy is given more than once"},
    {"RedundancyWithoutValue", {"1", "KB", "1", "--post", "1KB", "--redundancy"}, "needs a value"},
    {"RedundancyNotWhole",
     {"--post", "1KB", "--redundancy", "7.5", "1", "KB", "1"},
     "'7.5' is not a whole number"},
    {"NegativeRedundancy",
     {"--post", "1KB", "--redundancy", "-1", "1", "KB", "1"},
     "--redundancy '-1' is not from 0 to 100"},
    {"UniformAlone",
     {"--post", "1KB", "--uniform", "1", "KB", "1"},
     "--uniform needs --redundancy"},
    {"FilesAlone",
     {"--post", "1KB", "--recovery-files", "2", "1", "KB", "1"},
     "--recovery-files needs"},
    {"NameAlone", {"--post", "1KB", "--name", "x", "1", "KB", "1"}, "--name needs --commands"},
    {"BlocksBeyondPar2sLimit",
     {"--post", "1KB", "--recovery-blocks", "32769", "1", "KB", "1"},
     "--recovery-blocks '32769' is not from 0 to 32768"},
    // The range said is the range taken: par2 makes no more files than recovery blocks.
    {"NoFiles",
     {"--post", "1KB", "--redundancy", "10", "--recovery-files", "0", "1", "KB", "1"},
     "--recovery-files '0' is not from 1 to 32768"},
    {"FilesBeyond64Bits",
     {"--post", "1KB", "--redundancy", "10", "--recovery-files", "99999999999", "1", "KB", "1"},
     "--recovery-files '99999999999' is not from 1 to 32768"},
    {"EmptyName",
     {"--post", "1KB", "--redundancy", "10", "--name=", "1", "KB", "1"},
     "the post's name is empty, but rar and par2 name their files after it: give one with "
     "--name NAME"},
    {"NameWithAFolder",
     {"--post", "1KB", "--redundancy", "10", "--name", "dir/post", "1", "KB", "1"},
     "the post's name 'dir/post' holds a /"},
    {"NameWithAWildcard",
     {"--post", "1KB", "--redundancy", "10", "--name", "a*", "1", "KB", "1"},
     "holds a * or ?"},
    {"MoreFilesThanBlocks",
     {"--post", "1KB", "--recovery-blocks", "2", "--recovery-files", "3", "1", "KB", "1"},
     "no such recovery set: par2 refuses 3 recovery files for 2 recovery blocks"},
    // Counts of one in the singular.
    {"OneFileWithoutBlocks",
     {"--post", "1MB", "--recovery-blocks", "0", "--recovery-files", "1", "1", "MB", "1"},
     "no such recovery set: par2 makes no 1 recovery file without recovery blocks"},
    {"TwoFilesForOneBlock",
     {"--post", "1MB", "--recovery-blocks", "1", "--recovery-files", "2", "1", "MB", "1"},
     "no such recovery set: par2 refuses 2 recovery files for 1 recovery block"},
    // As many doubling files as a 64-bit count has bits, or more: refused at once, not computed
    // for ever.
    {"SixtyFourDoublingFiles",
     {"--post", "1MB", "--recovery-blocks", "100", "--recovery-files", "64", "1", "MB", "1"},
     "no such recovery set: par2 fails on 64 recovery files of 100 recovery blocks in doubling "
     "sizes: use at most 8, or uniform sizes (--uniform)"},
    {"ManyMoreDoublingFiles",
     {"--post", "1MB", "--recovery-blocks", "32768", "--recovery-files", "4096", "1", "MB", "1"},
     "par2 fails on 4096 recovery files of 32768 recovery blocks"},
};

// Holds no state: TEST_P only needs a fixture of this name that carries the parameter.
class RecoveryCalcErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(RecoveryCalcErrors, AreOneLineAndExitStatus2) {
  const ErrorCase& c = GetParam();
  // These variables take precedence over LANG, so a value left in any of them could turn the
  // expected English messages into another language.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
    unsetenv(name);
  setenv("LANG", "en_GB.UTF-8", 1);
  const ProcessResult r = RunProcess(KORVANTA_CALC, c.args);
  EXPECT_EQ(r.exitStatus, 2);
  // A script evals the standard output, so a refused command line must leave nothing there to run.
  EXPECT_EQ(r.out, "");
  // Exactly one line break: a usage text after the error, or a second message, would fail here.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_THAT(r.err, HasSubstr(c.error));
}

// The case's name becomes the end of the test's name, so names must be unique and made of letters,
// digits or underscores; gtest rejects others.
INSTANTIATE_TEST_SUITE_P(Cli, RecoveryCalcErrors, testing::ValuesIn(ErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A name with a space, a quote and a $ comes back intact through a shell's eval, the switches as
// one value that splits into par2's words.
TEST(RecoveryCalc, NamesAndSwitchesSurviveAShellsEval) {
  // With sh -c the argument after the script becomes $0, here korvanta-calc. The backslash keeps
  // $HOME literal on the way in, so an expansion could only come from the printed assignments. The
  // last variable is left unquoted on purpose, so that the shell splits it into words.
  const std::string script =
      "eval \"$(\"$0\" --switches --post 3000 --recovery-blocks 5 --uniform --recovery-files 2 "
      "--name \"it's \\$HOME\" 1 KB 1)\" && printf '%s|' \"$input_name\" \"$par2_index_name\" "
      "\"$recovery_file_2_name\" $par2_recovery_switches";
  // The eval of an empty output also succeeds, so the exit status says little about korvanta-calc
  // itself; the comparison of the output below does.
  const ProcessResult r = RunProcess("/bin/sh", {"-c", script, KORVANTA_CALC});
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  // printf repeats its format for each argument, so every bar ends one word: three names, then
  // three switches. Five blocks in two uniform files are split 3 and 2, so the second file starts
  // at block 3 and is named vol3+2.
  EXPECT_EQ(r.out, "it's $HOME|it's $HOME.par2|it's $HOME.vol3+2.par2|-c5|-u|-n2|");
}

// Every field of the plain output, with its JSON key and value; the name escaped for JSON.
TEST(RecoveryCalc, JsonHasEveryFileAndTheTotals) {
  // 3000 bytes in volumes of 1024 make two full ones and a last one of 952 bytes. In blocks of 128
  // bytes each takes 8, the last one rounded up from 7.4, which gives the 24 source blocks
  // expected below.
  const ProcessResult r =
      RunProcess(KORVANTA_CALC, {"--json", "--switches", "--post", "3000", "--redundancy", "1",
                                 "--name", "a\"b", "1", "KB", "1"});
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("\"input_redundancy\": 1, \"input_uniform\": false, "
                               "\"input_name\": \"a\\\"b\", \"rar_volume_size\""));
  // One percent of 24 blocks is 0.24, yet one recovery block is planned. The totals add up: 1552 +
  // 1356 = 2908 bytes of PAR2, and with the post's 3000 that is 5908. Articles round up per file:
  // 1552 / 128 gives 13 and 1356 / 128 gives 11, so 24, and 48 with the 24 of the volumes. The
  // closing brace and line break pin the end of the object.
  EXPECT_THAT(
      r.out,
      HasSubstr(
          ", \"par2_source_blocks\": 24, \"recovery_blocks\": 1, "
          "\"recovery_files\": 1, \"recovery_file_1_name\": \"a\\\"b.vol0+1.par2\", "
          "\"recovery_file_1_first_block\": 0, \"recovery_file_1_blocks\": 1, "
          "\"recovery_file_1_size\": 1552, \"recovery_file_1_articles\": 13, "
          "\"par2_index_name\": \"a\\\"b.par2\", \"par2_index_size\": 1356, "
          "\"par2_index_articles\": 11, \"par2_bytes\": 2908, \"rar_articles\": 24, "
          "\"par2_articles\": 24, \"upload_articles\": 48, \"upload_bytes\": 5908, "
          "\"upload_wire_bytes\": 61562, \"rar_switch\": \"-v1024b\", \"par2_switch\": \"-s128\", "
          "\"par2_recovery_switches\": \"-r1\"}\n"));
}

TEST(RecoveryCalc, HelpNamesTheRecoveryOptionsInBothLanguages) {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
    unsetenv(name);
  // The heading is translated, while the option and its placeholder PCT must read the same in both
  // languages.
  for (const auto& [lang, heading] : {std::pair{"en_GB.UTF-8", "Recovery (with --post):"},
                                      {"nl_NL.UTF-8", "Herstel (met --post):"}}) {
    setenv("LANG", lang, 1);
    const ProcessResult r = RunProcess(KORVANTA_CALC, {"--help"});
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_THAT(r.out, HasSubstr(heading));
    EXPECT_THAT(r.out, HasSubstr("--redundancy PCT"));
  }
  // The environment belongs to the whole test process, so the Dutch setting would otherwise carry
  // over into tests run after this one.
  unsetenv("LANG");
}

} // namespace
