// The posting tools' rules: a post's volumes and source blocks, the smallest line count within
// par2's limit, the switches and the windows' hint.
#include "CalcRarParUnit.h"
#include "PostPlan.h"
#include "RowName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <tuple>

using namespace korvanta;
using testing::HasSubstr;

namespace {

constexpr std::int64_t MB = 1048576;
constexpr std::int64_t GB = 1073741824;

struct PostCase {
  const char* name;
  std::int64_t post;
  std::int32_t rarVolumeSize, blocksize;
  std::int64_t volumes, lastVolumeSize, sourceBlocks;
};

void PrintTo(const PostCase& c, std::ostream* os) { *os << c.name; }

const PostCase PostCases[] = {
    {"ExactlyFourVolumes", 4 * MB, 1048576, 128, 4, 1048576, 32768},
    {"OneByteMoreStartsAVolumeOfOneBlock", 4 * MB + 1, 1048576, 128, 5, 1, 32769},
    {"OneByteLessStillFillsTheLastBlock", 4 * MB - 1, 1048576, 128, 4, 1048575, 32768},
    {"SmallerThanOneVolume", 1, 15744000, 384000, 1, 1, 1},
    {"FourGBIn50MBVolumes", 4 * GB, 52608000, 384000, 82, 33719296, 11185},
    // 64-bit counts throughout: no intermediate overflows even for the largest post.
    {"LargestPost", std::numeric_limits<std::int64_t>::max(), 2146560000, 1280000, 4296815387,
     1882615807, 7205759403793},
};

class PostPlanSplits : public testing::TestWithParam<PostCase> {};

TEST_P(PostPlanSplits, IntoFullVolumesAndARoundedUpLastOne) {
  const PostCase& c = GetParam();
  const TPostPlan plan = PlanPost(c.post, c.rarVolumeSize, c.blocksize);
  EXPECT_EQ(plan.volumes, c.volumes);
  EXPECT_EQ(plan.lastVolumeSize, c.lastVolumeSize);
  EXPECT_EQ(plan.sourceBlocks, c.sourceBlocks);
}

INSTANTIATE_TEST_SUITE_P(PostPlan, PostPlanSplits, testing::ValuesIn(PostCases), RowName());

TEST(PostPlan, RefusesWhatCannotBeSplit) {
  EXPECT_THROW(PlanPost(0, 1048576, 128), EInvalidPost);
  EXPECT_THROW(PlanPost(-1, 1048576, 128), EInvalidPost);
  EXPECT_THROW(PlanPost(MB, 0, 384000), EInvalidPost);         // a volume of 0 blocks
  EXPECT_THROW(PlanPost(MB, -15744000, 384000), EInvalidPost); // a negative volume
  EXPECT_THROW(PlanPost(MB, 1000, 128), EInvalidPost);         // not whole blocks
  EXPECT_THROW(PlanPost(MB, 1048576, 0), EInvalidPost);
  EXPECT_THROW(SmallestLinesForPost(15728640, 0), EInvalidPost);
}

struct VolumeLinesCase {
  const char* name;
  std::int32_t bytes;
  std::optional<std::int32_t> lines;
};

void PrintTo(const VolumeLinesCase& c, std::ostream* os) { *os << c.name; }

const VolumeLinesCase VolumeLinesCases[] = {
    {"SevenMBNeedsTwoLines", 7 * 1048576, 2},
    {"FourMBFitsAtOneLine", 4 * 1048576, 1},
    {"HalfABlockOverRoundsToTheEvenLimit", 4194368, 1}, // 32768.5 blocks of 128 bytes
    {"OneByteMoreNeedsTwoLines", 4194369, 2},
    {"Largest32BitVolume", std::numeric_limits<std::int32_t>::max(), 512},
    {"ThousandMB", 1000 * 1048576, 250},
    {"Zero", 0, 1},
    {"NegativeAsTheWindowMayHoldIt", -15728640, 1},
};

class SmallestLinesForAVolume : public testing::TestWithParam<VolumeLinesCase> {};

TEST_P(SmallestLinesForAVolume, Is) {
  EXPECT_EQ(SmallestLinesForVolume(GetParam().bytes), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(PostPlan, SmallestLinesForAVolume, testing::ValuesIn(VolumeLinesCases),
                         RowName());

struct PostLinesCase {
  const char* name;
  std::int32_t bytes;
  std::int64_t post;
  std::optional<std::int32_t> lines;
};

void PrintTo(const PostLinesCase& c, std::ostream* os) { *os << c.name; }

const PostLinesCase PostLinesCases[] = {
    {"FourMBPostFitsAtOneLine", 1048576, 4 * MB, 1},
    {"OneByteMoreNeedsTwoLines", 1048576, 4 * MB + 1, 2},
    {"PostSmallerThanTheVolume", 7 * 1048576, MB, 1},
    {"FourGB", 50 * 1048576, 4 * GB, 1024},
    {"TooLargeForAnyLineCount", 700 * 1048576, 100 * GB, std::nullopt},
    // 1280000 x 32768 bytes fit in blocks of 10000 lines, if the volume holds such a block.
    {"LargestThatFits", 1280000, 1280000LL * 32768, 10000},
    {"VolumeTooSmallForTheNeededBlock", 639999, 1280000LL * 32768, std::nullopt},
    {"VolumeOfNoBlockEvenAtOneLine", 64, MB, std::nullopt},
};

class SmallestLinesForAPost : public testing::TestWithParam<PostLinesCase> {};

TEST_P(SmallestLinesForAPost, Is) {
  EXPECT_EQ(SmallestLinesForPost(GetParam().bytes, GetParam().post), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(PostPlan, SmallestLinesForAPost, testing::ValuesIn(PostLinesCases),
                         RowName());

// The calculator's answer, as the window and korvanta-calc get it.
struct Volume {
  std::int32_t size = 0, blocksize = 0, blocks = 0;
};
Volume Calculate(std::int32_t bytes, std::int32_t lines) {
  TCalcRarPar calc;
  calc.SetRarFilesize(bytes);
  calc.SetyEncLines(lines);
  Volume v;
  calc.Calculate(v.size, v.blocksize, v.blocks);
  return v;
}

// The smallest line count found by trying every one in turn, for random sizes: the searches
// must agree with it, including where a volume holds no block at some line counts.
TEST(PostPlan, SmallestLinesAgreeWithTryingEveryLineCount) {
  std::mt19937_64 random(20261216);
  std::uniform_int_distribution<std::int32_t> volumeBytes(1,
                                                          std::numeric_limits<std::int32_t>::max());
  std::uniform_int_distribution<std::int32_t> smallVolumeBytes(1, 20 * 1048576);
  std::uniform_int_distribution<std::int64_t> postBytes(1, 64 * GB);
  for (int i = 0; i < 60; ++i) {
    const std::int32_t bytes = i % 2 == 0 ? volumeBytes(random) : smallVolumeBytes(random);
    const std::int64_t post = postBytes(random);
    std::optional<std::int32_t> volumeLines, postLines;
    for (std::int32_t lines = MinYEncLines; lines <= MaxYEncLines; ++lines) {
      const Volume v = Calculate(bytes, lines);
      if (!volumeLines && v.blocks <= Par2SourceBlockLimit)
        volumeLines = lines;
      if (!postLines && v.blocks > 0 &&
          PlanPost(post, v.size, v.blocksize).sourceBlocks <= Par2SourceBlockLimit)
        postLines = lines;
    }
    EXPECT_EQ(SmallestLinesForVolume(bytes), volumeLines) << bytes;
    EXPECT_EQ(SmallestLinesForPost(bytes, post), postLines) << bytes << " " << post;
  }
}

TEST(PostPlan, SwitchesCarryTheBytes) {
  EXPECT_EQ(RarVolumeSwitch(15744000), "-v15744000b");
  EXPECT_EQ(Par2BlockSizeSwitch(384000), "-s384000");
  EXPECT_EQ(RarVolumeSwitch(2146560000), "-v2146560000b");
  EXPECT_EQ(Par2BlockSizeSwitch(128), "-s128");
}

TEST(PostPlan, HintOnlyBeyondTheLimit) {
  EXPECT_EQ(Par2LimitHint(32768, 4194304), "");
  EXPECT_EQ(Par2LimitHint(41, 15728640), "");
  EXPECT_EQ(Par2LimitHint(-57344, -7340032), "");
  EXPECT_EQ(Par2LimitHint(57344, 7340032),
            "Meer dan 32768 PAR2-blokken per volume: par2 weigert zo'n volume.\n"
            "Vanaf 2 regels per artikel past het.");
  EXPECT_THAT(Par2LimitHint(32769, 4194369), HasSubstr("Vanaf 2 regels"));
}

} // namespace
