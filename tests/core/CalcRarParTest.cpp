/*
 * Checks a calculator that turns a file size, a unit and a line count into a block size, a number
 * of blocks and a size that is a whole number of blocks. The setters hold the inputs and the size
 * in bytes follows from size and unit, while Calculate hands its three results back through
 * reference arguments. A table of worked examples runs every row through the same steps, and
 * separate tests cover the order of the writes, units outside the enumeration, a line count of
 * zero and the conversion between unit and integer.
 */
#include "CalcRarParUnit.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

using namespace korvanta;

namespace {

struct Results {
  // Starting at -1 makes a field that Calculate leaves unwritten show up as a mismatch, since no
  // expected row holds -1.
  std::int32_t rar = -1, blocksize = -1, blocks = -1;
  bool operator==(const Results&) const = default;
};

// Calculate takes the fields of Results by reference, so an exception leaves this helper without
// returning anything; the zero-lines test therefore calls Calculate directly to inspect them.
Results CalculateWith(TCalcRarPar& calc) {
  Results r;
  calc.Calculate(r.rar, r.blocksize, r.blocks);
  return r;
}

// GoogleTest finds this by argument lookup and prints the named fields when a comparison fails.
void PrintTo(const Results& r, std::ostream* os) {
  *os << "{rar " << r.rar << ", blocksize " << r.blocksize << ", blocks " << r.blocks << "}";
}

struct Example {
  const char* name;
  std::int32_t size;
  TFilesizeType unit;
  // Each line counts for 128 bytes of block size: 3000 lines give 384000.
  std::int32_t lines;
  // The size after conversion to bytes, checked on its own so that a wrong unit factor is told
  // apart from wrong rounding.
  std::int32_t bytes;
  Results expected;
};

void PrintTo(const Example& e, std::ostream* os) { *os << e.name; }

using enum TFilesizeType;

// Blocks are bytes divided by block size, rounded to nearest with halves going to the even number;
// the new size is blocks times block size. For 15 MB, 15728640 / 384000 = 40.96 gives 41 and
// 15744000. In the last row 2147483647 / 1280000 rounds to 1678, whose product 2147840000 wraps to
// -2147127296.
const Example WorkedExamples[] = {
    {"Defaults15MB", 15, fstMB, 3000, 15728640, {15744000, 384000, 41}},
    {"Size50MB", 50, fstMB, 3000, 52428800, {52608000, 384000, 137}},
    {"Size100MB5000Lines", 100, fstMB, 5000, 104857600, {104960000, 640000, 164}},
    {"Size700MB10000Lines", 700, fstMB, 10000, 734003200, {733440000, 1280000, 573}},
    {"Size1MB", 1, fstMB, 3000, 1048576, {1152000, 384000, 3}},
    {"HalfTwoPointFiveGoesDown", 960000, fstBytes, 3000, 960000, {768000, 384000, 2}},
    {"HalfThreePointFiveGoesUp", 1344000, fstBytes, 3000, 1344000, {1536000, 384000, 4}},
    {"HalfOnePointFiveKB", 750, fstKB, 4000, 768000, {1024000, 512000, 2}},
    {"HalfTwoPointFiveKB", 1250, fstKB, 4000, 1280000, {1024000, 512000, 2}},
    {"ExactlyHalfABlockGivesNone", 192000, fstBytes, 3000, 192000, {0, 384000, 0}},
    {"JustOverHalfABlockGivesOne", 192001, fstBytes, 3000, 192001, {384000, 384000, 1}},
    {"ZeroSize", 0, fstMB, 3000, 0, {0, 384000, 0}},
    {"NegativeMirrors", -15, fstMB, 3000, -15728640, {-15744000, 384000, -41}},
    {"NegativeHalfGoesToEven", -960000, fstBytes, 3000, -960000, {-768000, 384000, -2}},
    {"Largest2047MB10000Lines", 2047, fstMB, 10000, 2146435072, {2146560000, 1280000, 1677}},
    {"Largest2047MBOneLine", 2047, fstMB, 1, 2146435072, {2146435072, 128, 16769024}},
    // Beyond the exact range the byte count wraps in 32 bits, as the window always showed it.
    {"Wraps2048MB",
     2048,
     fstMB,
     3000,
     std::numeric_limits<std::int32_t>::min(),
     {-2147328000, 384000, -5592}},
    {"Wraps4096MBToZero", 4096, fstMB, 3000, 0, {0, 384000, 0}},
    {"ResultWrapsNearTheTop",
     std::numeric_limits<std::int32_t>::max(),
     fstBytes,
     10000,
     std::numeric_limits<std::int32_t>::max(),
     {-2147127296, 1280000, 1678}},
};

class WorkedExample : public testing::TestWithParam<Example> {};

TEST_P(WorkedExample, GivesTheThreeResults) {
  const Example& e = GetParam();
  TCalcRarPar calc;
  calc.SetyEncLines(e.lines);
  calc.SetFilesizeType(e.unit);
  calc.SetRarFilesize(e.size);
  EXPECT_EQ(calc.RarFilesizeBytes(), e.bytes);
  EXPECT_EQ(CalculateWith(calc), e.expected);
  EXPECT_EQ(CalculateWith(calc), e.expected) << "a second call must give the same";
}

INSTANTIATE_TEST_SUITE_P(CalcRarPar, WorkedExample, testing::ValuesIn(WorkedExamples), RowName());

// The unit converts the size as entered, not the bytes of the previous unit: 15 gives 15360 in KB,
// and then 15 MB rather than 15360 MB.
TEST(CalcRarPar, WritingTheUnitAfterTheSizeRecomputesTheBytes) {
  TCalcRarPar calc;
  calc.SetRarFilesize(15);
  calc.SetFilesizeType(fstKB);
  EXPECT_EQ(calc.RarFilesizeBytes(), 15360);
  calc.SetFilesizeType(fstMB);
  EXPECT_EQ(calc.RarFilesizeBytes(), 15728640);
  calc.SetFilesizeType(fstBytes);
  EXPECT_EQ(calc.RarFilesizeBytes(), 15);
}

// The second object passes through a line count of 1 first, so the match also shows that nothing
// of an earlier line count lingers.
TEST(CalcRarPar, OrderOfTheWritesDoesNotMatter) {
  TCalcRarPar sizeFirst, linesLast;
  sizeFirst.SetRarFilesize(100);
  sizeFirst.SetFilesizeType(fstMB);
  sizeFirst.SetyEncLines(5000);
  linesLast.SetyEncLines(1);
  linesLast.SetFilesizeType(fstMB);
  linesLast.SetRarFilesize(100);
  linesLast.SetyEncLines(5000);
  EXPECT_EQ(CalculateWith(sizeFirst), (Results{104960000, 640000, 164}));
  EXPECT_EQ(CalculateWith(linesLast), CalculateWith(sizeFirst));
}

// With an unknown unit the number is still accepted but the bytes keep their last value: 2 KB
// stays 2048, even after the size becomes 3.
TEST(CalcRarPar, UnitOutsideTheMembersLeavesTheBytesAsTheyWere) {
  TCalcRarPar calc;
  calc.SetFilesizeType(fstKB);
  calc.SetRarFilesize(2);
  calc.SetFilesizeType(static_cast<TFilesizeType>(7));
  EXPECT_EQ(calc.RarFilesizeBytes(), 2048);
  calc.SetRarFilesize(3);
  EXPECT_EQ(calc.RarFilesizeBytes(), 2048);
}

// No line count is set, so a new object divides by zero: a nonzero size of either sign raises
// EZeroDivide, while 0 / 0 raises EInvalidOp.
TEST(CalcRarPar, ZeroLinesRaisesAndWritesNothing) {
  struct Case {
    std::int32_t size;
    const char* message;
    bool invalidOp;
  };
  for (const Case& c : {Case{15, "Floating point division by zero", false},
                        Case{-1, "Floating point division by zero", false},
                        Case{0, "Invalid floating point operation", true}}) {
    SCOPED_TRACE(c.size);
    TCalcRarPar calc;
    calc.SetFilesizeType(fstMB);
    calc.SetRarFilesize(c.size);
    Results r{11, 22, 33};
    try {
      calc.Calculate(r.rar, r.blocksize, r.blocks);
      ADD_FAILURE() << "no exception";
    } catch (const EInvalidOp& e) {
      EXPECT_TRUE(c.invalidOp);
      EXPECT_STREQ(e.what(), c.message);
    } catch (const EZeroDivide& e) {
      EXPECT_FALSE(c.invalidOp);
      EXPECT_STREQ(e.what(), c.message);
    }
    // The distinct start values prove that the exception comes before the first of the three
    // results is written.
    EXPECT_EQ(r, (Results{11, 22, 33}));
    calc.SetyEncLines(3000);
    EXPECT_NO_THROW(CalculateWith(calc)) << "the object stays usable";
  }
}

// Codes other than 0, 1 and 2 fall back to MB, so converting such a code there and back yields 2.
TEST(FilesizeType, IntToFilesizeTypeIsTotal) {
  const std::array<std::pair<std::int32_t, TFilesizeType>, 7> cases{
      {{0, fstBytes},
       {1, fstKB},
       {2, fstMB},
       {3, fstMB},
       {-1, fstMB},
       {std::numeric_limits<std::int32_t>::max(), fstMB},
       {std::numeric_limits<std::int32_t>::min(), fstMB}}};
  for (auto [code, unit] : cases) {
    EXPECT_EQ(TCalcRarPar::IntToFilesizeType(code), unit) << code;
    EXPECT_EQ(TCalcRarPar::FilesizeTypeToInt(TCalcRarPar::IntToFilesizeType(code)),
              code >= 0 && code <= 2 ? code : 2)
        << code;
  }
}

TEST(FilesizeType, FilesizeTypeToIntRefusesARawByteOutsideTheMembers) {
  for (int raw : {3, 255}) {
    try {
      TCalcRarPar::FilesizeTypeToInt(static_cast<TFilesizeType>(raw));
      ADD_FAILURE() << raw << " gave no exception";
    } catch (const EUnknownFilesizeType& e) {
      EXPECT_STREQ(e.what(), "Geen geldige bestandsgrootte");
      // Reading Message() through the base class checks that it carries the same text as what().
      const Exception& root = e;
      EXPECT_EQ(root.Message(), "Geen geldige bestandsgrootte");
    }
  }
}

} // namespace
