// korvanta-calc's answers fed to the real par2 (par2cmdline), as a poster would: files of the
// printed RAR volume sizes, protected with the printed -s switch. par2 must count exactly the
// printed data blocks, and must refuse exactly the sets that korvanta-calc warns about.
#include "RunProcess.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Par2Case {
  const char* name;
  std::vector<std::string> args; // korvanta-calc's, without --switches
  std::int64_t blocks;           // of the volume, or of the post with --post
  bool beyondLimit;              // korvanta-calc warns and par2 refuses
};

void PrintTo(const Par2Case& c, std::ostream* os) { *os << c.name; }

const Par2Case Cases[] = {
    // One volume: sizes, units and line counts, the even rounding of exact halves included.
    {"Defaults", {"15", "MB", "3000"}, 41, false},
    {"OneMB", {"1", "MB", "3000"}, 3, false},
    {"HalfGoesDownToEven", {"960000", "Bytes", "3000"}, 2, false},
    {"HalfGoesUpToEven", {"1344000", "Bytes", "3000"}, 4, false},
    {"HalfInKB", {"1250", "KB", "4000"}, 2, false},
    {"OddLines", {"100", "kb", "7"}, 114, false},
    {"JustOverHalfABlock", {"192001", "Bytes", "3000"}, 1, false},
    {"MostLines", {"3", "MB", "10000"}, 2, false},
    {"TwoLines", {"7", "MB", "2"}, 28672, false},
    // par2's limit of 32768 source blocks, with blocks of 128 bytes (one line).
    {"VolumeAtTheLimit", {"4", "MB", "1"}, 32768, false},
    {"VolumeHalfABlockOverRoundsToTheLimit", {"4194368", "Bytes", "1"}, 32768, false},
    {"VolumeOneBlockOverTheLimit", {"4194369", "Bytes", "1"}, 32769, true},
    {"VolumeFarOverTheLimit", {"7", "MB", "1"}, 57344, true},
    // A post: full volumes and a last one, each in whole blocks.
    {"PostOfPartVolumes", {"--post", "10MB", "3", "MB", "3000"}, 28, false},
    {"PostAtTheLimit", {"--post", "4MB", "1", "MB", "1"}, 32768, false},
    {"PostWhoseLastBlockIsRoundedUpToTheLimit",
     {"--post", "4194303", "1", "MB", "1"},
     32768,
     false},
    {"PostOneByteOverTheLimit", {"--post", "4194305", "1", "MB", "1"}, 32769, true},
};

std::map<std::string, std::string> Assignments(const std::string& text) {
  std::map<std::string, std::string> values;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const auto equals = line.find('=');
    if (equals != std::string::npos)
      values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return values;
}

// A file of the given size with content of its own, as a RAR volume would have.
void WriteVolume(const fs::path& path, std::int64_t size, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<std::uint64_t> content(static_cast<std::size_t>((size + 7) / 8));
  for (auto& word : content)
    word = random();
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(size));
  ASSERT_TRUE(file.good()) << path;
}

class Par2Acceptance : public testing::TestWithParam<Par2Case> {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "korvanta-par2-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    FDir = pattern;
  }
  void TearDown() override { fs::remove_all(FDir); }

  // par2 with one thread: its default of one per core crawls on a busy machine.
  ProcessResult Par2(const std::vector<std::string>& args) {
    std::vector<std::string> all{args.front(), "-t1"};
    all.insert(all.end(), args.begin() + 1, args.end());
    return RunProcess(PAR2_PROGRAM, all);
  }

  fs::path FDir;
};

TEST_P(Par2Acceptance, CountsThePrintedBlocksOrRefusesWhatIsWarnedAbout) {
  const Par2Case& c = GetParam();
  std::vector<std::string> args{"--switches"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const ProcessResult calc = RunProcess(KORVANTA_CALC, args);
  ASSERT_EQ(calc.exitStatus, 0) << calc.err;
  EXPECT_EQ(calc.err.find("warning") != std::string::npos, c.beyondLimit) << calc.err;
  auto values = Assignments(calc.out);
  const bool post = values.count("post_volumes") != 0;
  const std::string printedBlocks = values[post ? "post_source_blocks" : "blocks_per_volume"];
  ASSERT_EQ(printedBlocks, std::to_string(c.blocks)) << calc.out;
  EXPECT_EQ(values["rar_switch"], "-v" + values["rar_volume_size"] + "b");

  // The volumes: all of the RAR volume size, the last one of its own size in a post.
  const std::int64_t volumeSize = std::stoll(values["rar_volume_size"]);
  const std::int64_t volumes = post ? std::stoll(values["post_volumes"]) : 1;
  const std::int64_t lastSize = post ? std::stoll(values["post_last_volume_size"]) : volumeSize;
  std::vector<std::string> create{
      "create", "-q", "-q", values["par2_switch"], "-c1", "-n1", (FDir / "post.par2").string()};
  for (std::int64_t i = 1; i <= volumes; ++i) {
    const fs::path volume = FDir / ("post.part" + std::to_string(i) + ".rar");
    WriteVolume(volume, i == volumes ? lastSize : volumeSize, static_cast<std::uint64_t>(i));
    create.push_back(volume.string());
  }

  const ProcessResult created = Par2(create);
  if (c.beyondLimit) {
    EXPECT_NE(created.exitStatus, 0);
    EXPECT_NE((created.out + created.err).find("Block size is too small"), std::string::npos)
        << created.out << created.err;
    return;
  }
  ASSERT_EQ(created.exitStatus, 0) << created.out << created.err;
  const ProcessResult verified = Par2({"verify", (FDir / "post.par2").string()});
  EXPECT_EQ(verified.exitStatus, 0);
  EXPECT_NE(verified.out.find("There are a total of " + printedBlocks + " data blocks."),
            std::string::npos)
      << verified.out;
  EXPECT_NE(verified.out.find("The block size used was " + values["par2_block_size"] + " bytes."),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Par2, Par2Acceptance, testing::ValuesIn(Cases), korvanta::RowName());

} // namespace
