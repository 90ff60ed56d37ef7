// The file behind TRegistry outside Windows: where it lives, what it looks like, what becomes
// of a file it cannot read or of content it does not own, and how it fails.
#include "Registry.h"

#include "DurableFile.h"
#include "Exception.h"
#include "RegFile.h"
#include "Settings.h"
#include "StoreSandbox.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace korvanta;
using namespace korvanta::test;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const std::string& path, std::string_view bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

void WriteOne(std::string_view name, std::int32_t value) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(ProgramKey, true));
  registry.WriteInteger(name, value);
}

// Sets an environment variable for one test and puts the old value back.
class TEnvironment {
public:
  TEnvironment(const char* name, const char* value) : FName(name) {
    if (const char* old = std::getenv(name))
      FOld = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~TEnvironment() {
    if (FOld)
      ::setenv(FName, FOld->c_str(), 1);
    else
      ::unsetenv(FName);
  }

private:
  const char* FName;
  std::optional<std::string> FOld;
};

class RegistryFile : public testing::Test {
protected:
  TStoreSandbox Store;
};

struct TLocationCase {
  const char* Name;
  const char* ConfigHome; // nullptr: unset; "<sandbox>": the sandbox's absolute directory
  const char* Expected;   // below the sandbox directory, which also serves as HOME
};

void PrintTo(const TLocationCase& c, std::ostream* out) { *out << c.Name; }

const TLocationCase LocationCases[] = {
    {"ConfigHomeAbsolute", "<sandbox>", "Huvelstam/Korvanta.reg"},
    {"ConfigHomeUnset", nullptr, ".config/Huvelstam/Korvanta.reg"},
    {"ConfigHomeEmpty", "", ".config/Huvelstam/Korvanta.reg"},
    {"ConfigHomeRelative", "relative/config", ".config/Huvelstam/Korvanta.reg"},
};

class RegistryFileLocation : public RegistryFile, public testing::WithParamInterface<TLocationCase> {};

TEST_P(RegistryFileLocation, FollowsTheXdgBaseDirectories) {
  const std::string sandbox = Store.ConfigHome();
  TEnvironment home("HOME", sandbox.c_str());
  const char* configHome = GetParam().ConfigHome;
  const std::string absolute = configHome && std::string(configHome) == "<sandbox>" ? sandbox : "";
  TEnvironment xdg("XDG_CONFIG_HOME", absolute.empty() ? configHome : absolute.c_str());
  WriteOne("V", 1);
  EXPECT_TRUE(fs::exists(sandbox + "/" + GetParam().Expected));
  EXPECT_FALSE(fs::exists("relative")) << "a relative XDG_CONFIG_HOME is ignored";
}

INSTANTIATE_TEST_SUITE_P(RegistryFile, RegistryFileLocation, testing::ValuesIn(LocationCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The window of the store's table, for the saves made here.
class TFixedWindow final : public TSettingsWindow {
public:
  std::string SizeText = "15";
  void SetGewensteRar(std::int32_t) override {}
  std::int32_t GetGewensteRar() override { return SizeText == "15" ? 15 : throw EConvertError("bad"); }
  void SetYEncLines(std::int32_t) override {}
  std::int32_t GetYEncLines() override { return 3000; }
  void SetFilesizeTypeIndex(TFilesizeType) override {}
  TFilesizeType GetFilesizeTypeIndex() override { return TFilesizeType::fstMB; }
  std::int32_t Top() override { return 360; }
  void SetTop(std::int32_t) override {}
  std::int32_t Left() override { return -2000; }
  void SetLeft(std::int32_t) override {}
  std::int32_t Width() override { return 334; }
  std::int32_t Height() override { return 305; }
  std::int32_t ScreenWidth() override { return 1280; }
  std::int32_t ScreenHeight() override { return 1024; }
};

const std::string SavedFile = "REGEDIT4\n"
                              "\n"
                              "[HKEY_CURRENT_USER\\Software\\Huvelstam\\Korvanta]\n"
                              "\"RarFilesize\"=dword:0000000f\n"
                              "\"yEncLines\"=dword:00000bb8\n"
                              "\"RarFilesizeType\"=dword:00000002\n"
                              "\"MainWindowPosTop\"=dword:00000168\n"
                              "\"MainWindowPosLeft\"=dword:fffff830\n";

TEST_F(RegistryFile, LoadingWithoutAFileCreatesNoDirectoryNoFileNoLock) {
  TRegistry registry;
  EXPECT_FALSE(registry.OpenKey(ProgramKey, false));
  EXPECT_TRUE(fs::is_empty(Store.ConfigHome()));
}

TEST_F(RegistryFile, TheFirstSaveWritesTheRegistryEditorsFormat) {
  TFixedWindow window;
  SaveSettings(window);
  EXPECT_EQ(ReadFile(Store.FilePath()), SavedFile);
}

TEST_F(RegistryFile, AFileFromTheWindowsRegistryEditorIsReadAndWhatIsNotOursKept) {
  const std::string exported = "Windows Registry Editor Version 5.00\r\n\r\n"
                               "[HKEY_CURRENT_USER\\Software\\Huvelstam]\r\n\r\n"
                               "[HKEY_CURRENT_USER\\Software\\Huvelstam\\Korvanta]\r\n"
                               "\"RarFilesize\"=dword:00000020\r\n"
                               "\"yEncLines\"=\"5000\"\r\n"
                               "\"Note\"=hex(2):25,00,54,00,45,00,4d,00,50,00,25,00,00,00\r\n\r\n"
                               "[HKEY_CURRENT_USER\\Software\\Huvelstam\\Other]\r\n"
                               "@=\"x\"\r\n\r\n";
  std::string utf16 = "\xFF\xFE";
  for (char c : exported)
    utf16 += {c, '\0'};
  WriteFile(Store.FilePath(), utf16);
  EXPECT_EQ(Store.Get(ProgramKey, "yEncLines"), TStored::String("5000"));
  TFixedWindow window;
  SaveSettings(window);
  std::optional<TRegDocument> before = ParseRegFile(utf16);
  std::optional<TRegDocument> after = ParseRegFile(ReadFile(Store.FilePath()));
  ASSERT_TRUE(after);
  EXPECT_EQ(after->Sections.size(), 3u);
  EXPECT_EQ(after->Sections[0], before->Sections[0]);
  EXPECT_EQ(after->Sections[2], before->Sections[2]);
  EXPECT_EQ(*after->Sections[1].Find("Note"), *before->Sections[1].Find("Note"));
  EXPECT_EQ(Store.Get(ProgramKey, "yEncLines"), TStored::Dword(3000));
}

TEST_F(RegistryFile, AnUnreadableFileGivesDefaultsAndIsKeptAsideAtTheNextSave) {
  const std::string damaged = "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Huvelstam\\Korvanta]\n\"RarFilesize\"=dwo";
  WriteFile(Store.FilePath(), damaged);
  TRegistry registry;
  EXPECT_FALSE(registry.OpenKey(ProgramKey, false));
  EXPECT_EQ(ReadFile(Store.FilePath()), damaged) << "loading leaves it alone";
  TFixedWindow window;
  SaveSettings(window);
  EXPECT_EQ(ReadFile(Store.FilePath() + ".damaged"), damaged);
  EXPECT_EQ(ReadFile(Store.FilePath()), SavedFile);
}

TEST_F(RegistryFile, ADirectoryThatCannotBeCreatedMeansNothingIsWrittenOrReported) {
  // A regular file where a directory of the path should be stops even root.
  WriteFile(Store.ConfigHome() + "/blocked", "not a directory");
  TEnvironment xdg("XDG_CONFIG_HOME", (Store.ConfigHome() + "/blocked/config").c_str());
  TRegistry registry;
  EXPECT_FALSE(registry.OpenKey(ProgramKey, true));
  TFixedWindow window;
  EXPECT_NO_THROW(SaveSettings(window));
  EXPECT_EQ(ReadFile(Store.ConfigHome() + "/blocked"), "not a directory");
}

// Makes the n-th call of one file-system operation fail with an error, as a full disk or a
// read-only file system would, and puts the real calls back at the end.
class TFailingCalls {
public:
  TFailingCalls() : FSaved(FileSystemCalls()) {}
  ~TFailingCalls() { FileSystemCalls() = FSaved; }
  TFailingCalls(const TFailingCalls&) = delete;
  TFailingCalls& operator=(const TFailingCalls&) = delete;

  static inline int Countdown = 0;
  static inline int Error = 0;
  static bool Fails() {
    if (--Countdown != 0)
      return false;
    errno = Error;
    return true;
  }

private:
  TFileSystemCalls FSaved;
};

struct TFaultCase {
  const char* Name;
  void (*Install)();
  int FailingCall; // counted from the first value's; two flushes a value, the file's and its directory's
  int Error;
  const char* FailedValue;
};

void PrintTo(const TFaultCase& c, std::ostream* out) { *out << c.Name; }

const TFaultCase FaultCases[] = {
    {"DiskFullWritingTheFirstValue",
     [] {
       FileSystemCalls().Write = [](int fd, const void* data, std::size_t size) -> ssize_t {
         return TFailingCalls::Fails() ? -1 : ::write(fd, data, size);
       };
     },
     1, ENOSPC, "RarFilesize"},
    {"ReadOnlyRenamingTheSecondValue",
     [] {
       FileSystemCalls().Rename = [](const char* from, const char* to) {
         return TFailingCalls::Fails() ? -1 : ::rename(from, to);
       };
     },
     2, EROFS, "yEncLines"},
    {"FlushFailingForTheFifthValue",
     [] { FileSystemCalls().Fsync = [](int fd) { return TFailingCalls::Fails() ? -1 : ::fsync(fd); }; }, 9, EIO,
     "MainWindowPosLeft"},
};

class RegistryFileFault : public RegistryFile, public testing::WithParamInterface<TFaultCase> {};

TEST_P(RegistryFileFault, NamesTheValueAndKeepsTheOldFileIntact) {
  const std::string old = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Huvelstam\\Korvanta]\n"
                          "\"RarFilesize\"=dword:00000001\n\"yEncLines\"=dword:00000001\n"
                          "\"RarFilesizeType\"=dword:00000001\n\"MainWindowPosTop\"=dword:00000001\n"
                          "\"MainWindowPosLeft\"=dword:00000001\n";
  WriteFile(Store.FilePath(), old);
  {
    TFailingCalls failing;
    GetParam().Install();
    TFailingCalls::Countdown = GetParam().FailingCall;
    TFailingCalls::Error = GetParam().Error;
    TFixedWindow window;
    try {
      SaveSettings(window);
      FAIL() << "saved";
    } catch (const ERegistryException& e) {
      EXPECT_EQ(e.Message(), "Failed to set data for '" + std::string(GetParam().FailedValue) + "'");
    }
  }
  EXPECT_TRUE(ParseRegFile(ReadFile(Store.FilePath()))) << "the file is whole";
  EXPECT_EQ(Store.Get(ProgramKey, GetParam().FailedValue), TStored::Dword(1));
  EXPECT_EQ(Store.Get(ProgramKey, "RarFilesize"), TStored::Dword(GetParam().FailingCall == 1 ? 1 : 15));
  for (const auto& entry : fs::directory_iterator(Store.ConfigHome() + "/Huvelstam"))
    EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << "left behind: " << entry.path();
}

INSTANTIATE_TEST_SUITE_P(RegistryFile, RegistryFileFault, testing::ValuesIn(FaultCases),
                         [](const auto& info) { return std::string(info.param.Name); });

bool LockIsFree(const std::string& path) {
  int fd = ::open((path + ".lock").c_str(), O_RDONLY | O_CLOEXEC);
  bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (fd >= 0)
    ::close(fd);
  return free;
}

TEST_F(RegistryFile, AnOpenKeyHoldsTheLockUntilItIsClosedOrReleased) {
  WriteOne("V", 1);
  {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(ProgramKey, false));
    EXPECT_FALSE(LockIsFree(Store.FilePath()));
    registry.CloseKey();
    EXPECT_TRUE(LockIsFree(Store.FilePath()));
    ASSERT_TRUE(registry.OpenKey(ProgramKey, true));
    EXPECT_FALSE(LockIsFree(Store.FilePath()));
  }
  EXPECT_TRUE(LockIsFree(Store.FilePath())) << "released with the object";
}

TEST_F(RegistryFile, ALoadWaitsForASaveInProgressAndSeesItWhole) {
  TFixedWindow window;
  SaveSettings(window); // 15, 3000, 2, 360, -2000
  TRegistry saving;
  ASSERT_TRUE(saving.OpenKey(ProgramKey, true));
  saving.WriteInteger("RarFilesize", 20);

  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  pid_t child = ::fork();
  if (child == 0) {
    // A copy of the parent's lock descriptor would share its lock; a second program has none.
    for (int fd = 3; fd < 1024; ++fd)
      if (fd != pipeFds[1])
        ::close(fd);
    TRegistry loading;
    std::int32_t values[2] = {0, 0};
    if (loading.OpenKey(ProgramKey, false)) {
      values[0] = loading.ReadInteger("RarFilesize");
      values[1] = loading.ReadInteger("MainWindowPosLeft");
    }
    [[maybe_unused]] ssize_t written = ::write(pipeFds[1], values, sizeof values);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  ::usleep(200'000);
  EXPECT_EQ(::waitpid(child, nullptr, WNOHANG), 0) << "the load did not wait";
  saving.WriteInteger("MainWindowPosLeft", 40);
  saving.CloseKey();
  std::int32_t values[2] = {0, 0};
  EXPECT_EQ(::read(pipeFds[0], values, sizeof values), static_cast<ssize_t>(sizeof values));
  ::close(pipeFds[0]);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(values[0], 20);
  EXPECT_EQ(values[1], 40);
}

} // namespace
