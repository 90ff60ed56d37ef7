// korvanta-calc --raw: the files themselves, in a folder, with a blank in a name and an empty file
// (which par2 skips), planned and then made by the real par2 with the printed command: every PAR2
// file exactly the printed size; and the refusals.
#include "Assignments.h"
#include "RunProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

class RawPost : public ::testing::Test {
protected:
  void SetUp() override {
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "en_GB.UTF-8", 1);
    // One folder per test: ctest runs them at once.
    FDir = fs::path(::testing::TempDir()) /
           (std::string("korvanta-raw-") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(FDir);
    fs::create_directories(FDir / "sub dir");
    Write("sub dir/a b.bin", 5000);
    Write("c.bin", 300);
    Write("empty.bin", 0);
  }
  void TearDown() override { fs::remove_all(FDir); }

  void Write(const std::string& name, std::size_t size) {
    std::mt19937 random(static_cast<unsigned>(size));
    std::ofstream out(FDir / name, std::ios::binary);
    for (std::size_t i = 0; i < size; ++i)
      out.put(static_cast<char>(random() & 0xff));
  }

  // Runs the shell script in the folder, with korvanta-calc as $1.
  ProcessResult Shell(const std::string& script) {
    return RunProcess("/bin/sh",
                      {"-c", "cd \"$2\" || exit 9; " + script, "sh", KORVANTA_CALC, FDir.string()});
  }

  fs::path FDir;
};

TEST_F(RawPost, Par2MakesThePrintedFilesOverTheFilesThemselves) {
  const ProcessResult calc = Shell(
      "\"$1\" --raw --redundancy 20 --commands --name raw --post 'sub dir' 2 c.bin empty.bin");
  ASSERT_EQ(calc.exitStatus, 0) << calc.err;
  auto values = Assignments(calc.out);
  // 5000 bytes in blocks of 256: 20 blocks; 300 bytes: 2; the empty file none.
  EXPECT_EQ(values["post_files"], "3");
  EXPECT_EQ(values["post_file_1_name"], "'sub dir/a b.bin'");
  EXPECT_EQ(values["post_file_1_blocks"], "20");
  EXPECT_EQ(values["post_file_1_articles"], "20");
  EXPECT_EQ(values["post_file_2_blocks"], "2");
  EXPECT_EQ(values["post_file_3_blocks"], "0");
  EXPECT_EQ(values["post_articles"], "22");
  EXPECT_EQ(values["post_source_blocks"], "22");
  EXPECT_EQ(values["recovery_blocks"], "4");
  EXPECT_EQ(values["par2_switch"], "-s256");
  EXPECT_EQ(values["par2_recovery_switches"], "-r20");
  EXPECT_EQ(values["nyuu_command"],
            "'nyuu -a 256 --article-line-size 128 -o raw.nzb '\\''sub dir/a "
            "b.bin'\\'' c.bin raw.par2 raw.vol*.par2'");
  const ProcessResult made =
      Shell("eval \"$(\"$1\" --raw --redundancy 20 --commands --name raw "
            "--post 'sub dir' 2 c.bin empty.bin)\" && eval \"$par2_command\"");
  ASSERT_EQ(made.exitStatus, 0) << made.out << made.err;
  EXPECT_EQ(std::to_string(fs::file_size(FDir / "raw.par2")), values["par2_index_size"]);
  for (int file = 1; file <= std::stoi(values["recovery_files"]); ++file) {
    const std::string prefix = "recovery_file_" + std::to_string(file) + "_";
    EXPECT_EQ(std::to_string(fs::file_size(FDir / values[prefix + "name"])),
              values[prefix + "size"])
        << values[prefix + "name"];
  }
}

// A file named twice, or beside its folder, is posted once, as rar and par2 take it once.
TEST_F(RawPost, PostsAFileReachedTwiceOnce) {
  const ProcessResult calc =
      Shell("\"$1\" --raw --post 'sub dir' 2 c.bin ./c.bin 'sub dir/a b.bin'");
  ASSERT_EQ(calc.exitStatus, 0) << calc.err;
  auto values = Assignments(calc.out);
  EXPECT_EQ(values["post_files"], "2");
  EXPECT_EQ(values["post_size"], "5300");
  EXPECT_EQ(values["post_articles"], "22");
}

TEST_F(RawPost, RefusesWhatItCannotPlan) {
  Write("100%.bin", 10);
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"--raw --post 4GB 3000", "--raw needs --post PATH"},
      {"--raw 3000", "--raw needs --post PATH"},
      {"--raw --post empty.bin 3000", "hold no byte at all"},
      {"--raw --post /etc/hostname 3000", "is not below the current folder"},
      {"--raw --post missing.bin 3000", "does not exist"},
      // cmd expands % even between quotes: such a file cannot be named in its commands.
      {"--raw --commands --shell cmd --post ./100%.bin 3000", "which cmd does not take literally"},
  };
  for (const auto& c : cases) {
    const ProcessResult r = Shell(std::string("\"$1\" ") + c.args);
    EXPECT_EQ(r.exitStatus, 2) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
  }
}

} // namespace
