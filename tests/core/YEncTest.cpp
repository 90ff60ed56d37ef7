// The yEnc count of an article: the line edges and escapes on small fixtures, the fast path
// against the byte-by-byte rule on data of every kind and size, the expected figures for RAR
// volumes, the =y lines summed per file, and the scan of a real file. The count against the
// encoder itself (yencode) is tests/yenc.
#include "YEnc.h"

#include "PostArticles.h"
#include "RowName.h"

#include <gtest/gtest.h>

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace korvanta;

namespace {

using TBytes = std::vector<unsigned char>;

TBytes Repeat(std::size_t count, unsigned char byte) { return TBytes(count, byte); }
TBytes Then(TBytes bytes, const TBytes& more) {
  bytes.insert(bytes.end(), more.begin(), more.end());
  return bytes;
}

TYEncBody Count(const TBytes& bytes) {
  TYEncCounter counter;
  counter.Add(bytes.data(), bytes.size());
  return counter.Finish();
}

// Source bytes by what they encode to (the byte plus 42).
constexpr unsigned char Plain = 0;   // '*'
constexpr unsigned char Nul = 214;   // NUL, escaped anywhere
constexpr unsigned char Space = 246; // ' ', escaped at a line's edges
constexpr unsigned char Tab = 223;   // TAB, the same
constexpr unsigned char Dot = 4;     // '.', escaped first in a line

struct TRuleCase {
  const char* name;
  TBytes bytes;
  TYEncBody body; // lines, characters + 2 per line
};

void PrintTo(const TRuleCase& c, std::ostream* os) { *os << c.name; }

std::vector<TRuleCase> RuleCases() {
  return {
      {"nothingIsNoLine", {}, {0, 0}},
      {"aDotFirstIsEscaped", {Dot}, {1, 2 + 2}},
      {"aDotInsideIsNot", {Plain, Dot}, {1, 2 + 2}},
      {"aSpaceFirstIsEscaped", {Space, Plain}, {1, 3 + 2}},
      {"aTabInsideIsNot", {Plain, Tab, Plain}, {1, 3 + 2}},
      {"theArticlesLastSpaceIsEscaped", {Plain, Space}, {1, 3 + 2}},
      {"theArticlesLastTabIsEscaped", {Plain, Tab}, {1, 3 + 2}},
      {"aCriticalByteAnywhere", {Plain, Nul, 224, 227, 19}, {1, 9 + 2}},
      {"128PlainBytesAreOneLine", Repeat(128, Plain), {1, 128 + 2}},
      {"the129thStartsTheNextLine", Repeat(129, Plain), {2, 129 + 4}},
      // An escape from column 126 ends the line at 128: the next byte opens the next line.
      {"anEscapeAt126EndsTheLineAt128", Then(Repeat(126, Plain), {Nul, Plain}), {2, 129 + 4}},
      // At 127 one more byte ends the line, escaped as a line's last: 129 characters.
      {"aSpaceLastInALineMakes129", Then(Repeat(127, Plain), {Space, Plain}), {2, 130 + 4}},
      {"aDotLastInALineIsNotEscaped", Then(Repeat(127, Plain), {Dot, Plain}), {2, 129 + 4}},
      {"aSpaceOpeningTheSecondLine", Then(Repeat(128, Plain), {Space}), {2, 130 + 4}},
      {"allEscapedLinesHold64Bytes", Repeat(130, Nul), {3, 260 + 6}},
  };
}

class YEncRule : public ::testing::TestWithParam<TRuleCase> {};

TEST_P(YEncRule, CountsTheLinesAndBytesTheEncoderWrites) {
  const TRuleCase& c = GetParam();
  EXPECT_EQ(Count(c.bytes), c.body);
  EXPECT_EQ(YEncBodyByteByByte(c.bytes.data(), c.bytes.size()), c.body);
}

INSTANTIATE_TEST_SUITE_P(Edges, YEncRule, ::testing::ValuesIn(RuleCases()), RowName());

// Data on which a line-at-a-time shortcut would go wrong: escapes clustered at the line's edges,
// runs of critical bytes, every byte value in turn, random bytes.
TBytes Data(const std::string& kind, std::size_t size) {
  std::mt19937 random(static_cast<unsigned>(size) * 7919U + static_cast<unsigned>(kind.size()));
  TBytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    if (kind == "random")
      bytes[i] = static_cast<unsigned char>(random() & 0xff);
    else if (kind == "zeros")
      bytes[i] = 0;
    else if (kind == "everyValue")
      bytes[i] = static_cast<unsigned char>(i & 0xff);
    else if (kind == "criticalRuns")
      bytes[i] = (random() % 3 == 0) ? Nul : Plain;
    else // edges: blanks, dots and critical bytes only
      bytes[i] = std::vector<unsigned char>{Space, Tab, Dot, Nul, 19, Plain}[random() % 6];
  }
  return bytes;
}

