// korvanta-calc --raw: the files themselves, of a folder with a blank in its name and an empty
// file (which par2 skips), planned and then made by the real par2 with the printed command: every
// PAR2 file exactly the printed size; downloaded as posted, by their own names into one folder,
// the files verify and repair. And the refusals: what par2 would record, expand or not find
// otherwise, and command lines that no shell takes.
#include "Assignments.h"
#include "RunProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class RawPost : public ::testing::Test {
protected:
  void SetUp() override {
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "en_GB.UTF-8", 1);
    // One folder per test and process: ctest runs them at once, and the trees of other builds
    // may run the same test beside them.
    FDir = fs::path(::testing::TempDir()) /
           (std::string("korvanta-raw-") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
            std::to_string(getpid()));
    fs::remove_all(FDir);
    fs::create_directories(FDir / "sub dir");
    Write("sub dir/a b.bin", 5000);
    Write("sub dir/c.bin", 300);
    Write("sub dir/empty.bin", 0);
  }
  void TearDown() override { fs::remove_all(FDir); }

  void Write(const std::string& name, std::size_t size) {
    std::mt19937 random(static_cast<unsigned>(size));
    fs::create_directories((FDir / name).parent_path());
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

// The folder named whole (par2 -R, Nyuu's own walk of it), or its files one by one, LINES last
// as after a shell's wildcard: par2 records each file by its own name, as Nyuu posts it.
TEST_F(RawPost, Par2MakesThePrintedFilesThatVerifyAndRepairDownloadedIntoOneFolder) {
  const struct {
    const char* name;
    const char* args;
    const char* par2Command;
    const char* nyuuCommand;
  } cases[] = {
      {"TheFolder", "--post 'sub dir' 2",
       "'par2 create -s256 -r20 '\\''-Bsub dir'\\'' -R -- raw.par2 '\\''sub dir'\\'''",
       "'nyuu -a 256 --article-line-size 128 -o raw.nzb '\\''sub dir'\\'' raw.par2 raw.vol*.par2'"},
      {"ItsFiles", "--post 'sub dir/a b.bin' 'sub dir/c.bin' 'sub dir/empty.bin' 2",
       "'par2 create -s256 -r20 '\\''-Bsub dir'\\'' -- raw.par2 '\\''sub dir/a b.bin'\\'' '\\''sub "
       "dir/c.bin'\\'''",
       "'nyuu -a 256 --article-line-size 128 -o raw.nzb '\\''sub dir/a b.bin'\\'' '\\''sub "
       "dir/c.bin'\\'' raw.par2 raw.vol*.par2'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string calc =
        std::string("\"$1\" --raw --redundancy 20 --commands --name raw ") + c.args;
    const ProcessResult planned = Shell(calc);
    ASSERT_EQ(planned.exitStatus, 0) << planned.err;
    auto values = Assignments(planned.out);
    std::map<std::string, std::string> blocks;
    for (int file = 1; file <= std::stoi(values["post_files"]); ++file) {
      const std::string prefix = "post_file_" + std::to_string(file) + "_";
      blocks[values[prefix + "name"]] = values[prefix + "blocks"];
    }
    // 5000 bytes in blocks of 256: 20 blocks; 300 bytes: 2; the empty file none.
    EXPECT_EQ(blocks, (std::map<std::string, std::string>{
                          {"'a b.bin'", "20"}, {"c.bin", "2"}, {"empty.bin", "0"}}));
    EXPECT_EQ(values["post_articles"], "22");
    EXPECT_EQ(values["recovery_blocks"], "4");
    EXPECT_EQ(values["par2_recovery_switches"], "-r20");
    EXPECT_EQ(values["par2_command"], c.par2Command);
    EXPECT_EQ(values["nyuu_command"], c.nyuuCommand);
    const ProcessResult made = Shell("eval \"$(" + calc + ")\" && eval \"$par2_command\"");
    ASSERT_EQ(made.exitStatus, 0) << made.out << made.err;
    std::vector<std::string> par2Files{values["par2_index_name"]};
    EXPECT_EQ(std::to_string(fs::file_size(FDir / "raw.par2")), values["par2_index_size"]);
    for (int file = 1; file <= std::stoi(values["recovery_files"]); ++file) {
      const std::string prefix = "recovery_file_" + std::to_string(file) + "_";
      par2Files.push_back(values[prefix + "name"]);
      EXPECT_EQ(std::to_string(fs::file_size(FDir / values[prefix + "name"])),
                values[prefix + "size"])
          << values[prefix + "name"];
    }
    // Downloaded into one folder: the files by their names, the PAR2 files beside them, one
    // file damaged as by a lost article.
    const fs::path got = FDir / "got";
    fs::create_directory(got);
    for (const char* file : {"a b.bin", "c.bin"})
      fs::copy_file(FDir / "sub dir" / file, got / file);
    for (const std::string& file : par2Files)
      fs::rename(FDir / file, got / file);
    {
      std::fstream damage(got / "a b.bin", std::ios::in | std::ios::out | std::ios::binary);
      damage.seekp(700);
      damage.write(std::string(256, '\0').data(), 256);
    }
    const ProcessResult repaired =
        Shell("cd got && OMP_NUM_THREADS=1 par2 repair -- raw.par2 && cmp 'a b.bin' '../sub "
              "dir/a b.bin'");
    EXPECT_EQ(repaired.exitStatus, 0) << repaired.out << repaired.err;
    fs::remove_all(got);
  }
}

// A file named twice, or beside its folder, is posted once, as rar and par2 take it once.
TEST_F(RawPost, PostsAFileReachedTwiceOnce) {
  const ProcessResult calc = Shell("\"$1\" --raw --post 'sub dir' 2 'sub dir/c.bin' "
                                   "'./sub dir/c.bin' 'sub dir/a b.bin'");
  ASSERT_EQ(calc.exitStatus, 0) << calc.err;
  auto values = Assignments(calc.out);
  EXPECT_EQ(values["post_files"], "3");
  EXPECT_EQ(values["post_size"], "5300");
  EXPECT_EQ(values["post_articles"], "22");
}

TEST_F(RawPost, RefusesWhatItCannotPlan) {
  Write("100%.bin", 10);
  Write("other/d.bin", 10);
  Write("sub dir/deeper/e.bin", 10);
  Write("wild/x?y", 10);
  Write("wild/xzy", 10);
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"--raw --post 4GB 3000", "--raw needs --post PATH"},
      {"--raw 3000", "--raw needs --post PATH"},
      {"--raw --post 'sub dir/empty.bin' 3000", "hold no byte at all"},
      {"--raw --post missing.bin 3000", "does not exist"},
      // par2 would record the subfolder, or a folder of its own for each, which the downloader
      // does not make.
      {"--raw --post 'sub dir' 3000", "lie in different folders"},
      {"--raw --post 'sub dir/c.bin' other/d.bin 3000", "lie in different folders"},
      // par2 takes x?y for x?y and xzy.
      {"--raw --commands --post 'wild/x?y' 3000", "which par2 reads as wildcards"},
      // cmd expands % even between quotes: such a file cannot be named in its commands.
      {"--raw --commands --shell cmd --post ./100%.bin 3000", "which cmd does not take literally"},
      // A file that states no size and gives bytes all the same.
      {"--raw --post /proc/self/status 3000", "the system does not tell the size"},
  };
  for (const auto& c : cases) {
    const ProcessResult r = Shell(std::string("\"$1\" ") + c.args);
    EXPECT_EQ(r.exitStatus, 2) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
  }
  // Named whole, the folder's names are not par2's to expand.
  const ProcessResult folder = Shell("\"$1\" --raw --commands --post wild 3000");
  EXPECT_EQ(folder.exitStatus, 0) << folder.err;
}

