// The whole upload of a post: par2's recovery block count, its recovery files and their sizes,
// the articles and the bytes. Every expected file size here is what Debian's par2 0.8.1 wrote
// for the same files and switches (tests/cli/RecoveryPar2Test.cpp runs such a table against it).
#include "RecoveryPlan.h"
#include "Texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using namespace korvanta;

namespace {

using TAmount = TRecoveryRequest::TAmount;
using Files = std::vector<std::pair<std::string, std::int64_t>>; // name, size

// Leaves the layout and the file count at the request's own defaults, for which the switches hold
// only -r and the number.
TRecoveryRequest Percent(std::int64_t percent) { return {TAmount::Percent, percent}; }
// With files at 0 the plan picks the number of recovery files itself; any other value asks for
// that many. The amount is an exact block count, so no rounding is involved.
TRecoveryRequest Blocks(std::int64_t blocks, TRecoveryLayout layout = TRecoveryLayout::Exponential,
                        std::int64_t files = 0) {
  return {TAmount::Blocks, blocks, layout, files};
}

// One post and request with the complete set of files expected for it. The two block counts are
// totals over the whole post, the sizes are bytes, and recoveryFiles stands in the order of the
// blocks, since the test compares it as a sequence.
struct PlanCase {
  const char* name;
  // In order: the post's bytes, the volume size, the PAR2 block size, the article size and the
  // name. Block and article size are separate because a block may span several articles.
  TPost post;
  TRecoveryRequest request;
  std::int64_t sourceBlocks, recoveryBlocks;
  std::int64_t indexSize;
  Files recoveryFiles;
};

// Makes googletest print a failing row by its name instead of dumping the bytes of the struct.
void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

// 5 volumes of 80 blocks of 256 bytes (2 lines per article).
const TPost FiveVolumes{102400, 20480, 256, 256, "post"};
// 2 volumes of 8 blocks of 128 bytes and a last one of 952 bytes, 8 blocks rounded up.
const TPost ShortLastVolume{3000, 1024, 128, 128, "post"};

// Built when the suite is, not as a static array: mingw's GCC warns falsely on strings there.
std::vector<PlanCase> PlanCases() {
  // In each file name the first number is the file's first recovery block and the second its block
  // count, both padded to one width within the set. So 40 blocks give files of 1, 2, 4, 8 and 16,
  // together 31, and the sixth, vol31+09, takes the 9 that remain.
  return {
      {"TenPercentInDoublingFiles",
       FiveVolumes,
       Percent(10),
       400,
       40,
       9340,
       {{"post.vol00+01.par2", 9664},
        {"post.vol01+02.par2", 19224},
        {"post.vol03+04.par2", 29108},
        {"post.vol07+08.par2", 39640},
        {"post.vol15+16.par2", 51468},
        {"post.vol31+09.par2", 39964}}},
      // 1 % of 24 blocks rounds to 0, which par2 raises to 1 block.
      {"OnePercentThatRoundsToNoBlockMakesOne",
       ShortLastVolume,
       Percent(1),
       24,
       1,
       1356,
       {{"post.vol0+1.par2", 1552}}},
      {"NoRecoveryLeavesTheIndexOnly", ShortLastVolume, Percent(0), 24, 0, 1356, {}},
      {"NoRecoveryBlocksLeaveTheIndexOnly", ShortLastVolume, Blocks(0), 24, 0, 1356, {}},
      {"UniformInThreeFiles",
       FiveVolumes,
       Blocks(40, TRecoveryLayout::Uniform, 3),
       400,
       40,
       9340,
       {{"post.vol00+14.par2", 41584},
        {"post.vol14+13.par2", 41260},
        {"post.vol27+13.par2", 41260}}},
      // Too few files to double from 1: they double from the smallest power of 2 that holds all.
      {"ThreeDoublingFilesFromEightBlocks",
       FiveVolumes,
       Blocks(40, TRecoveryLayout::Exponential, 3),
       400,
       40,
       9340,
       {{"post.vol00+08.par2", 39640},
        {"post.vol08+16.par2", 51468},
        {"post.vol24+16.par2", 51468}}},
      // One file more than the doubling needs: par2 writes it without recovery blocks.
      {"OneDoublingFileLeftEmpty",
       FiveVolumes,
       Blocks(5, TRecoveryLayout::Exponential, 4),
       400,
       5,
       9340,
       {{"post.vol0+1.par2", 9664},
        {"post.vol1+2.par2", 19224},
        {"post.vol3+2.par2", 19224},
        {"post.vol5+0.par2", 9340}}},
      // a.part01.rar to a.part10.rar: 12 characters each.
      {"TenVolumesWithTwoDigitNumbers",
       {10240, 1024, 128, 128, "a"},
       Percent(100),
       80,
       80,
       4060,
       {{"a.vol00+01.par2", 4256},
        {"a.vol01+02.par2", 8408},
        {"a.vol03+04.par2", 12756},
        {"a.vol07+08.par2", 17496},
        {"a.vol15+16.par2", 23020},
        {"a.vol31+32.par2", 30112},
        {"a.vol63+17.par2", 23216}}},
      // A.Longer.Name-2026.part1.rar: 28 characters.
      {"OneVolumeOfALongerName",
       {1000, 1024, 128, 128, "A.Longer.Name-2026"},
       Percent(50),
       8,
       4,
       584,
       {{"A.Longer.Name-2026.vol0+1.par2", 780},
        {"A.Longer.Name-2026.vol1+2.par2", 1456},
        {"A.Longer.Name-2026.vol3+1.par2", 780}}},
      {"AtTheRecoveryBlockLimit",
       {1024, 1024, 128, 128, "post"},
       Blocks(32768),
       8,
       32768,
       572,
       {{"post.vol00000+00001.par2", 768},
        {"post.vol00001+00002.par2", 1432},
        {"post.vol00003+00004.par2", 2292},
        {"post.vol00007+00008.par2", 3544},
        {"post.vol00015+00016.par2", 5580},
        {"post.vol00031+00032.par2", 9184},
        {"post.vol00063+00064.par2", 15924},
        {"post.vol00127+00128.par2", 28936},
        {"post.vol00255+00256.par2", 54492},
        {"post.vol00511+00512.par2", 105136},
        {"post.vol01023+01024.par2", 205956},
        {"post.vol02047+02048.par2", 407128},
        {"post.vol04095+04096.par2", 809004},
        {"post.vol08191+08192.par2", 1612288},
        {"post.vol16383+16384.par2", 3218388},
        {"post.vol32767+00001.par2", 768}}},
  };
}

class RecoveryPlanFiles : public testing::TestWithParam<PlanCase> {};

// Checks the split and the totals first, then collects the names and sizes from the plan to
// compare the whole list at once, so that a missing, extra or misplaced file fails too.
TEST_P(RecoveryPlanFiles, AreThoseThatPar2Writes) {
  const PlanCase& c = GetParam();
  const TRecoveryPlan plan = PlanRecovery(c.post, c.request);
  EXPECT_EQ(plan.post.sourceBlocks, c.sourceBlocks);
  EXPECT_EQ(plan.recoveryBlocks, c.recoveryBlocks);
  EXPECT_EQ(plan.index.name, c.post.name + ".par2");
  EXPECT_EQ(plan.index.size, c.indexSize);
  Files files;
  std::int64_t blocks = 0;
  for (const TPar2File& file : plan.recoveryFiles) {
    files.emplace_back(file.name, file.size);
    // The recovery files must follow each other without gap or overlap: each starts at the sum of
    // the blocks before it. A file without blocks obeys this as well, such as vol5+0 after files
    // of 1, 2 and 2.
    EXPECT_EQ(file.firstBlock, blocks) << file.name;
    blocks += file.blocks;
  }
  EXPECT_EQ(files, c.recoveryFiles);
  EXPECT_EQ(blocks, c.recoveryBlocks);
}

// ValuesIn copies the rows, so the temporary vector may go. The lambda turns a row's name into the
// test's name, which must therefore be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(RecoveryPlan, RecoveryPlanFiles, testing::ValuesIn(PlanCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A whole article per block of a RAR volume; a PAR2 file's last article holds what is left.
TEST(RecoveryPlan, CountsTheArticlesAndBytesOfTheWholeUpload) {
  const struct {
    const char* name;
    std::int64_t articleSize;
    // The PAR2 sums list the index first and then the six recovery files, each rounded up on its
    // own: 9664 bytes in articles of 256 take 38, the last one partly filled.
    std::int64_t rarArticles, par2Articles;
  } cases[] = {
      {"AnArticlePerBlock", 256, 400, 37 + 38 + 76 + 114 + 155 + 202 + 157},
      {"TwoArticlesPerBlock", 128, 800, 73 + 76 + 151 + 228 + 310 + 403 + 313},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, so that the shared post keeps its article size. Only the articles change between the
    // two rows; blocks, file sizes and bytes stay equal.
    TPost post = FiveVolumes;
    post.articleSize = c.articleSize;
    const TRecoveryPlan plan = PlanRecovery(post, Percent(10));
    EXPECT_EQ(plan.rarArticles, c.rarArticles);
    // Division rounded up, for sizes above 0: 9339 / 256 + 1 = 37 and 9339 / 128 + 1 = 73.
    EXPECT_EQ(plan.index.articles, (9340 - 1) / c.articleSize + 1);
    EXPECT_EQ(plan.par2Articles, c.par2Articles);
    EXPECT_EQ(plan.par2Bytes, 9340 + 9664 + 19224 + 29108 + 39640 + 51468 + 39964);
    EXPECT_EQ(plan.uploadBytes, 102400 + plan.par2Bytes);
    EXPECT_EQ(plan.uploadArticles, c.rarArticles + c.par2Articles);
  }
}

// A PAR2 block of two articles that does not divide a volume of 1023 articles: par2 ends each
// volume with a shorter block (512 a volume), and the articles stay those of one line.
TEST(RecoveryPlan, CountsBlocksOfSeveralArticlesThatDoNotDivideAVolume) {
  // 32 full volumes of 130944 bytes leave 109792 for the last, which gives 429 blocks and 858
  // articles. Counting two articles for every block would make 1024 a volume, one too many. Of the
  // 16813 blocks 5 % is 840.65, hence 841.
  const TRecoveryPlan plan = PlanRecovery({4300000, 130944, 256, 128, "post"}, Percent(5));
  EXPECT_EQ(plan.post.volumes, 33);
  EXPECT_EQ(plan.post.sourceBlocks, 32 * 512 + (109792 - 1) / 256 + 1);
  EXPECT_EQ(plan.recoveryBlocks, 841);
  EXPECT_EQ(plan.rarArticles, 32 * 1023 + (109792 - 1) / 128 + 1);
}

// Half up: 1 % of 249 is 2.49 and gives 2, of 250 it is 2.5 and gives 3. The minimum of one block
// holds only for a percentage above 0, as the first row shows.
TEST(RecoveryPlan, RoundsAPercentageHalfUpAndToOneBlockAtLeast) {
  const struct {
    std::int64_t sourceBlocks, percent, recoveryBlocks;
  } cases[] = {
      {24, 0, 0},  {24, 1, 1},        {49, 1, 1},          {150, 1, 2},      {249, 1, 2},
      {250, 1, 3}, {11185, 10, 1119}, {32768, 100, 32768}, {32768, 5, 1638}, {1, 100, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Par2RecoveryBlocks(c.sourceBlocks, c.percent), c.recoveryBlocks)
        << c.sourceBlocks << " blocks at " << c.percent << " %";
}

TEST(RecoveryPlan, SpreadsTheBlocksOverTheFilesAsPar2Does) {
  using L = TRecoveryLayout;
  const struct {
    std::int64_t blocks;
    L layout;
    std::int64_t files;
    std::vector<std::int64_t> spread;
  } cases[] = {
      {1, L::Exponential, 0, {1}},
      {7, L::Exponential, 0, {1, 2, 4}},
      {8, L::Exponential, 0, {1, 2, 4, 1}},
      {100, L::Exponential, 2, {64, 36}},
      {100, L::Exponential, 1, {100}},
      {3, L::Exponential, 3, {1, 2, 0}},
      {8, L::Uniform, 0, {2, 2, 2, 2}},
      {10, L::Uniform, 3, {4, 3, 3}},
      {5, L::Uniform, 5, {1, 1, 1, 1, 1}},
      {0, L::Uniform, 0, {}},
      // As many doubling files as the count has binary digits, and one more, empty.
      {100, L::Exponential, 7, {1, 2, 4, 8, 16, 32, 37}},
      {100, L::Exponential, 8, {1, 2, 4, 8, 16, 32, 37, 0}},
      {32768, L::Uniform, 32768, std::vector<std::int64_t>(32768, 1)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Par2RecoveryFileBlocks(c.blocks, c.layout, c.files), c.spread)
        << c.blocks << " blocks in " << c.files << " files";
}

TEST(RecoveryPlan, RefusesWhatPar2RefusesOrFailsOn) {
  const TPost beyondTheSourceLimit{4194305, 1048576, 128, 128, "post"}; // 32769 blocks
  const struct {
    const char* name;
    TPost post;
    TRecoveryRequest request;
  } cases[] = {
      {"PercentAbove100", FiveVolumes, Percent(101)},
      {"NegativePercent", FiveVolumes, Percent(-1)},
      {"BlocksBeyondTheLimit", FiveVolumes, Blocks(32769)},
      {"NegativeBlocks", FiveVolumes, Blocks(-1)},
      {"FilesWithoutBlocks", FiveVolumes, Blocks(0, TRecoveryLayout::Uniform, 1)},
      {"MoreFilesThanBlocks", FiveVolumes, Blocks(2, TRecoveryLayout::Uniform, 3)},
      {"TwoEmptyDoublingFiles", FiveVolumes, Blocks(5, TRecoveryLayout::Exponential, 5)},
      // 2^files does not fit in 64 bits from 64 files on.
      {"SixtyThreeDoublingFiles", FiveVolumes, Blocks(100, TRecoveryLayout::Exponential, 63)},
      {"SixtyFourDoublingFiles", FiveVolumes, Blocks(100, TRecoveryLayout::Exponential, 64)},
      {"SixtyFiveDoublingFiles", FiveVolumes, Blocks(100, TRecoveryLayout::Exponential, 65)},
      {"128DoublingFiles", FiveVolumes, Blocks(200, TRecoveryLayout::Exponential, 128)},
      {"4096DoublingFiles", FiveVolumes, Blocks(32768, TRecoveryLayout::Exponential, 4096)},
      {"NegativeFiles", FiveVolumes, Blocks(5, TRecoveryLayout::Uniform, -1)},
      {"NoName", {102400, 20480, 256, 256, ""}, Percent(10)},
      {"NameWithAFolder", {102400, 20480, 256, 256, "dir/post"}, Percent(10)},
      {"NameWithAWindowsFolder", {102400, 20480, 256, 256, "dir\\post"}, Percent(10)},
      {"NoArticleSize", {102400, 20480, 256, 0, "post"}, Percent(10)},
      {"BeyondTheSourceBlockLimit", beyondTheSourceLimit, Percent(10)},
  };
  for (const auto& c : cases)
    EXPECT_THROW(PlanRecovery(c.post, c.request), EInvalidRecovery) << c.name;
  EXPECT_THROW(PlanRecovery({0, 20480, 256, 256, "post"}, Percent(10)), EInvalidPost);
}

// A post of more volumes than par2 takes blocks is refused by its count, without a name made for
// every volume: 3 EiB in 15744000-byte volumes are 204600263323 of them.
TEST(RecoveryPlan, RefusesAPostOfBillionsOfVolumesByItsCount) {
  try {
    PlanRecovery({3000001000LL << 30, 15744000, 384000, 384000, "post"}, Percent(10));
    FAIL() << "planned";
  } catch (const EInvalidRecovery& error) {
    EXPECT_EQ(error.Message(), "par2 maakt geen herstelset van meer dan 32768 PAR2 blocks; de post "
                               "heeft er 8388610796203");
  }
}

// A refusal is in the texts' language, as every message around it is.
TEST(RecoveryPlan, RefusesInTheTextsLanguage) {
  const auto refusal = [] {
    try {
      PlanRecovery(FiveVolumes, Blocks(100, TRecoveryLayout::Exponential, 64));
    } catch (const EInvalidRecovery& error) {
      return error.Message();
    }
    return std::string("no refusal");
  };
  EXPECT_EQ(refusal(),
            "par2 faalt op 64 herstelbestanden van 100 PAR2 blocks voor herstel in "
            "verdubbelende groottes: neem er hoogstens 8, of gelijke groottes (--uniform)");
  SetTextLanguage(Language("en"));
  EXPECT_EQ(refusal(), "par2 fails on 64 recovery files of 100 recovery blocks in doubling sizes: "
                       "use at most 8, or uniform sizes (--uniform)");
  SetTextLanguage(Dutch);
}

// The number is padded to the digits of the volume count, so the first name changes with the
// total: part1 of 1, part01 of 10, part001 of 100. PAR2 files store these names, so their length
// counts in the expected sizes.
TEST(RecoveryPlan, NamesTheVolumesAsRarDoes) {
  EXPECT_EQ(RarVolumeNames("post", 1), std::vector<std::string>{"post.part1.rar"});
  const std::vector<std::string> ten = RarVolumeNames("x", 10);
  EXPECT_EQ(ten.front(), "x.part01.rar");
  EXPECT_EQ(ten.back(), "x.part10.rar");
  EXPECT_EQ(RarVolumeNames("x", 100).front(), "x.part001.rar");
}

// The file count appears as -n only when one is asked for, and -u only for the uniform layout;
// doubling needs no switch. The strings are compared whole, so the order of the switches is fixed
// too.
TEST(RecoveryPlan, GivesPar2TheSwitchesForExactlyThatSet) {
  EXPECT_EQ(Par2RecoverySwitches(Percent(10)), "-r10");
  EXPECT_EQ(Par2RecoverySwitches(Percent(0)), "-c0"); // par2 refuses -r0
  EXPECT_EQ(Par2RecoverySwitches(Blocks(120)), "-c120");
  EXPECT_EQ(Par2RecoverySwitches(Blocks(40, TRecoveryLayout::Uniform, 3)), "-c40 -u -n3");
  EXPECT_EQ(Par2RecoverySwitches({TAmount::Percent, 5, TRecoveryLayout::Exponential, 4}),
            "-r5 -n4");
}

} // namespace
