// korvanta-calc as a posting script meets it: the built binary, its exit status, stdout and stderr.
#include "RunProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Invocation {
  const char* name;
  std::vector<std::string> args;
  int exitStatus;
  std::string out;         // exactly
  std::string errContains; // empty: stderr must be empty
};

void PrintTo(const Invocation& inv, std::ostream* os) { *os << inv.name; }

const std::string Defaults = "rar_volume_size=15744000\npar2_block_size=384000\nblocks_per_volume=41\n";

const Invocation Invocations[] = {
    {"Defaults", {"15", "MB", "3000"}, 0, Defaults, ""},
    {"UnitInAnyCase", {"15", "mb", "3000"}, 0, Defaults, ""},
    {"Json", {"--json", "15", "MB", "3000"}, 0,
     "{\"rar_volume_size\": 15744000, \"par2_block_size\": 384000, \"blocks_per_volume\": 41}\n", ""},
    {"JsonAfterOperands", {"960000", "bytes", "3000", "--json"}, 0,
     "{\"rar_volume_size\": 768000, \"par2_block_size\": 384000, \"blocks_per_volume\": 2}\n", ""},
    {"HalfGoesToEven", {"1250", "Kb", "4000"}, 0,
     "rar_volume_size=1024000\npar2_block_size=512000\nblocks_per_volume=2\n", ""},
    {"ZeroSize", {"0", "MB", "3000"}, 0, "rar_volume_size=0\npar2_block_size=384000\nblocks_per_volume=0\n", ""},
    {"Largest", {"2047", "MB", "10000"}, 0,
     "rar_volume_size=2146560000\npar2_block_size=1280000\nblocks_per_volume=1677\n", ""},
    {"PlusSign", {"+15", "MB", "3000"}, 0, Defaults, ""},
    {"Version", {"--version"}, 0, "1.0.0.0\n", ""},
    {"SizeNotWhole", {"1.5", "MB", "3000"}, 2, "", "SIZE '1.5' is not a whole number"},
    {"SizeLetters", {"abc", "MB", "3000"}, 2, "", "SIZE 'abc' is not a whole number"},
    {"SizeNegative", {"-5", "MB", "3000"}, 2, "", "SIZE '-5' is negative"},
    {"SizeBeyond32Bits", {"99999999999", "Bytes", "3000"}, 2, "", "SIZE '99999999999' is too large"},
    {"ByteCountBeyond32Bits", {"2048", "MB", "3000"}, 2, "", "more than 2147483647 bytes"},
    {"ByteCountBeyond32BitsKB", {"2097152", "KB", "3000"}, 2, "", "more than 2147483647 bytes"},
    {"ResultBeyond32Bits", {"2147483647", "Bytes", "10000"}, 2, "", "RAR volume of more than 2147483647 bytes"},
    {"UnknownUnit", {"15", "GB", "3000"}, 2, "", "UNIT 'GB' is not Bytes, KB or MB"},
    {"LinesZero", {"15", "MB", "0"}, 2, "", "LINES '0' is not from 1 to 10000"},
    {"LinesTooMany", {"15", "MB", "10001"}, 2, "", "LINES '10001' is not from 1 to 10000"},
    {"LinesNotWhole", {"15", "MB", "3e3"}, 2, "", "LINES '3e3' is not a whole number"},
    {"TooFewArguments", {"15", "MB"}, 2, "", "expected 3 arguments"},
    {"TooManyArguments", {"15", "MB", "3000", "4"}, 2, "", "expected 3 arguments"},
    {"NoArguments", {}, 2, "", "expected 3 arguments"},
    {"UnknownOption", {"--xml", "15", "MB", "3000"}, 2, "", "unknown option '--xml'"},
};

class KorvantaCalc : public testing::TestWithParam<Invocation> {};

TEST_P(KorvantaCalc, Answers) {
  const Invocation& inv = GetParam();
  const ProcessResult r = RunProcess(KORVANTA_CALC, inv.args);
  EXPECT_EQ(r.exitStatus, inv.exitStatus);
  EXPECT_EQ(r.out, inv.out);
  if (inv.errContains.empty()) {
    EXPECT_EQ(r.err, "");
  } else {
    EXPECT_NE(r.err.find(inv.errContains), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Cli, KorvantaCalc, testing::ValuesIn(Invocations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KorvantaCalcHelp, PrintsUsageAndSucceeds) {
  const ProcessResult r = RunProcess(KORVANTA_CALC, {"--help"});
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_NE(r.out.find("Usage: korvanta-calc [--json] SIZE UNIT LINES"), std::string::npos);
  EXPECT_EQ(r.err, "");
}

} // namespace
