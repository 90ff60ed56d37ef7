// The block count must be the exact quotient rounded half to even for every pair of 32-bit
// operands. These compare the calculator with an independent integer reference where rounding
// can go wrong: at and around exact halves, and on random pairs.
//
// How far they go is the build's choice (KORVANTA_FULL_ROUNDING_SWEEP, tests/CMakeLists.txt):
// every exact half for every line count where the tests run at full speed (seconds); under the
// sanitizers and Wine, where that sweep would cost the most time of the suite, a random sample
// of the halves and the edges of the range, next to the worked examples of CalcRarParTest.cpp.
// The random draws print their seed; KORVANTA_TEST_SEED=<seed> repeats them.
#include "CalcRarParUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <random>
#include <string>

using namespace korvanta;

namespace {

constexpr bool FullSweep = KORVANTA_FULL_ROUNDING_SWEEP;
constexpr std::int64_t Max32 = std::numeric_limits<std::int32_t>::max();

std::uint64_t Seed() {
  static const std::uint64_t seed = []() -> std::uint64_t {
    if (const char* chosen = std::getenv("KORVANTA_TEST_SEED"))
      return std::strtoull(chosen, nullptr, 10);
    std::random_device device;
    return (std::uint64_t{device()} << 32) | device();
  }();
  return seed;
}

std::string SeedNote() { return "KORVANTA_TEST_SEED=" + std::to_string(Seed()); }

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

// Compares one below, at and one above the half, positive and negative; reports the first few
// mismatches and counts them all.
class HalfChecker {
public:
  void Check(std::int32_t lines, std::int64_t half) {
    if (lines != FLines) {
      FCalc.SetyEncLines(lines);
      FLines = lines;
    }
    const std::int64_t blocksize = std::int64_t{lines} * 128;
    for (std::int64_t bytes = half - 1; bytes <= std::min(half + 1, Max32); ++bytes) {
      const auto b = static_cast<std::int32_t>(bytes);
      if (Blocks(FCalc, b) != ReferenceBlocks(b, blocksize) ||
          Blocks(FCalc, -b) != ReferenceBlocks(-b, blocksize)) {
        if (++Mismatches <= 10)
          ADD_FAILURE() << bytes << " bytes with " << lines << " lines";
      }
    }
  }
  std::int64_t Mismatches = 0;

private:
  TCalcRarPar FCalc;
  std::int32_t FLines = 0;
};

std::int64_t HalvesBelowMax32(std::int32_t lines) {
  const std::int64_t blocksize = std::int64_t{lines} * 128;
  return (Max32 - blocksize / 2) / blocksize + 1;
}

std::int64_t Half(std::int32_t lines, std::int64_t index) {
  const std::int64_t blocksize = std::int64_t{lines} * 128;
  return blocksize / 2 + index * blocksize;
}

TEST(RoundingProperty, AtAndAroundExactHalves) {
  HalfChecker checker;
  if (FullSweep) {
    for (std::int32_t lines = 1; lines <= 10000; ++lines)
      for (std::int64_t i = 0, count = HalvesBelowMax32(lines); i < count; ++i)
        checker.Check(lines, Half(lines, i));
  } else {
    // The edges of the range always: the first and last half of the smallest and largest
    // blocks and of the default; then random halves of random line counts.
    for (std::int32_t lines : {1, 2, 3000, 9999, 10000}) {
      checker.Check(lines, Half(lines, 0));
      checker.Check(lines, Half(lines, HalvesBelowMax32(lines) - 1));
    }
    std::cout << SeedNote() << '\n';
    SCOPED_TRACE(SeedNote());
    std::mt19937_64 random(Seed());
    std::uniform_int_distribution<std::int32_t> anyLines(1, 10000);
    for (int i = 0; i < 1'000'000; ++i) {
      const std::int32_t lines = anyLines(random);
      std::uniform_int_distribution<std::int64_t> anyHalf(0, HalvesBelowMax32(lines) - 1);
      checker.Check(lines, Half(lines, anyHalf(random)));
    }
  }
  EXPECT_EQ(checker.Mismatches, 0);
}

TEST(RoundingProperty, RandomPairsOfTheFullRange) {
  std::cout << SeedNote() << '\n';
  SCOPED_TRACE(SeedNote());
  std::mt19937_64 random(Seed());
  std::uniform_int_distribution<std::int32_t> anyBytes(std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max());
  std::uniform_int_distribution<std::int32_t> anyLines(1, 10000);
  const int pairs = FullSweep ? 5'000'000 : 500'000;
  for (int i = 0; i < pairs; ++i) {
    const std::int32_t bytes = anyBytes(random), lines = anyLines(random);
    TCalcRarPar calc;
    calc.SetyEncLines(lines);
    std::int32_t rar = 0, blocksize = 0, blocks = 0;
    calc.SetRarFilesize(bytes);
    calc.Calculate(rar, blocksize, blocks);
    const std::int64_t expected = ReferenceBlocks(bytes, std::int64_t{lines} * 128);
    if (blocks != expected) {
      ADD_FAILURE() << bytes << " bytes with " << lines << " lines: " << blocks
                    << " blocks, expected " << expected;
      return;
    }
    ASSERT_EQ(blocksize, lines * 128);
  }
}

} // namespace
