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
    // At 512 lines the largest volume rounds up to 2^31 bytes, which wraps: the next one is it.
    {"Largest32BitVolumeSkipsTheLinesWhereItWraps", std::numeric_limits<std::int32_t>::max(), 513},
    {"ThousandMB", 1000 * 1048576, 250},
    // A volume that holds no block at one line holds none at more: no line count fits.
    {"Zero", 0, std::nullopt},
    {"NegativeAsTheWindowMayHoldIt", -15728640, std::nullopt},
    {"HalfABlockRoundsToNoBlock", 64, std::nullopt},
    {"MoreThanHalfABlockIsOne", 65, 1},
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
    // Volumes near 2 GiB, whose sizes wrap at some line counts: found, not raised.
    {"VolumeNearTwoGiBInKB", 2097151 * 1024, 1000000000, 240},
    {"LargestVolume", std::numeric_limits<std::int32_t>::max(), 1000000000, 240},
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
  bool Wraps() const { return static_cast<std::int64_t>(blocks) * blocksize != size; }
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
// must agree with it, including where a volume holds no block at some line counts and where
// its size wraps in 32 bits at some (every third size lies within 1 MiB of 2 GiB).
TEST(PostPlan, SmallestLinesAgreeWithTryingEveryLineCount) {
  std::mt19937_64 random(20261216);
  std::uniform_int_distribution<std::int32_t> volumeBytes(1,
                                                          std::numeric_limits<std::int32_t>::max());
  std::uniform_int_distribution<std::int32_t> smallVolumeBytes(1, 20 * 1048576);
  std::uniform_int_distribution<std::int32_t> nearTwoGiB(
      std::numeric_limits<std::int32_t>::max() - 1048576, std::numeric_limits<std::int32_t>::max());
  std::uniform_int_distribution<std::int64_t> postBytes(1, 64 * GB);
  for (int i = 0; i < 90; ++i) {
    const std::int32_t bytes = i % 3 == 0   ? volumeBytes(random)
                               : i % 3 == 1 ? smallVolumeBytes(random)
                                            : nearTwoGiB(random);
    const std::int64_t post = postBytes(random);
    std::optional<std::int32_t> volumeLines, postLines;
    for (std::int32_t lines = MinYEncLines; lines <= MaxYEncLines; ++lines) {
      const Volume v = Calculate(bytes, lines);
      EXPECT_EQ(VolumeSizeWraps(bytes, lines), v.Wraps());
      if (v.Wraps())
        continue;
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

struct ArticlesCase {
  const char* name;
  std::int64_t post;
  std::int32_t rarVolumeSize, blocksize;
  std::int64_t articlesPerBlock, sourceBlocks;
};

void PrintTo(const ArticlesCase& c, std::ostream* os) { *os << c.name; }

const ArticlesCase ArticlesCases[] = {
    // 20 GiB in volumes of 273 blocks of 384000 bytes: 55925 blocks of one article.
    {"OneArticle", 20 * GB, 104832000, 384000, 1, 55925},
    {"TwoArticles", 20 * GB, 104832000, 384000, 2, 204 * 137 + 117}, // the last of 233 articles
    // 273 = 3 x 91: blocks of 91 articles fill each volume; 92 leave a part block in each.
    {"ThreeBlocksPerVolume", 20 * GB, 104832000, 384000, 91, 615},
    {"PartBlocksPerVolume", 20 * GB, 104832000, 384000, 92, 615},
    {"AWholeVolumePerBlock", 20 * GB, 104832000, 384000, 273, 205},
    // The last volume's articles are rounded up on their own: 5 volumes of 8192, the last of 1.
    {"LastVolumeOfOneArticle", 4 * MB + 1, 1048576, 128, 3, 4 * 2731 + 1},
};

class ArticlesPerBlock : public testing::TestWithParam<ArticlesCase> {};

TEST_P(ArticlesPerBlock, CountsEachVolumeInWholeBlocksOfArticles) {
  const ArticlesCase& c = GetParam();
  const TPostPlan plan = PlanPost(c.post, c.rarVolumeSize, c.blocksize);
  EXPECT_EQ(SourceBlocksOfArticles(plan, c.rarVolumeSize / c.blocksize, c.articlesPerBlock),
            c.sourceBlocks);
}

INSTANTIATE_TEST_SUITE_P(PostPlan, ArticlesPerBlock, testing::ValuesIn(ArticlesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The advice: more lines while within the servers' 5000 lines of 128 encoded characters (4915
// lines of 128 source bytes for every article, YEncBodyBound), else whole articles per PAR2 block
// at the lines given, else none.
struct AdviceCase {
  const char* name;
  std::int32_t bytes, lines;
  std::int64_t post; // 0: one volume
  TPar2Advice::TKind kind;
  std::int64_t linesOrArticles, sourceBlocks;
};

void PrintTo(const AdviceCase& c, std::ostream* os) { *os << c.name; }

using enum TPar2Advice::TKind;
const AdviceCase AdviceCases[] = {
    {"VolumeWithin", 15 * 1048576, 3000, 0, WithinLimit, 0, 0},
    {"VolumeNeedsTwoLines", 7 * 1048576, 1, 0, MoreLines, 2, 28672},
    {"VolumeSkipsWrappingLines", std::numeric_limits<std::int32_t>::max(), 100, 0, MoreLines, 513,
     32704},
    {"PostWithin", 100 * 1048576, 3000, 10 * GB, WithinLimit, 0, 0},
    {"PostAtFewerLinesThanTheServersTake", 100 * 1048576, 3000, 20000000000, MoreLines, 4769,
     32764},
    {"PostBeyondTheServersLines", 100 * 1048576, 3000, 20 * GB, ArticlesPerBlock, 2, 28065},
    // It would fit from 4935 lines, within 5000 but beyond the 4915 whose articles servers take.
    {"PostBeyondTheServersRealLines", 100 * 1048576, 3000, 20700000000, ArticlesPerBlock, 2, 27052},
    // From 4920 lines, where the average article has 5000 lines with its =y lines and a third
    // of them more; from 4912, within the bound, a smaller post fits.
    {"PostFittingOnlyAtTheAverageArticle", 100 * 1048576, 3000, 20635742187, ArticlesPerBlock, 2,
     26968},
    {"PostFittingWithinTheBound", 100 * 1048576, 3000, 20600000000, MoreLines, 4912, 32765},
    // At 6000 lines given, already beyond the servers: articles per block too (137 per volume).
    {"PostAtLinesBeyondTheServers", 100 * 1048576, 6000, 100 * GB, ArticlesPerBlock, 5, 28575},
    {"PostOfTooManyVolumes", 1048576, 3000, 100000000000, None, 0, 0},
};

class Par2Advice : public testing::TestWithParam<AdviceCase> {};

TEST_P(Par2Advice, Is) {
  const AdviceCase& c = GetParam();
  const Volume v = Calculate(c.bytes, c.lines);
  const TPar2Advice advice =
      c.post == 0 ? AdviseVolume(c.bytes, v.blocks) : AdvisePost(c.bytes, c.lines, c.post);
  EXPECT_EQ(advice.kind, c.kind);
  EXPECT_EQ(c.kind == MoreLines ? advice.lines : advice.articlesPerBlock, c.linesOrArticles);
  EXPECT_EQ(advice.sourceBlocks, c.sourceBlocks);
  if (c.kind == MoreLines || c.kind == ArticlesPerBlock) {
    EXPECT_LE(advice.sourceBlocks, Par2SourceBlockLimit);
  }
}

INSTANTIATE_TEST_SUITE_P(PostPlan, Par2Advice, testing::ValuesIn(AdviceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The fewest articles per block, checked against trying every count for random posts.
TEST(PostPlan, ArticlesPerBlockAgreesWithTryingEveryCount) {
  std::mt19937_64 random(20261217);
  std::uniform_int_distribution<std::int32_t> volumeBytes(1048576, 2047 * 1048576);
  std::uniform_int_distribution<std::int32_t> lineCounts(MinYEncLines, MaxYEncLines);
  std::uniform_int_distribution<std::int64_t> postBytes(1, 4096 * GB);
  for (int i = 0; i < 40; ++i) {
    const Volume v = Calculate(volumeBytes(random), lineCounts(random));
    if (v.blocks <= 0 || v.Wraps())
      continue;
    const TPostPlan plan = PlanPost(postBytes(random), v.size, v.blocksize);
    std::optional<std::int64_t> expected;
    for (std::int64_t k = 1; k <= v.blocks && !expected; ++k)
      if (SourceBlocksOfArticles(plan, v.blocks, k) <= Par2SourceBlockLimit)
        expected = k;
    EXPECT_EQ(ArticlesPerBlockForPost(plan, v.blocks), expected) << v.size << " " << v.blocksize;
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
            "Meer dan 32.768 PAR2 blocks per RAR bestand: par2 weigert zo'n bestand.\n"
            "Vanaf 2 yEnc lines per artikel past het.");
  EXPECT_THAT(Par2LimitHint(32769, 4194369), HasSubstr("Vanaf 2 yEnc lines"));
  // The largest volume: not from 512 lines, at which its size wraps.
  EXPECT_THAT(Par2LimitHint(167772, std::numeric_limits<std::int32_t>::max()),
              HasSubstr("Vanaf 513 yEnc lines"));
}

// A RAR file holds a block from more than half of one on, in whole units of the window's unit.
TEST(PostPlan, HintOnNoBlockNamesTheSmallestSizeWithOne) {
  const struct {
    std::int32_t lines;
    TFilesizeType unit;
    std::int32_t smallest;
  } cases[] = {
      {3000, TFilesizeType::fstBytes, 192001},
      {3000, TFilesizeType::fstKB, 188},
      {3000, TFilesizeType::fstMB, 1},
      {1, TFilesizeType::fstBytes, 65},
      {1, TFilesizeType::fstKB, 1},
      {10000, TFilesizeType::fstKB, 626},
      {10000, TFilesizeType::fstMB, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lines) + " lines in " + FilesizeTypeName(c.unit));
    EXPECT_EQ(SmallestSizeHoldingABlock(c.lines, c.unit), c.smallest);
    TCalcRarPar calc;
    calc.SetyEncLines(c.lines);
    calc.SetFilesizeType(c.unit);
    std::int32_t rar = 0, par = 0, blocks = 0;
    calc.SetRarFilesize(c.smallest);
    calc.Calculate(rar, par, blocks);
    EXPECT_GE(blocks, 1);
    calc.SetRarFilesize(c.smallest - 1);
    calc.Calculate(rar, par, blocks);
    EXPECT_EQ(blocks, 0);
  }
  EXPECT_EQ(BlockCountHint(0, 51200, 3000, TFilesizeType::fstKB),
            "Een RAR bestand van 0 PAR2 blocks beschermt niets.\nBij 3.000 yEnc lines per artikel "
            "houdt een RAR bestand een block vanaf een gewenste grootte van 188 KB.");
  EXPECT_EQ(BlockCountHint(57344, 7340032, 1, TFilesizeType::fstMB), Par2LimitHint(57344, 7340032));
  EXPECT_EQ(BlockCountHint(41, 15728640, 3000, TFilesizeType::fstMB), "");
}

TEST(PostPlan, AdviceInWords) {
  TPar2Advice articles;
  articles.kind = TPar2Advice::TKind::ArticlesPerBlock;
  articles.articlesPerBlock = 3;
  EXPECT_EQ(Par2AdviceText(articles),
            "Servers nemen hoogstens 5000 yEnc lines per artikel aan; met PAR2 blocks van 3 hele "
            "artikelen (par2 -s = 3 x de PAR2 block size) past het, maar een verloren artikel kost "
            "dan een block van 3 artikelen.");
  TPar2Advice none;
  none.kind = TPar2Advice::TKind::None;
  EXPECT_THAT(Par2AdviceText(none), HasSubstr("tot de 5000 die servers aannemen"));
  EXPECT_EQ(Par2AdviceText(TPar2Advice{}), "");
}

} // namespace

// The smallest desired size at which the post's RAR files are no more than par2's limit, found by
// trying every size in turn in KB and MB; none when even the biggest RAR file that does not wrap
// makes too many.
TEST(PostPlan, SmallestSizeForAPostAgreesWithTryingEverySize) {
  const auto fits = [](std::int32_t desired, std::int32_t unitBytes, std::int32_t lines,
                       std::int64_t post) {
    const Volume v = Calculate(desired * unitBytes, lines);
    return !v.Wraps() && v.blocks > 0 && PlanPost(post, v.size, v.blocksize).volumes <= 32768;
  };
  struct {
    std::int32_t lines;
    TFilesizeType unit;
    std::int32_t unitBytes;
    std::int64_t post;
    std::optional<std::int32_t> size; // in MB, as the sweep must find it
  } const cases[] = {
      {3000, TFilesizeType::fstMB, 1048576, 1024 * GB, 33},
      {3000, TFilesizeType::fstMB, 1048576, 4 * GB, 1},
      {3000, TFilesizeType::fstMB, 1048576, 100 * 1024 * GB, std::nullopt},
      {3000, TFilesizeType::fstKB, 1024, 1024 * GB, std::nullopt},
      {10000, TFilesizeType::fstMB, 1048576, 60 * 1024 * GB, 1920},
      {10000, TFilesizeType::fstMB, 1048576, 64 * 1024 * GB, std::nullopt},
      {1, TFilesizeType::fstKB, 1024, 8 * GB, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lines) + " lines, " + std::to_string(c.post) + " bytes");
    std::optional<std::int32_t> tried;
    for (std::int32_t desired = 1;
         desired <= std::numeric_limits<std::int32_t>::max() / c.unitBytes; ++desired)
      if (fits(desired, c.unitBytes, c.lines, c.post)) {
        tried = desired;
        break;
      }
    EXPECT_EQ(SmallestSizeForPost(c.lines, c.unit, c.post), tried);
    if (c.unit == TFilesizeType::fstMB) {
      EXPECT_EQ(tried, c.size);
    }
  }
  // In Bytes the search reaches the largest 32-bit size itself: the answer fits, a byte less
  // does not, and where nothing fits the search ends at the top without overflowing.
  const std::optional<std::int32_t> bytes =
      SmallestSizeForPost(3000, TFilesizeType::fstBytes, 1024 * GB);
  ASSERT_TRUE(bytes);
  EXPECT_TRUE(fits(*bytes, 1, 3000, 1024 * GB));
  EXPECT_FALSE(fits(*bytes - 1, 1, 3000, 1024 * GB));
  EXPECT_EQ(SmallestSizeForPost(10000, TFilesizeType::fstBytes, 64 * 1024 * GB), std::nullopt);
  EXPECT_THROW(SmallestSizeForPost(3000, TFilesizeType::fstMB, 0), EInvalidPost);
}
