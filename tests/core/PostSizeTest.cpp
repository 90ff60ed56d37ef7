// Sizes as posters type them: one rule for every unit (powers of 1024), decimals rounded as the
// calculator rounds, and each fault told apart so that the message can say what is wrong.
#include "PostSize.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

using namespace korvanta;

namespace {

// A row with bytes above 0 must parse to just that number; any other row must be refused with
// fault. Bytes of 0 can mark a refusal because no size of zero is accepted: "0.0GB" ends in
// TSizeFault::Zero.
struct TSizeCase {
  const char* name;
  const char* text;
  std::int64_t bytes; // 0: refused with the fault
  TSizeFault fault = TSizeFault::NotASize;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TSizeCase.
void PrintTo(const TSizeCase& c, std::ostream* os) { *os << c.name; }

// A comma with three digits after it is ambiguous ("4,700GB"), unless a lone 0 or nothing stands
// before it: "0,500KB" is 512 bytes. LargestInGiB is 2^63 - 1073.741824, rounded to
// 9223372036854774734; a double could not hold it, as doubles just below 2^63 lie 1024 apart.
// 8589934592GiB is 2^33 * 2^30 = 2^63, one more than an int64 takes.
const TSizeCase SizeCases[] = {
    {"Bytes", "4700", 4700},
    {"ByteUnit", "4700 B", 4700},
    {"K", "700K", 716800},
    {"KBIsKiB", "700KB", 716800},
    {"KiB", "700kib", 716800},
    {"MBIsMiB", "15MB", 15728640},
    {"MiB", "15 MiB", 15728640},
    {"GBIsGiB", "4GB", 4294967296},
    {"TBIsTiB", "1TB", 1099511627776},
    {"TiB", "1 tib", 1099511627776},
    {"Decimal", "4.7GB", 5046586573}, // 5046586572.8
    {"DecimalComma", "4,7GB", 5046586573},
    {"CommaBeforeFourDigits", "4,7000GB", 5046586573},
    {"CommaAfterZero", "0,500KB", 512},
    {"LeadingPoint", ".5K", 512},
    {"LeadingComma", ",5K", 512},
    {"Plus", "+2KB", 2048},
    // To the nearest byte; with at most 6 decimals of a power of 1024 no exact half occurs.
    {"ExactFraction", "0.0625K", 64},
    {"BelowHalfAByte", "0.000488K", 0, TSizeFault::Zero}, // 0.499712 bytes
    {"JustBelowAHalf", "0.001464K", 1},                   // 1.499136 bytes
    {"JustAboveAHalf", "0.001465K", 2},                   // 1.50016 bytes
    {"HalfAByte", "0.5 B", 0, TSizeFault::FractionOfByte},
    {"Largest", "9223372036854775807", 9223372036854775807},
    {"LargestInGiB", "8589934591.999999GiB", 9223372036854774734},
    {"NoUnitWithAFraction", "4.7", 0, TSizeFault::NoUnit},
    {"NoUnitWithACommaFraction", "4,7", 0, TSizeFault::NoUnit},
    {"FractionOfAByte", "1.5B", 0, TSizeFault::FractionOfByte},
    {"ThousandsOrDecimals", "4,700GB", 0, TSizeFault::AmbiguousComma},
    {"TwoCommas", "1,000,000", 0, TSizeFault::NotASize},
    {"UnknownUnit", "4XB", 0, TSizeFault::NotASize},
    {"TwoBlanks", "4  GB", 0, TSizeFault::NotASize},
    {"NoNumber", "GB", 0, TSizeFault::NotASize},
    {"Empty", "", 0, TSizeFault::NotASize},
    {"TooManyDecimals", "1.0000001GB", 0, TSizeFault::NotASize},
    {"Negative", "-5GB", 0, TSizeFault::Negative},
    {"HugelyNegative", "-99999999999999999999GB", 0, TSizeFault::Negative},
    {"NegativeZero", "-0GB", 0, TSizeFault::Zero},
    {"Zero", "0.0GB", 0, TSizeFault::Zero},
    {"BeyondInGiB", "8589934592GiB", 0, TSizeFault::TooLarge},
    {"Beyond", "9223372036854775808", 0, TSizeFault::TooLarge},
};

class PostSize : public testing::TestWithParam<TSizeCase> {};

TEST_P(PostSize, ReadsOrNamesTheFault) {
  const TSizeCase& c = GetParam();
  if (c.bytes > 0) {
    EXPECT_EQ(ParseSize(c.text), c.bytes);
    return;
  }
  try {
    ParseSize(c.text);
    // Without this a refused text that parses after all would pass unnoticed. An exception of
    // another type leaves the test body, and GoogleTest reports that as a failure.
    ADD_FAILURE() << "taken";
  } catch (const EBadSize& bad) {
    EXPECT_EQ(bad.Fault, c.fault);
  }
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(PostSize, PostSize, testing::ValuesIn(SizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PostSize, TellsASizeFromAName) {
  // A sign, point or comma counts when a digit follows. "-5GB" belongs here although ParseSize
  // refuses it.
  for (const char* size : {"4GB", "-5GB", "+2K", ".5K", ",5K", "0"})
    EXPECT_TRUE(StartsLikeASize(size)) << size;
  for (const char* name : {"GB", "-", "./7GB", "x.part1.rar", "", ".hidden", "-x"})
    EXPECT_FALSE(StartsLikeASize(name)) << name;
}

} // namespace
