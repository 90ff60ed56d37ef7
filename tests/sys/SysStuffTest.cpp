// GetFileVersionStr on real files: this test program itself (built with the project's version),
// the fixture programs built next to it with other versions or none, and files without any.
#include "SysStuff.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

using namespace korvanta;

namespace {

std::string Folder(const std::string& path) { return path.substr(0, path.find_last_of("/\\") + 1); }

std::string Fixture(const std::string& name) {
  return Folder(ExeName()) + "fixture-" + name + KORVANTA_EXE_SUFFIX;
}

// The levels that have a meaning of their own, and two of those that give level 2's text.
constexpr std::array<std::uint8_t, 7> Levels = {0, 1, 2, 3, 4, 5, 255};

struct VersionCase {
  const char* name;
  std::string file; // "" is the running executable
  std::array<const char*, Levels.size()> texts;
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

constexpr std::array<const char*, Levels.size()> Own = {"1",     "1.0",   "1.0.0", "1.0.0.0",
                                                        "1.0.0", "1.0.0", "1.0.0"};

std::vector<VersionCase> VersionCases() {
  std::vector<VersionCase> cases = {
      {"OwnByEmptyName", "", Own},
      {"OwnByFullPath", ExeName(), Own},
      {"Build17",
       Fixture("2.5.3.17"),
       {"2", "2.5", "2.5.3", "2.5.3.17", "2.5.3.17", "2.5.3", "2.5.3"}},
      {"BuildZero",
       Fixture("2.5.3.0"),
       {"2", "2.5", "2.5.3", "2.5.3.0", "2.5.3", "2.5.3", "2.5.3"}},
      {"AllNumbers65535",
       Fixture("65535"),
       {"65535", "65535.65535", "65535.65535.65535", "65535.65535.65535.65535",
        "65535.65535.65535.65535", "65535.65535.65535", "65535.65535.65535"}},
  };
#ifdef KORVANTA_CALC
  cases.push_back({"CommandLineTool", KORVANTA_CALC, Own});
  cases.push_back({"TwoNumbersGiveZeros",
                   Fixture("2.5"),
                   {"2", "2.5", "2.5.0", "2.5.0.0", "2.5.0", "2.5.0", "2.5.0"}});
#endif
  return cases;
}

class FileVersionLevels : public testing::TestWithParam<VersionCase> {};

TEST_P(FileVersionLevels, GiveTheTextOfEachLevel) {
  for (std::size_t i = 0; i < Levels.size(); ++i)
    EXPECT_EQ(GetFileVersionStr(GetParam().file, Levels[i]), GetParam().texts[i])
        << "level " << int(Levels[i]);
}

INSTANTIATE_TEST_SUITE_P(SysStuff, FileVersionLevels, testing::ValuesIn(VersionCases()), RowName());

struct NoVersionCase {
  const char* name;
  std::string file;
};

void PrintTo(const NoVersionCase& c, std::ostream* os) { *os << c.name; }

std::string TextFile() {
  const std::string path = Folder(ExeName()) + "sysstuff-text-file.txt";
  std::ofstream(path) << "not a program\n";
  return path;
}

std::vector<NoVersionCase> NoVersionCases() {
  std::vector<NoVersionCase> cases = {
      {"MissingFile", Folder(ExeName()) + "no-such-program" KORVANTA_EXE_SUFFIX},
      {"ProgramWithoutVersion", Fixture("none")},
      {"TextFile", TextFile()},
      {"Folder", Folder(ExeName())},
  };
#ifdef KORVANTA_CALC
  cases.push_back({"FiveNumbers", Fixture("five-numbers")});
  cases.push_back({"NumberBeyond65535", Fixture("beyond-65535")});
  cases.push_back({"NoteWithoutVersion", Fixture("no-version-key")});
#endif
  return cases;
}

class FileWithoutVersion : public testing::TestWithParam<NoVersionCase> {};

TEST_P(FileWithoutVersion, GivesEmptyTextAtEveryLevel) {
  for (std::uint8_t level : Levels)
    EXPECT_EQ(GetFileVersionStr(GetParam().file, level), "") << "level " << int(level);
}

INSTANTIATE_TEST_SUITE_P(SysStuff, FileWithoutVersion, testing::ValuesIn(NoVersionCases()),
                         RowName());

TEST(SysStuff, ReadsTheFileAgainOnEveryCall) {
  // The same file under two names, replaced in between: the second call must see the new file.
  const std::string copy = Folder(ExeName()) + "sysstuff-copy" KORVANTA_EXE_SUFFIX;
  const auto copyFile = [&](const std::string& from) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << in.rdbuf();
  };
  copyFile(Fixture("2.5.3.17"));
  EXPECT_EQ(GetFileVersionStr(copy, 3), "2.5.3.17");
  EXPECT_EQ(GetFileVersionStr(copy, 3), "2.5.3.17");
  copyFile(Fixture("2.5.3.0"));
  EXPECT_EQ(GetFileVersionStr(copy, 3), "2.5.3.0");
  std::remove(copy.c_str());
}

#ifdef KORVANTA_CALC
TEST(SysStuff, FindsTheNoteOfAProgramWithoutSectionHeaders) {
  // Stripping tools may drop the section headers; the note is then found through its segment.
  std::ifstream in(Fixture("2.5.3.17"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 0x40u);
  ASSERT_EQ(bytes.substr(0, 6), "\x7f"
                                "ELF\x02\x01"); // 64-bit little-endian, as built here
  bytes.replace(0x28, 8, 8, '\0');              // e_shoff
  bytes.replace(0x3c, 4, 4, '\0');              // e_shnum, e_shstrndx
  const std::string stripped = Folder(ExeName()) + "sysstuff-no-section-headers";
  std::ofstream(stripped, std::ios::binary | std::ios::trunc) << bytes;
  EXPECT_EQ(GetFileVersionStr(stripped, 3), "2.5.3.17");
  std::remove(stripped.c_str());
}
#endif

} // namespace