class YEncFastPath : public ::testing::TestWithParam<std::string> {};

TEST_P(YEncFastPath, EqualsTheByteByByteRuleInPiecesOfAnySize) {
  for (const std::size_t size : {1U, 127U, 128U, 129U, 255U, 256U, 1000U, 65536U + 17U}) {
    const TBytes bytes = Data(GetParam(), size);
    const TYEncBody expected = YEncBodyByteByByte(bytes.data(), bytes.size());
    EXPECT_EQ(Count(bytes), expected) << size << " bytes at once";
    // In pieces that cut lines anywhere.
    TYEncCounter counter;
    for (std::size_t at = 0, piece = 1; at < size; at += piece, piece = piece * 3 % 301 + 1)
      counter.Add(bytes.data() + at, std::min(piece, size - at));
    EXPECT_EQ(counter.Finish(), expected) << size << " bytes in pieces";
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, YEncFastPath,
                         ::testing::Values("random", "zeros", "everyValue", "criticalRuns",
                                           "edges"));

TEST(YEncExpected, AFullArticleOf3000LinesOfRarData) {
  EXPECT_EQ(ExpectedYEncBody(384000), (TYEncBody{3047, 390060 + 2 * 3047}));
  EXPECT_EQ(ExpectedYEncBody(0), (TYEncBody{0, 0}));
  EXPECT_EQ(ExpectedYEncBody(1).lines, 1);
}

TEST(YEncExpected, IsCloseToTheCountOnRandomBytes) {
  const TBytes bytes = Data("random", 384000);
  const TYEncBody counted = Count(bytes), expected = ExpectedYEncBody(384000);
  EXPECT_NEAR(static_cast<double>(counted.lines), static_cast<double>(expected.lines), 3);
  EXPECT_NEAR(static_cast<double>(counted.bytes), static_cast<double>(expected.bytes), 600);
}

// Random bytes of any amount, fast: xoshiro256**, 8 bytes a step.
class TRandomBytes {
public:
  explicit TRandomBytes(std::uint64_t seed) {
    for (std::uint64_t& word : FState) {
      seed += 0x9e3779b97f4a7c15;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
      z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
      word = z ^ (z >> 31);
    }
  }
  void Fill(TBytes& bytes) {
    for (std::size_t at = 0; at < bytes.size(); at += 8) {
      const std::uint64_t word = Next();
      std::memcpy(bytes.data() + at, &word, std::min<std::size_t>(8, bytes.size() - at));
    }
  }

private:
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t Next() {
    const std::uint64_t result = Rotl(FState[1] * 5, 7) * 9;
    const std::uint64_t t = FState[1] << 17;
    FState[2] ^= FState[0];
    FState[3] ^= FState[1];
    FState[1] ^= FState[2];
    FState[0] ^= FState[3];
    FState[2] ^= t;
    FState[3] = Rotl(FState[3], 45);
    return result;
  }
  std::uint64_t FState[4];
};

// The most lines advised within the servers' 5000 hold for every article of random data, not
// only for the average one: 10,000 articles at that count, each within the bound and none over
// 5000 lines with its three =y lines. The expected count alone lets a third of them pass 5000.
TEST(YEncBound, HoldsForEveryArticleOfRandomDataAtTheMostLinesAdvised) {
  const std::int32_t mostLines = MostLinesWithinServersByDefault();
  const std::int64_t articleSize = std::int64_t{mostLines} * YEncLineSize;
  const TYEncBody bound = YEncBodyBound(articleSize);
  ASSERT_LE(bound.lines + YEncFrameLines, MaxServerArticleLines);
  TRandomBytes random(41);
  TBytes article(static_cast<std::size_t>(articleSize));
  int over = 0, overExpected = 0, outsideBound = 0;
  std::int64_t most = 0;
  const std::int64_t expected = ExpectedYEncBody(articleSize).lines;
  for (int i = 0; i < 10000; ++i) {
    random.Fill(article);
    const TYEncBody body = Count(article);
    most = std::max(most, body.lines);
    over += body.lines + YEncFrameLines > MaxServerArticleLines;
    overExpected += body.lines > expected;
    outsideBound += body.lines > bound.lines || body.bytes > bound.bytes;
  }
  EXPECT_EQ(over, 0) << "at " << mostLines << " lines, the longest article " << most;
  EXPECT_EQ(outsideBound, 0);
  // The bound is no mere bigger number: the expected count is passed often.
  EXPECT_GT(overExpected, 1000);
  std::printf("yEnc bound: %d lines of 128 bytes, %lld data lines at most by the bound, the "
              "longest of 10000 random articles %lld\n",
              mostLines, static_cast<long long>(bound.lines), static_cast<long long>(most));
}

TEST(YEncFrame, NyuusThreeLines) {
  // "=ybegin part=2 total=3 line=128 size=700 name=a.rar\r\n" (53),
  // "=ypart begin=301 end=600\r\n" (26), "=yend size=300 part=2 pcrc32=xxxxxxxx\r\n" (39).
  EXPECT_EQ(YEncFrameBytes("a.rar", 700, 2, 3, 301, 600), 53 + 26 + 39);
  // The last part also carries the file's crc32: " crc32=xxxxxxxx".
  EXPECT_EQ(YEncFrameBytes("a.rar", 700, 3, 3, 601, 700), 53 + 26 + 39 + 15);
}

struct TWireCase {
  const char* name;
  std::int64_t fileSize, articleSize;
};

void PrintTo(const TWireCase& c, std::ostream* os) { *os << c.name; }

class YEncWire : public ::testing::TestWithParam<TWireCase> {};

// The sum without a loop equals the sum over each article, where the numbers change width.
TEST_P(YEncWire, SumsEachArticlesFrameHeadersAndBody) {
  const TWireCase& c = GetParam();
  const TPostedFile file{"post.part01.rar", c.fileSize};
  const auto body = [](std::int64_t bytes) { return ExpectedYEncBody(bytes); };
  std::int64_t expected = 0;
  const std::int64_t parts = (c.fileSize - 1) / c.articleSize + 1;
  for (std::int64_t part = 1; part <= parts; ++part) {
    const std::int64_t begin = (part - 1) * c.articleSize + 1;
    const std::int64_t end = std::min(part * c.articleSize, c.fileSize);
    expected += 700 + YEncFrameBytes(file.name, c.fileSize, part, parts, begin, end) +
                body(end - begin + 1).bytes;
  }
  EXPECT_EQ(WireBytesOfFile(file, c.articleSize, 700, body), expected);
}

INSTANTIATE_TEST_SUITE_P(Files, YEncWire,
                         ::testing::Values(TWireCase{"oneArticle", 5, 384000},
                                           TWireCase{"exactlyOneArticle", 384000, 384000},
                                           TWireCase{"numbersCrossingTenAndHundred", 12345, 97},
                                           TWireCase{"wholeArticles", 1280000, 128},
                                           TWireCase{"aLongerPost", 52608000, 384000}),
                         RowName());

// A file of its own per test: ctest runs them at once.
class YEncScan : public ::testing::Test {
protected:
  std::filesystem::path Path = std::filesystem::path(::testing::TempDir()) /
                               (std::string("korvanta-yenc-scan-") +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void TearDown() override { std::filesystem::remove_all(Path); }

  std::filesystem::path Write(const std::string& name, const TBytes& bytes) {
    std::filesystem::create_directories(Path);
    std::ofstream(Path / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return Path / name;
  }
};

TEST_F(YEncScan, CountsEachArticleOfAFileAsItsBytes) {
  const TBytes bytes = Data("random", 3 * 1048576 + 1000);
  std::ofstream(Path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  constexpr std::int64_t ArticleSize = 384000;
  std::vector<TYEncBody> articles;
  const TYEncBody total = ScanFileYEnc(
      Path, ArticleSize, [&](const TYEncBody& article) { articles.push_back(article); });
  ASSERT_EQ(articles.size(), 9U); // 8 whole articles and 193,728 bytes
  TYEncBody sum;
  for (std::size_t i = 0; i < articles.size(); ++i) {
    const std::size_t from = i * ArticleSize;
    const std::size_t size = std::min<std::size_t>(ArticleSize, bytes.size() - from);
    EXPECT_EQ(articles[i], YEncBodyByteByByte(bytes.data() + from, size)) << "article " << i + 1;
    sum += articles[i];
  }
  EXPECT_EQ(total, sum);
}

TEST_F(YEncScan, AnEmptyFileHasNoArticle) {
  std::ofstream(Path, std::ios::binary).flush();
  int articles = 0;
  EXPECT_EQ(ScanFileYEnc(Path, 384000, [&](const TYEncBody&) { ++articles; }), TYEncBody{});
  EXPECT_EQ(articles, 0);
}

TEST_F(YEncScan, AFileThatIsNotThereIsAnError) {
  EXPECT_THROW(ScanFileYEnc(Path, 384000), EYEncRead);
}

// Files of many sizes at once, in articles of 128 bytes: 4096 of them make one run of a file, so
// that the larger files are cut into runs counted side by side, the small ones are counted side
// by side, and the counts must still come back in order, each as the byte-by-byte rule has it.
TEST_F(YEncScan, CountsManyFilesInOrderAsEachOnItsOwn) {
  constexpr std::int64_t ArticleSize = 128;
  const std::size_t sizes[] = {3 * 524288 + 77, 0, 1, 128, 129, 524288, 5000, 2 * 524288};
  std::vector<std::filesystem::path> paths;
  std::vector<TBytes> contents;
  for (const std::size_t size : sizes) {
    contents.push_back(Data(paths.size() % 2 ? "edges" : "random", size));
    paths.push_back(Write("file" + std::to_string(paths.size()), contents.back()));
  }
  for (int round = 0; round < 3; ++round) { // the threads finish in another order each time
    std::vector<std::pair<std::size_t, TYEncBody>> seen;
    const std::vector<TYEncBody> sums =
        ScanFilesYEnc(paths, ArticleSize, [&](std::size_t file, const TYEncBody& article) {
          seen.emplace_back(file, article);
        });
    std::size_t next = 0;
    for (std::size_t file = 0; file < paths.size(); ++file) {
      const TBytes& bytes = contents[file];
      TYEncBody sum;
      for (std::size_t from = 0; from < bytes.size(); from += ArticleSize, ++next) {
        const std::size_t size = std::min<std::size_t>(ArticleSize, bytes.size() - from);
        ASSERT_LT(next, seen.size());
        ASSERT_EQ(seen[next].first, file);
        ASSERT_EQ(seen[next].second, YEncBodyByteByByte(bytes.data() + from, size))
            << "file " << file << ", article at " << from;
        sum += seen[next].second;
      }
      EXPECT_EQ(sums[file], sum) << "file " << file;
    }
    EXPECT_EQ(next, seen.size());
  }
}

// A file that cannot be read fails in its place: what comes before it has been handed on, and
// the error says which file it was.
TEST_F(YEncScan, AFileThatCannotBeReadFailsInItsPlace) {
  const TBytes bytes = Data("random", 524288 * 2);
  std::vector<std::filesystem::path> paths{Write("a", bytes), Write("b", bytes), Path / "gone",
                                           Write("c", bytes)};
  std::vector<std::size_t> files;
  std::size_t failed = 99;
  EXPECT_THROW(
      ScanFilesYEnc(
          paths, 128, [&](std::size_t file, const TYEncBody&) { files.push_back(file); }, &failed),
      EYEncRead);
  EXPECT_EQ(failed, 2U);
  EXPECT_EQ(std::count(files.begin(), files.end(), 0U), 8192);
  EXPECT_EQ(std::count(files.begin(), files.end(), 1U), 8192);
  EXPECT_EQ(std::count(files.begin(), files.end(), 3U), 0);
}

#ifdef __linux__
int Threads() {
  return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                        std::filesystem::directory_iterator()));
}

// The test held to the first count of the processors it may run on (as taskset does), until
// the end of the scope; Allowed() says how many there are.
class TPinned {
public:
  explicit TPinned(std::size_t count) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (std::size_t cpu = 0; cpu < CPU_SETSIZE && count > 0; ++cpu)
      if (CPU_ISSET(cpu, &FAllowed)) {
        CPU_SET(cpu, &set);
        --count;
      }
    EXPECT_EQ(sched_setaffinity(0, sizeof set, &set), 0);
  }
  ~TPinned() { EXPECT_EQ(sched_setaffinity(0, sizeof FAllowed, &FAllowed), 0); }
  TPinned(const TPinned&) = delete;
  TPinned& operator=(const TPinned&) = delete;

  static std::size_t Allowed() {
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 ? static_cast<std::size_t>(CPU_COUNT(&set))
                                                       : 0;
  }

private:
  cpu_set_t FAllowed = [] {
    cpu_set_t set;
    sched_getaffinity(0, sizeof set, &set);
    return set;
  }();
};

// The count takes as many threads as the process may run on, however many the machine has:
// one under taskset -c 0, two on two processors. The threads are counted while the counts are
// handed on, which happens while the others work.
TEST_F(YEncScan, RunsOnAsManyThreadsAsProcessorsAllowed) {
  const std::filesystem::path file = Write("file", Data("random", 8 * 524288)); // 8 runs
  const int before = Threads();
  for (const std::size_t count : {std::size_t{1}, std::size_t{2}}) {
    if (TPinned::Allowed() < count)
      continue;
    const TPinned pinned(count);
    int most = 0, articles = 0;
    ScanFilesYEnc({file}, 128, [&](std::size_t, const TYEncBody&) {
      if (articles++ % 1024 == 0)
        most = std::max(most, Threads());
    });
    EXPECT_EQ(most - before, static_cast<int>(count) - 1) << count << " processors";
  }
  EXPECT_EQ(Threads(), before);
}

// Small files are counted together (here the second and third): one that shrinks before it is
// read fails in its place among them, the one before it in the same run handed on. On one processor
// the counts of the first file are handed on before the others are read, so the third can shrink in
// between.
TEST_F(YEncScan, AFileThatShrinksFailsInItsPlaceAmongSmallFiles) {
  const TBytes bytes = Data("random", 600000);
  const std::vector<std::filesystem::path> paths{
      Write("a", bytes), Write("b", bytes),
      Write("c", TBytes(bytes.begin(), bytes.begin() + 300000))};
  std::vector<std::size_t> files;
  std::size_t failed = 99;
  {
    const TPinned pinned(1);
    EXPECT_THROW(ScanFilesYEnc(
                     paths, 1000,
                     [&](std::size_t file, const TYEncBody&) {
                       if (files.empty())
                         std::filesystem::resize_file(paths[2], 1000);
                       files.push_back(file);
                     },
                     &failed),
                 EYEncRead);
  }
  EXPECT_EQ(failed, 2U);
  EXPECT_EQ(std::count(files.begin(), files.end(), 0U), 600);
  EXPECT_EQ(std::count(files.begin(), files.end(), 1U), 600);
  EXPECT_EQ(std::count(files.begin(), files.end(), 2U), 0);
}
#endif

} // namespace
