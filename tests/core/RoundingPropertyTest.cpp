// The block count must be the exact quotient rounded half to even for every pair of 32-bit
// operands. These compare the calculator with an independent integer reference where rounding
// can go wrong: at and around every exact half, and on a large random sample.
#include "CalcRarParUnit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

using namespace korvanta;

namespace {

// round(n / d) half to even for d > 0, from floor((2n + d) / 2d) with the tie taken back to even.
std::int64_t ReferenceBlocks(std::int64_t n, std::int64_t d) {
  if (n < 0)
    return -ReferenceBlocks(-n, d);
  const std::int64_t twiceD = 2 * d;
  std::int64_t rounded = (2 * n + d) / twiceD;
  if ((2 * n + d) % twiceD == 0 && rounded % 2 != 0)
    --rounded;
  return rounded;
}

std::int32_t Blocks(TCalcRarPar& calc, std::int32_t bytes) {
  calc.SetRarFilesize(bytes);
  std::int32_t rar = 0, blocksize = 0, blocks = 0;
  calc.Calculate(rar, blocksize, blocks);
  return blocks;
}

TEST(RoundingProperty, AtAndAroundEveryExactHalfForEveryLineCount) {
  constexpr std::int64_t Max32 = std::numeric_limits<std::int32_t>::max();
  std::int64_t mismatches = 0;
  for (std::int32_t lines = 1; lines <= 10000; ++lines) {
    TCalcRarPar calc;
    calc.SetyEncLines(lines);
    const std::int64_t blocksize = std::int64_t{lines} * 128;
    for (std::int64_t half = blocksize / 2; half < Max32; half += blocksize) {
      for (std::int64_t bytes = half - 1; bytes <= std::min(half + 1, Max32); ++bytes) {
        const auto b = static_cast<std::int32_t>(bytes);
        if (Blocks(calc, b) != ReferenceBlocks(b, blocksize) || Blocks(calc, -b) != ReferenceBlocks(-b, blocksize)) {
          if (++mismatches <= 10)
            ADD_FAILURE() << bytes << " bytes with " << lines << " lines";
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(RoundingProperty, RandomSampleOfTheFullRange) {
  std::mt19937_64 random(20261216);
  std::uniform_int_distribution<std::int32_t> anyBytes(std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max());
  std::uniform_int_distribution<std::int32_t> anyLines(1, 10000);
  for (int i = 0; i < 5'000'000; ++i) {
    const std::int32_t bytes = anyBytes(random), lines = anyLines(random);
    TCalcRarPar calc;
    calc.SetyEncLines(lines);
    std::int32_t rar = 0, blocksize = 0, blocks = 0;
    calc.SetRarFilesize(bytes);
    calc.Calculate(rar, blocksize, blocks);
    const std::int64_t expected = ReferenceBlocks(bytes, std::int64_t{lines} * 128);
    if (blocks != expected) {
      ADD_FAILURE() << bytes << " bytes with " << lines << " lines: " << blocks << " blocks, expected " << expected;
      return;
    }
    ASSERT_EQ(blocksize, lines * 128);
  }
}

} // namespace
