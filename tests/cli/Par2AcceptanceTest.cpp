// korvanta-calc's answers fed to the real par2 (par2cmdline), as a poster would: files of the
// printed RAR volume sizes, named after the post, protected by running the printed par2 command
// line in a shell. par2 must take it and count exactly the planned blocks: the printed ones, or
// for a set that korvanta-calc warns about, those of the PAR2 blocks of whole articles that its
// switch then gives; par2 must refuse such a set in blocks of one article.
#include "Assignments.h"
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
  std::vector<std::string> args; // korvanta-calc's, without --commands
  std::int64_t blocks;           // printed: of the volume, or of the post with --post
  bool beyondLimit;              // korvanta-calc warns, par2 refuses blocks of one article
  std::int64_t par2Blocks;       // what par2 counts with the printed command
  std::string post = "post";     // the post's name, for the files and the command
};

void PrintTo(const Par2Case& c, std::ostream* os) { *os << c.name; }

const Par2Case Cases[] = {
    // One volume: sizes, units and line counts, the even rounding of exact halves included.
    {"Defaults", {"15", "MB", "3000"}, 41, false, 41},
    {"OneMB", {"1", "MB", "3000"}, 3, false, 3},
    {"HalfGoesDownToEven", {"960000", "Bytes", "3000"}, 2, false, 2},
    {"HalfGoesUpToEven", {"1344000", "Bytes", "3000"}, 4, false, 4},
    {"HalfInKB", {"1250", "KB", "4000"}, 2, false, 2},
    {"OddLines", {"100", "kb", "7"}, 114, false, 114},
    {"JustOverHalfABlock", {"192001", "Bytes", "3000"}, 1, false, 1},
    {"MostLines", {"3", "MB", "10000"}, 2, false, 2},
    {"TwoLines", {"7", "MB", "2"}, 28672, false, 28672},
    {"ArticleSize", {"--article-size", "700K", "15", "MB"}, 22, false, 22},
    // par2's limit of 32768 source blocks, with blocks of 128 bytes (one line): beyond it, the
    // command takes blocks of 2 articles.
    {"VolumeAtTheLimit", {"4", "MB", "1"}, 32768, false, 32768},
    {"VolumeHalfABlockOverRoundsToTheLimit", {"4194368", "Bytes", "1"}, 32768, false, 32768},
    {"VolumeOneBlockOverTheLimit", {"4194369", "Bytes", "1"}, 32769, true, 16385},
    {"VolumeFarOverTheLimit", {"7", "MB", "1"}, 57344, true, 28672},
    // A post: full volumes and a last one, each in whole blocks.
    {"PostOfPartVolumes", {"--post", "10MB", "3", "MB", "3000"}, 28, false, 28},
    {"PostAtTheLimit", {"--post", "4MiB", "1", "MB", "1"}, 32768, false, 32768},
    {"PostWhoseLastBlockIsRoundedUpToTheLimit",
     {"--post", "4194303", "1", "MB", "1"},
     32768,
     false,
     32768},
    // 4 volumes of 8192 articles in 4096 blocks each, and a last one of 1 article in 1 block.
    {"PostOneByteOverTheLimit", {"--post", "4194305", "1", "MB", "1"}, 32769, true, 16385},
    // Names that a shell would otherwise split, expand or read as an option.
    {"NameWithABlank", {"--post", "3MB", "1", "MB", "3000"}, 9, false, 9, "my post"},
    {"NameWithQuotes", {"--post", "3MB", "1", "MB", "3000"}, 9, false, 9, "it's \"the\" post"},
    {"NameWithDollarAndBackquote", {"--post", "3MB", "1", "MB", "3000"}, 9, false, 9, "$HOME `x`"},
    {"NameLikeAnOption", {"--post", "3MB", "1", "MB", "3000"}, 9, false, 9, "-r50"},
    {"NameWithGlobCharacters", {"--post", "3MB", "1", "MB", "3000"}, 9, false, 9, "a[b]{c,d}~"},
};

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
    // The warnings in English, whatever the machine's locale.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
      unsetenv(name);
    setenv("LANG", "en_GB.UTF-8", 1);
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

