// korvanta-calc's recovery plan fed to the real par2 (par2cmdline), as a poster would: volumes of
// the printed sizes under rar's names (sparse files: par2 reads zeros fast), then the printed
// par2 command line, run by a shell. par2 must make exactly the printed block counts and files,
// each of the printed size, and the upload's printed totals must be those of the files on disk.
// What korvanta-calc refuses, par2 must refuse or fail on too.
#include "Assignments.h"
#include "RunProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RecoveryCase {
  const char* name;
  std::vector<std::string> args; // korvanta-calc's, without --switches
  std::int64_t recoveryBlocks;
  std::int64_t recoveryFiles;
};

void PrintTo(const RecoveryCase& c, std::ostream* os) { *os << c.name; }

// Blocks of 128 or 256 bytes (1 or 2 lines per article) keep the files small and par2 fast.
const RecoveryCase Cases[] = {
    // 5 volumes of 80 blocks.
    {"TenPercentInDoublingFiles",
     {"--post", "100KiB", "--redundancy", "10", "20", "KB", "2"},
     40,
     6},
    {"UniformInThreeFiles",
     {"--post", "100KiB", "--recovery-blocks", "40", "--uniform", "--recovery-files", "3", "20",
      "KB", "2"},
     40,
     3},
    {"ThreeDoublingFilesFromEightBlocks",
     {"--post", "100KiB", "--recovery-blocks", "40", "--recovery-files", "3", "20", "KB", "2"},
     40,
     3},
    {"OneDoublingFileLeftEmpty",
     {"--post", "100KiB", "--recovery-blocks", "5", "--recovery-files", "4", "20", "KB", "2"},
     5,
     4},
    // 3 volumes of 8 blocks of 128 bytes, the last one of 952 bytes.
    {"NoRecovery", {"--post", "3000", "--redundancy", "0", "1", "KB", "1"}, 0, 0},
    {"NoRecoveryBlocks", {"--post", "3000", "--recovery-blocks", "0", "1", "KB", "1"}, 0, 0},
    {"OnePercentThatRoundsToNoBlockMakesOne",
     {"--post", "3000", "--redundancy", "1", "1", "KB", "1"},
     1,
     1},
    {"OneVolumeOfALongerName",
     {"--post", "1000", "--redundancy", "50", "--name", "A.Longer.Name-2026", "1", "KB", "1"},
     4,
     3},
    // a.part01.rar to a.part10.rar; then post.part001.rar to post.part120.rar.
    {"TenVolumes",
     {"--post", "10KiB", "--redundancy", "100", "--name", "a", "1", "KB", "1"},
     80,
     7},
    {"ManyVolumes", {"--post", "120KiB", "--redundancy", "5", "1", "KB", "1"}, 48, 6},
    // 33 volumes of 1023 articles, 33594 in all: PAR2 blocks of 2 articles, 512 per volume, the
    // last of each volume a short one.
    {"BlocksOfTwoArticlesBeyondTheSourceBlockLimit",
     {"--post", "4300000", "--redundancy", "5", "130944", "Bytes", "1"},
     841,
     10},
    {"AllTheRecoveryBlocksPar2Makes",
     {"--post", "1KiB", "--recovery-blocks", "32768", "1", "KB", "1"},
     32768,
     16},
};

// What par2 says it makes, "Recovery block count: 40" and the like.
std::int64_t Par2Count(const std::string& out, const std::string& what) {
  std::smatch match;
  if (!std::regex_search(out, match, std::regex(what + " count: ([0-9]+)")))
    return -1;
  return std::stoll(match[1]);
}

class TempDir : public testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "korvanta-recovery-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    FDir = pattern;
  }
  void TearDown() override { fs::remove_all(FDir); }

  // par2 with one thread: its default of one per core crawls on a busy machine.
  ProcessResult Par2Create(const std::vector<std::string>& switches, const std::string& index,
                           const std::vector<std::string>& volumes) {
    std::vector<std::string> args{"create", "-t1"};
    args.insert(args.end(), switches.begin(), switches.end());
    args.push_back((FDir / index).string());
    for (const std::string& volume : volumes)
      args.push_back((FDir / volume).string());
    return RunProcess(PAR2_PROGRAM, args);
  }

  // Sparse volumes of rar's names: name.part1.rar, or as many digits as the count has.
  std::vector<std::string> WriteVolumes(const std::string& name, std::int64_t volumes,
                                        std::int64_t size, std::int64_t lastSize) {
    std::vector<std::string> names;
    const std::size_t width = std::to_string(volumes).size();
    for (std::int64_t i = 1; i <= volumes; ++i) {
      std::string number = std::to_string(i);
      number.insert(0, width - number.size(), '0');
      names.push_back(name + ".part" + number + ".rar");
      std::ofstream(FDir / names.back()).close();
      fs::resize_file(FDir / names.back(),
                      static_cast<std::uintmax_t>(i == volumes ? lastSize : size));
    }
    return names;
  }

  fs::path FDir;
};

class RecoveryPar2 : public TempDir, public testing::WithParamInterface<RecoveryCase> {};