// A file of sysfs states 4096 bytes and gives fewer: said so, in one language and once.
TEST_F(RawPost, AFileThatGivesLessThanItStatesIsSaidInTheUsersLanguage) {
  const fs::path file = "/sys/kernel/mm/transparent_hugepage/enabled";
  if (!fs::exists(file))
    GTEST_SKIP() << "no " << file;
  const ProcessResult r = RunProcess(
      "/bin/sh", {"-c", "cd \"$2\" && LANG=de_DE.UTF-8 exec \"$1\" --raw --post enabled 3000", "sh",
                  KORVANTA_CALC, file.parent_path().string()});
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_EQ(r.err, "korvanta-calc: --post: 'enabled' liefert weniger Bytes als die " +
                       std::to_string(fs::file_size(file)) +
                       ", die das System als seine Größe angibt\n");
}

// More files than a command line takes: named one by one they are refused with the way out,
// naming their folder, which then works for any number.
TEST_F(RawPost, ManyFilesAreNamedByTheirFolder) {
  for (int file = 0; file < 400; ++file)
    Write("many/a file of a long name " + std::to_string(1000 + file), 1);
  const ProcessResult each = Shell("\"$1\" --raw --commands --shell cmd --post many/* 3000");
  EXPECT_EQ(each.exitStatus, 2);
  EXPECT_NE(each.err.find("more than the 8191 that the shell takes: give --post the files' folder "
                          "alone"),
            std::string::npos)
      << each.err;
  const ProcessResult folder = Shell("\"$1\" --raw --commands --shell cmd --post many 3000");
  ASSERT_EQ(folder.exitStatus, 0) << folder.err;
  auto values = Assignments(folder.out);
  EXPECT_EQ(values["post_files"], "400");
  EXPECT_EQ(values["par2_command"], "par2 create -s384000 \"-Bmany\" -R -- many.par2 many");
}

} // namespace