TEST_P(Par2Acceptance, TakesThePrintedCommandAndCountsThePlannedBlocks) {
  const Par2Case& c = GetParam();
  std::vector<std::string> args{"--commands", "--name", c.post};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const ProcessResult calc = RunProcess(KORVANTA_CALC, args);
  ASSERT_EQ(calc.exitStatus, 0) << calc.err;
  EXPECT_EQ(calc.err.find("PAR2 blocks") != std::string::npos, c.beyondLimit) << calc.err;
  auto values = Assignments(calc.out);
  const bool post = values.count("post_volumes") != 0;
  ASSERT_EQ(values[post ? "post_source_blocks" : "blocks_per_volume"], std::to_string(c.blocks))
      << calc.out;
  EXPECT_EQ(values["rar_switch"], "-v" + values["rar_volume_size"] + "b");

  // The volumes, as rar names them: all of the RAR volume size, the last one of its own size
  // in a post.
  const std::int64_t volumeSize = std::stoll(values["rar_volume_size"]);
  const std::int64_t volumes = post ? std::stoll(values["post_volumes"]) : 1;
  const std::int64_t lastSize = post ? std::stoll(values["post_last_volume_size"]) : volumeSize;
  std::vector<std::string> volumeFiles;
  for (std::int64_t i = 1; i <= volumes; ++i) {
    const fs::path volume = FDir / (c.post + ".part" + std::to_string(i) + ".rar");
    WriteVolume(volume, i == volumes ? lastSize : volumeSize, static_cast<std::uint64_t>(i));
    volumeFiles.push_back(volume.string());
  }

  // The printed command, read by the shell from korvanta-calc's output as a script would; par2
  // with one thread (its default of one per core crawls on a busy machine), one small recovery
  // file and quietly.
  const std::string script =
      "cd \"$1\" || exit 9; shift; "
      "par2() { sub=$1; shift; command par2 \"$sub\" -t1 -q -q -c1 -n1 \"$@\"; }; "
      "eval \"$(\"$0\" \"$@\")\" || exit 9; eval \"$par2_command\"";
  std::vector<std::string> shellArgs{"-c", script, KORVANTA_CALC, FDir.string()};
  shellArgs.insert(shellArgs.end(), args.begin(), args.end());
  const ProcessResult created = RunProcess("/bin/sh", shellArgs);
  ASSERT_EQ(created.exitStatus, 0) << values["par2_command"] << "\n" << created.out << created.err;
  const fs::path index = FDir / (c.post + ".par2");
  ASSERT_TRUE(fs::exists(index)) << values["par2_command"];
  const ProcessResult verified = Par2({"verify", index.string()});
  EXPECT_EQ(verified.exitStatus, 0);
  EXPECT_NE(
      verified.out.find("There are a total of " + std::to_string(c.par2Blocks) + " data blocks."),
      std::string::npos)
      << verified.out;
  EXPECT_NE(
      verified.out.find("The block size used was " + values["par2_switch"].substr(2) + " bytes."),
      std::string::npos);

  // In blocks of one article, par2 refuses exactly what korvanta-calc warns about.
  if (c.beyondLimit) {
    std::vector<std::string> create{"create",
                                    "-q",
                                    "-q",
                                    "-s" + values["par2_block_size"],
                                    "-c1",
                                    "-n1",
                                    (FDir / "single.par2").string()};
    create.insert(create.end(), volumeFiles.begin(), volumeFiles.end());
    const ProcessResult refused = Par2(create);
    EXPECT_NE(refused.exitStatus, 0);
    EXPECT_NE((refused.out + refused.err).find("Block size is too small"), std::string::npos)
        << refused.out << refused.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Par2, Par2Acceptance, testing::ValuesIn(Cases), korvanta::RowName());

} // namespace