TEST_P(RecoveryPar2, MakesExactlyThePrintedFiles) {
  const RecoveryCase& c = GetParam();
  std::vector<std::string> args{"--commands"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const ProcessResult calc = RunProcess(KORVANTA_CALC, args);
  ASSERT_EQ(calc.exitStatus, 0) << calc.err;
  auto values = Assignments(calc.out);
  ASSERT_EQ(values["recovery_blocks"], std::to_string(c.recoveryBlocks)) << calc.out;
  ASSERT_EQ(values["recovery_files"], std::to_string(c.recoveryFiles)) << calc.out;

  const std::int64_t blockSize = std::stoll(values["par2_block_size"]);
  const std::vector<std::string> volumes = WriteVolumes(
      values["input_name"], std::stoll(values["post_volumes"]),
      std::stoll(values["rar_volume_size"]), std::stoll(values["post_last_volume_size"]));
  // The printed command as a script runs it; par2 with one thread (its default of one per core
  // crawls on a busy machine).
  const std::string script = "cd \"$1\" || exit 9; shift; "
                             "par2() { sub=$1; shift; command par2 \"$sub\" -t1 \"$@\"; }; "
                             "eval \"$(\"$0\" \"$@\")\" || exit 9; eval \"$par2_command\"";
  std::vector<std::string> shellArgs{"-c", script, KORVANTA_CALC, FDir.string()};
  shellArgs.insert(shellArgs.end(), args.begin(), args.end());
  const ProcessResult created = RunProcess("/bin/sh", shellArgs);
  ASSERT_EQ(created.exitStatus, 0) << values["par2_command"] << "\n" << created.out << created.err;
  EXPECT_EQ(Par2Count(created.out, "Source block"), std::stoll(values["par2_source_blocks"]));
  EXPECT_EQ(Par2Count(created.out, "Recovery block"), c.recoveryBlocks);

  std::map<std::string, std::int64_t> printed{
      {values["par2_index_name"], std::stoll(values["par2_index_size"])}};
  for (std::int64_t file = 1; file <= c.recoveryFiles; ++file) {
    const std::string prefix = "recovery_file_" + std::to_string(file) + "_";
    printed[values[prefix + "name"]] = std::stoll(values[prefix + "size"]);
  }
  std::map<std::string, std::int64_t> written;
  std::int64_t bytes = 0, articles = 0;
  for (const auto& entry : fs::directory_iterator(FDir)) {
    const auto size = static_cast<std::int64_t>(entry.file_size());
    if (entry.path().extension() == ".par2")
      written[entry.path().filename().string()] = size;
    bytes += size;
    articles += (size - 1) / blockSize + 1;
  }
  EXPECT_EQ(written, printed);
  EXPECT_EQ(values["upload_bytes"], std::to_string(bytes));
  EXPECT_EQ(values["upload_articles"], std::to_string(articles));
}

INSTANTIATE_TEST_SUITE_P(Par2, RecoveryPar2, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// What korvanta-calc refuses with one line and exit status 2, and par2 with the same request on
// the same volumes.
struct RefusedCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> par2Switches;
  std::int64_t volumes, volumeSize, lastSize;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

const RefusedCase RefusedCases[] = {
    {"BeyondTheRecoveryBlockLimit",
     {"--post", "1KiB", "--recovery-blocks", "32769", "1", "KB", "1"},
     {"-s128", "-c32769"},
     1,
     1024,
     1024},
    {"MoreThan100Percent",
     {"--post", "1KiB", "--redundancy", "101", "1", "KB", "1"},
     {"-s128", "-r101"},
     1,
     1024,
     1024},
    {"MoreFilesThanBlocks",
     {"--post", "1KiB", "--recovery-blocks", "2", "--recovery-files", "3", "1", "KB", "1"},
     {"-s128", "-c2", "-n3"},
     1,
     1024,
     1024},
    {"FilesWithoutBlocks",
     {"--post", "1KiB", "--recovery-blocks", "0", "--recovery-files", "1", "1", "KB", "1"},
     {"-s128", "-c0", "-n1"},
     1,
     1024,
     1024},
    // Two files left without blocks would have one name.
    {"TwoDoublingFilesLeftEmpty",
     {"--post", "1KiB", "--recovery-blocks", "5", "--recovery-files", "5", "1", "KB", "1"},
     {"-s128", "-c5", "-n5"},
     1,
     1024,
     1024},
};

class RecoveryRefused : public TempDir, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RecoveryRefused, ByKorvantaCalcAndByPar2) {
  const RefusedCase& c = GetParam();
  const ProcessResult calc = RunProcess(KORVANTA_CALC, c.args);
  EXPECT_EQ(calc.exitStatus, 2);
  EXPECT_EQ(calc.out, "");
  EXPECT_EQ(std::count(calc.err.begin(), calc.err.end(), '\n'), 1) << calc.err;

  const ProcessResult created = Par2Create(
      c.par2Switches, "post.par2", WriteVolumes("post", c.volumes, c.volumeSize, c.lastSize));
  EXPECT_NE(created.exitStatus, 0) << created.out;
}

INSTANTIATE_TEST_SUITE_P(Par2, RecoveryRefused, testing::ValuesIn(RefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
