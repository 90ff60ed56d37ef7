// The file behind TRegistry outside Windows: where it lives, what it looks like, what becomes
// of a file it cannot read or of content it does not own, and how it fails.
#include "Registry.h"

#include "DurableFile.h"
#include "Exception.h"
#include "RegFile.h"
#include "RunProcess.h"
#include "Settings.h"
#include "StoreSandbox.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace korvanta;
using namespace korvanta::test;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty text, so comparing with a text that is not empty
// also checks that the file is there.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Makes the folders on the way and replaces what the file held. The stream is a temporary, so the
// bytes are flushed and the file is closed by the end of the statement.
void WriteFile(const std::string& path, std::string_view bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Everything in the store's folder but the file and its lock: temporaries, set-aside files.
std::vector<std::string> Leftovers(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    std::string name = entry.path().filename().string();
    // A test that expects an empty list thus rules out temporaries and set-aside files together,
    // while the lock file may stay.
    if (name != "Korvanta.reg" && name != "Korvanta.reg.lock")
      names.push_back(name);
  }
  return names;
}

// The object goes at the end of the function and releases the key's lock with it. A failed
// assertion leaves this function only, not the test that called it.
void WriteOne(std::string_view name, std::int32_t value) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(ProgramKey, true));
  registry.WriteInteger(name, value);
}

// Sets an environment variable for one test and puts the old value back.
class TEnvironment {
public:
  // A null value unsets the variable. The old text is copied first, because the pointer from
  // getenv may not survive the change.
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
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* FName;
  // Empty when the variable was not set, so that the destructor unsets it again instead of leaving
  // it empty.
  std::optional<std::string> FOld;
};

// Ends the test program, failed, when what it guards hangs.
class TWatchdog {
public:
  // The default action of SIGALRM ends the process, so even a test blocked in a system call cannot
  // hang the run.
  explicit TWatchdog(unsigned seconds) {
    std::signal(SIGALRM, SIG_DFL); // it may come ignored from the parent process
    ::alarm(seconds);
  }
  // Cancels the pending alarm, which would otherwise end the program during a later test.
  ~TWatchdog() { ::alarm(0); }
};

class RegistryFile : public testing::Test {
protected:
  // Each test gets a new fixture and so an empty directory. What a test declares locally, such as
  // replaced calls or variables, is put back before this member removes the directory.
  TStoreSandbox Store;
};

// One row for each state of XDG_CONFIG_HOME; Expected is the path that the saved file must then
// have.
struct TLocationCase {
  const char* Name;
  const char* ConfigHome; // nullptr: unset; "<sandbox>": the sandbox's absolute directory
  const char* Expected;   // below the sandbox directory, which also serves as HOME
};

// GoogleTest finds this by its name and prints the row's name instead of its bytes; the other case
// types have one for the same reason.
void PrintTo(const TLocationCase& c, std::ostream* out) { *out << c.Name; }

const TLocationCase LocationCases[] = {
    {"ConfigHomeAbsolute", "<sandbox>", "Huvelstam/Korvanta.reg"},
    {"ConfigHomeUnset", nullptr, ".config/Huvelstam/Korvanta.reg"},
    {"ConfigHomeEmpty", "", ".config/Huvelstam/Korvanta.reg"},
    {"ConfigHomeRelative", "relative/config", ".config/Huvelstam/Korvanta.reg"},
};

class RegistryFileLocation : public RegistryFile,
                             public testing::WithParamInterface<TLocationCase> {};

TEST_P(RegistryFileLocation, FollowsTheXdgBaseDirectories) {
  const std::string sandbox = Store.ConfigHome();
  // HOME points into the sandbox too, so the rows that fall back to .config do not touch the real
  // home directory.
  TEnvironment home("HOME", sandbox.c_str());
  const char* configHome = GetParam().ConfigHome;
  // The sandbox's name is known only at run time, so the table holds a marker that is replaced
  // here. The other rows leave this empty and pass their own value on, including null for unset.
  const std::string absolute = configHome && std::string(configHome) == "<sandbox>" ? sandbox : "";
  TEnvironment xdg("XDG_CONFIG_HOME", absolute.empty() ? configHome : absolute.c_str());
  WriteOne("V", 1);
  EXPECT_TRUE(fs::exists(sandbox + "/" + GetParam().Expected));
  EXPECT_FALSE(fs::exists("relative")) << "a relative XDG_CONFIG_HOME is ignored";
}

INSTANTIATE_TEST_SUITE_P(RegistryFile, RegistryFileLocation, testing::ValuesIn(LocationCases),
                         RowName());

// The settings of the store's file below, for the saves made here.
const TSettings Fixed{"15", 3000, TFilesizeType::fstMB, 360, -2000};

// The exact bytes that saving Fixed gives: 15 is 0xf, 3000 is 0xbb8, 360 is 0x168, and -2000 is
// written as its 32-bit two's complement, 2^32 - 2000 = 0xfffff830. Several tests compare with
// this text, so it has to change together with Fixed.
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
  // Opening without permission to create fails when there is no file; the caller then keeps its
  // defaults.
  EXPECT_FALSE(registry.OpenKey(ProgramKey, false));
  EXPECT_TRUE(fs::is_empty(Store.ConfigHome()));
}

TEST_F(RegistryFile, TheFirstSaveWritesTheRegistryEditorsFormat) {
  SaveSettings(Fixed);
  EXPECT_EQ(ReadFile(Store.FilePath()), SavedFile);
}

// UTF-16LE with its byte-order mark, as the Windows registry editor exports.
std::string Utf16(std::u16string_view text) {
  // The two bytes are appended as a list and not as a C string, since the high byte is zero for
  // plain ASCII and would end the string.
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text)
    bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  return bytes;
}

TEST_F(RegistryFile, AFileFromTheWindowsRegistryEditorIsReadAndKeepsItsFormAndWhatIsNotOurs) {
  // With the lines that the registry editor accepts besides values: a deleted value, a deleted
  // key, a default value.
  const std::u16string exported = u"Windows Registry Editor Version 5.00\r\n\r\n"
                                  u"[HKEY_CURRENT_USER\\Software\\Huvelstam]\r\n\r\n"
                                  u"[HKEY_CURRENT_USER\\Software\\Huvelstam\\Korvanta]\r\n"
                                  u"\"RarFilesize\"=dword:00000020\r\n"
                                  u"\"yEncLines\"=dword:00001388\r\n"
                                  u"\"Note\"=hex(2):25,00,54,00,45,00,4d,00,50,00,25,00,00,00\r\n"
                                  u"\"Naam\"=\"Zo\u00eb \u20ac\"\r\n"
                                  u"\"RarFilesizeType\"=dword:00000001\r\n"
                                  u"\"MainWindowPosTop\"=dword:00000064\r\n"
                                  u"\"MainWindowPosLeft\"=dword:000000c8\r\n"
                                  u"@=\"default\"\r\n"
                                  u"\"Gone\"=-\r\n\r\n"
                                  u"[-HKEY_CURRENT_USER\\Software\\Huvelstam\\Old]\r\n\r\n";
  WriteFile(Store.FilePath(), Utf16(exported));
  {
    // In a block of its own, so that the key is closed and its lock released before the save
    // below. 0x20 is 32 and 0xc8 is 200.
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(ProgramKey, false));
    EXPECT_EQ(registry.ReadInteger("RarFilesize"), 32);
    EXPECT_EQ(registry.ReadInteger("MainWindowPosLeft"), 200);
  }
  SaveSettings(Fixed);
  // Only the numbers of the five settings differ from the text above. Their places among the
  // foreign lines, the line ends, the encoding and the deletion lines must stay the same.
  const std::u16string saved = u"Windows Registry Editor Version 5.00\r\n\r\n"
                               u"[HKEY_CURRENT_USER\\Software\\Huvelstam]\r\n\r\n"
                               u"[HKEY_CURRENT_USER\\Software\\Huvelstam\\Korvanta]\r\n"
                               u"\"RarFilesize\"=dword:0000000f\r\n"
                               u"\"yEncLines\"=dword:00000bb8\r\n"
                               u"\"Note\"=hex(2):25,00,54,00,45,00,4d,00,50,00,25,00,00,00\r\n"
                               u"\"Naam\"=\"Zo\u00eb \u20ac\"\r\n"
                               u"\"RarFilesizeType\"=dword:00000002\r\n"
                               u"\"MainWindowPosTop\"=dword:00000168\r\n"
                               u"\"MainWindowPosLeft\"=dword:fffff830\r\n"
                               u"@=\"default\"\r\n"
                               u"\"Gone\"=-\r\n\r\n"
                               u"[-HKEY_CURRENT_USER\\Software\\Huvelstam\\Old]\r\n\r\n";
  EXPECT_EQ(ReadFile(Store.FilePath()), Utf16(saved));
}

TEST_F(RegistryFile, ARegedit4FileStaysOneWithItsValueLinesAsTheyWere) {
  // Holds two things that a rewrite could easily change: a hex value continued on a second line,
  // and the single byte EB, which is not valid UTF-8 here.
  const std::string old = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Huvelstam\\Korvanta]\n"
                          "\"Path\"=hex(2):25,00,54,00,45,00,4d,00,50,00,25,00,\\\n  00,00\n"
                          "\"Ansi\"=\"Zo\xEB\"\n";
  WriteFile(Store.FilePath(), old);
  SaveSettings(Fixed);
  // None of the five settings was in the file, so their lines are added after the last value of
  // the section, cut from SavedFile without its header.
  EXPECT_EQ(ReadFile(Store.FilePath()), old + SavedFile.substr(SavedFile.find("\"RarFilesize")));
}

TEST_F(RegistryFile, AnUnreadableFileGivesDefaultsAndIsKeptAsideAtTheNextSave) {
  // Cut off in the middle of a value, as a half-written file would be.
  const std::string damaged =
      "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Huvelstam\\Korvanta]\n\"RarFilesize\"=dwo";
  WriteFile(Store.FilePath(), damaged);
  TRegistry registry;
  EXPECT_FALSE(registry.OpenKey(ProgramKey, false));
  // Checked before the save, since only a save may move the damaged file aside.
  EXPECT_EQ(ReadFile(Store.FilePath()), damaged) << "loading leaves it alone";
  SaveSettings(Fixed);
  EXPECT_EQ(ReadFile(Store.FilePath() + ".damaged"), damaged);
  EXPECT_EQ(ReadFile(Store.FilePath()), SavedFile);
}

TEST_F(RegistryFile, ADirectoryThatCannotBeCreatedMeansNothingIsWrittenOrReported) {
  // A regular file where a directory of the path should be stops even root.
  WriteFile(Store.ConfigHome() + "/blocked", "not a directory");
  TEnvironment xdg("XDG_CONFIG_HOME", (Store.ConfigHome() + "/blocked/config").c_str());
  TRegistry registry;
  // Even with permission to create, the open gives false rather than an exception, and the save
  // below passes over it in silence. A write that fails later is reported instead, as the fault
  // tests show.
  EXPECT_FALSE(registry.OpenKey(ProgramKey, true));
  EXPECT_NO_THROW(SaveSettings(Fixed));
  EXPECT_EQ(ReadFile(Store.ConfigHome() + "/blocked"), "not a directory");
}

// Makes the n-th call of one file-system operation fail with an error, as a full disk or a
// read-only file system would, and puts the real calls back at the end.
class TFailingCalls {
public:
  // Copies the whole table of calls, so a test may replace several of them and the destructor
  // still puts them all back, also when an assertion or an exception ends the test early.
  TFailingCalls() : FSaved(FileSystemCalls()) {}
  ~TFailingCalls() { FileSystemCalls() = FSaved; }
  TFailingCalls(const TFailingCalls&) = delete;
  TFailingCalls& operator=(const TFailingCalls&) = delete;

  // Static, because the replacement calls are lambdas without captures and have no object to
  // reach. They keep their values between tests, so a test sets them before the calls it counts.
  static inline int Countdown = 0;
  static inline int Error = 0;
  static bool Fails() {
    // Exactly one call fails: from 2 the countdown goes to 1 (passes), 0 (fails), then -1 and on
    // down (passes). A start of 0 therefore lets the calls through.
    if (--Countdown != 0)
      return false;
    // Set just before the return, as the caller looks at errno after a failed call.
    errno = Error;
    return true;
  }

private:
  TFileSystemCalls FSaved;
};

// The order in which a save writes the settings; FailedValue in the fault cases is an index into
// this list and into FixedValues.
const char* const Order[] = {"RarFilesize", "yEncLines", "RarFilesizeType", "MainWindowPosTop",
                             "MainWindowPosLeft"};
// The numbers of Fixed as the store holds them, for comparing with what the sandbox reads back.
const std::uint32_t FixedValues[] = {15, 3000, 2, 360, static_cast<std::uint32_t>(-2000)};

struct TFaultCase {
  const char* Name;
  // Run after a TFailingCalls has been made, whose destructor then undoes the replacement.
  void (*Install)();
  int FailingCall; // counted from the first value's; two flushes a value, the file's and its
                   // directory's
  int Error;
  int FailedValue; // its place in the order of the writes
};

void PrintTo(const TFaultCase& c, std::ostream* out) { *out << c.Name; }

// Counts each call and passes those that are not to fail to the real one, so the rest of the save
// happens on the disk as usual. The next two functions do the same for their calls.
void FailWrites() {
  FileSystemCalls().Write = [](int fd, const void* data, std::size_t size) -> ssize_t {
    return TFailingCalls::Fails() ? -1 : ::write(fd, data, size);
  };
}
void FailRenames() {
  FileSystemCalls().Rename = [](const char* from, const char* to) {
    return TFailingCalls::Fails() ? -1 : ::rename(from, to);
  };
}
void FailFlushes() {
  FileSystemCalls().Fsync = [](int fd) { return TFailingCalls::Fails() ? -1 : ::fsync(fd); };
}

// With one write and one rename a value, call n belongs to value n. Flushes come in pairs: the
// first four values use eight, so the ninth is the flush of the fifth value's file.
const TFaultCase FaultCases[] = {
    {"DiskFullWritingTheFirstValue", FailWrites, 1, ENOSPC, 0},
    {"ReadOnlyRenamingTheSecondValue", FailRenames, 2, EROFS, 1},
    {"DiskFullWritingTheThirdValue", FailWrites, 3, ENOSPC, 2},
    {"ReadOnlyRenamingTheFourthValue", FailRenames, 4, EROFS, 3},
    {"FlushFailingForTheFifthValue", FailFlushes, 9, EIO, 4},
};

class RegistryFileFault : public RegistryFile, public testing::WithParamInterface<TFaultCase> {};

// The first value that cannot be written ends the save: the ones before it are written, it and
// the ones after it keep their old values.
TEST_P(RegistryFileFault, NamesTheValueWritesTheOnesBeforeAndKeepsTheFileWhole) {
  // Each value starts as 1, which none of the new settings equals, so a kept value can be told
  // from a written one.
  const std::string old =
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Huvelstam\\Korvanta]\n"
      "\"RarFilesize\"=dword:00000001\n\"yEncLines\"=dword:00000001\n"
      "\"RarFilesizeType\"=dword:00000001\n\"MainWindowPosTop\"=dword:00000001\n"
      "\"MainWindowPosLeft\"=dword:00000001\n";
  WriteFile(Store.FilePath(), old);
  {
    // The saved table must be taken before Install replaces a call; otherwise the replacement
    // would be what the destructor puts back.
    TFailingCalls failing;
    GetParam().Install();
    TFailingCalls::Countdown = GetParam().FailingCall;
    TFailingCalls::Error = GetParam().Error;
    try {
      SaveSettings(Fixed);
      // Reached only if no exception came; a save that hides the error fails the test here.
      FAIL() << "saved";
    } catch (const ERegistryException& e) {
      // In the window's language (Dutch here), not the store's English.
      EXPECT_EQ(e.Message(), "De instelling '" + std::string(Order[GetParam().FailedValue]) +
                                 "' kon niet worden opgeslagen");
    }
  }
  EXPECT_TRUE(ParseRegFile(ReadFile(Store.FilePath()))) << "the file is whole";
  // With FailedValue 2, for example, the first two settings must be 15 and 3000 and the last three
  // still 1.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Store.Get(ProgramKey, Order[i]),
              TStored::Dword(i < GetParam().FailedValue ? FixedValues[i] : 1))
        << Order[i];
  // A failed write or rename must also take its temporary file away.
  for (const auto& entry : fs::directory_iterator(Store.ConfigHome() + "/Huvelstam"))
    EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos)
        << "left behind: " << entry.path();
}

INSTANTIATE_TEST_SUITE_P(RegistryFile, RegistryFileFault, testing::ValuesIn(FaultCases), RowName());

// The post dialog's values go on past one that cannot be written: the others are written, and
// the failure, named in the window's language, comes at the end.
TEST_F(RegistryFile, APostValueThatCannotBeWrittenLeavesTheOthersWrittenAndIsRaisedLast) {
  // The old values differ from those saved below, so each of the four shows whether it was
  // written.
  WriteFile(Store.FilePath(), "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Huvelstam\\Korvanta]\n"
                              "\"PostSize\"=\"1\"\n\"PostSizeType\"=dword:00000001\n"
                              "\"PostName\"=\"old\"\n\"Redundancy\"=dword:00000001\n");
  {
    TFailingCalls failing;
    FailRenames();
    // The first rename puts PostSize in place and the second, for PostSizeType, fails. The
    // countdown is then past zero, so the renames for PostName and Redundancy work.
    TFailingCalls::Countdown = 2; // the second value's
    TFailingCalls::Error = EROFS;
    try {
      SavePostSettings({"20", 4, "holiday", 25});
      FAIL() << "saved";
    } catch (const ERegistryException& e) {
      EXPECT_EQ(e.Message(), "De instelling 'PostSizeType' kon niet worden opgeslagen");
    }
  }
  EXPECT_EQ(Store.Get(ProgramKey, "PostSize"), TStored::String("20"));
  EXPECT_EQ(Store.Get(ProgramKey, "PostSizeType"), TStored::Dword(1));
  // This value and the next come after the failed one in the save, so they show that it went on.
  EXPECT_EQ(Store.Get(ProgramKey, "PostName"), TStored::String("holiday"));
  EXPECT_EQ(Store.Get(ProgramKey, "Redundancy"), TStored::Dword(25));
}

// Some network and FUSE file systems refuse to flush a directory (EINVAL). The rename has put
// the new file in place by then: the save has succeeded, and the close goes through.
TEST_F(RegistryFile, AFolderThatCannotBeFlushedDoesNotFailTheSave) {
  TFailingCalls failing;
  FileSystemCalls().Fsync = [](int fd) {
    // The same call flushes files and directories, so the descriptor is asked which it is; only a
    // directory is refused, and the files are flushed for real.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
      errno = EINVAL;
      return -1;
    }
    return ::fsync(fd);
  };
  // The capture starts just before the save, so that it holds only what the save itself tells.
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(SaveSettings(Fixed));
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReadFile(Store.FilePath()), SavedFile);
  // Each of the five values flushes the directory, so a message for each failure would give five
  // lines; at most one is accepted.
  EXPECT_LE(std::count(told.begin(), told.end(), '\n'), 1) << told;
}

struct TKeptAsideCase {
  const char* Name;
  bool LinksAvailable; // else the old file is renamed aside, and must come back
};

void PrintTo(const TKeptAsideCase& c, std::ostream* out) { *out << c.Name; }

const TKeptAsideCase KeptAsideCases[] = {
    {"WithLinks", true},
    {"WithoutLinks", false},
};

class RegistryFileKeptAside : public RegistryFile,
                              public testing::WithParamInterface<TKeptAsideCase> {};

// A damaged file that is to be kept aside stays where it was when the new file cannot take its
// place; the next save that works keeps it aside.
TEST_P(RegistryFileKeptAside, StaysInPlaceWhenTheNewFileCannotBePutThere) {
  // Ends inside the name of a value, so the file cannot be read and the save has to keep it aside.
  const std::string damaged = "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Huvelstam\\Korvanta]\n\"R";
  WriteFile(Store.FilePath(), damaged);
  TFailingCalls failing;
  // Acts as a file system without hard links, where the old file can only be moved and must be
  // moved back on failure.
  if (!GetParam().LinksAvailable)
    FileSystemCalls().Link = [](const char*, const char*) {
      errno = EPERM;
      return -1;
    };
  // Told apart by the source name: the temporary has .tmp- in it, the old file has not. The test
  // on the name comes first, so that renames of the old file, aside or back, do not use up the
  // countdown.
  FileSystemCalls().Rename = [](const char* from, const char* to) {
    // Only the rename of the new file over the old one fails.
    if (std::string_view(from).find(".tmp-") != std::string_view::npos && TFailingCalls::Fails())
      return -1;
    return ::rename(from, to);
  };
  TFailingCalls::Countdown = 1;
  TFailingCalls::Error = EIO;
  EXPECT_THROW(SaveSettings(Fixed), ERegistryException);
  EXPECT_EQ(ReadFile(Store.FilePath()), damaged);
  // Neither the temporary nor a second name for the damaged file may be left after the failure.
  EXPECT_EQ(Leftovers(Store.ConfigHome() + "/Huvelstam"), std::vector<std::string>{});
  // The countdown has passed zero, so this rename works. In the case without links Link still
  // fails, so the old file is set aside by a rename here too.
  SaveSettings(Fixed);
  EXPECT_EQ(ReadFile(Store.FilePath()), SavedFile);
  EXPECT_EQ(ReadFile(Store.FilePath() + ".damaged"), damaged);
}

INSTANTIATE_TEST_SUITE_P(RegistryFile, RegistryFileKeptAside, testing::ValuesIn(KeptAsideCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Each damaged file is kept under a name of its own, whichever way it was set aside: none
// replaces one kept before.
TEST_F(RegistryFile, EachDamagedFileIsKeptUnderANameOfItsOwn) {
  // The two texts differ, so that the end of the test can tell which file went under which name.
  const std::string first = "REGEDIT4\n[first";
  const std::string third = "REGEDIT4\n[third";
  WriteFile(Store.FilePath(), first);
  SaveSettings(Fixed);
  // The good file just saved makes way for a pipe, a damaged entry of another kind.
  fs::remove(Store.FilePath());
  ASSERT_EQ(::mkfifo(Store.FilePath().c_str(), 0600), 0);
  SaveSettings(Fixed);
  WriteFile(Store.FilePath(), third);
  SaveSettings(Fixed);
  EXPECT_EQ(ReadFile(Store.FilePath()), SavedFile);
  EXPECT_EQ(ReadFile(Store.FilePath() + ".damaged"), first);
  // Looks at the type only, since opening a pipe without a writer would wait. The numbers run on
  // over all kinds: the plain name first, then -2 and -3.
  EXPECT_EQ(fs::symlink_status(Store.FilePath() + ".damaged-2").type(), fs::file_type::fifo);
  EXPECT_EQ(ReadFile(Store.FilePath() + ".damaged-3"), third);
}

// Opens the lock file anew, because a flock belongs to the opened file and so also conflicts with
// one held elsewhere in this process. LOCK_NB answers at once, and closing gives up a lock it may
// have got. Without a lock file the answer is false.
bool LockIsFree(const std::string& path) {
  int fd = ::open((path + ".lock").c_str(), O_RDONLY | O_CLOEXEC);
  bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (fd >= 0)
    ::close(fd);
  return free;
}

TEST_F(RegistryFile, AnOpenKeyHoldsTheLockUntilItIsClosedOrReleased) {
  // Makes the file and its lock file, which LockIsFree needs in order to answer true.
  WriteOne("V", 1);
  {
    TRegistry registry;
    // Opened for reading only, and this holds the lock as well.
    ASSERT_TRUE(registry.OpenKey(ProgramKey, false));
    EXPECT_FALSE(LockIsFree(Store.FilePath()));
    registry.CloseKey();
    EXPECT_TRUE(LockIsFree(Store.FilePath()));
    // The same object can be opened again after a close, and takes the lock anew.
    ASSERT_TRUE(registry.OpenKey(ProgramKey, true));
    EXPECT_FALSE(LockIsFree(Store.FilePath()));
  }
  EXPECT_TRUE(LockIsFree(Store.FilePath())) << "released with the object";
}

// The loading process tells through the pipe when it finds the lock taken ('w'), and then sends
// 'v' and the two values it read. The save goes on only once the load is known to wait.
int LoadReport = -1;

TEST_F(RegistryFile, ALoadWaitsForASaveInProgressAndSeesItWhole) {
  SaveSettings(Fixed);
  TRegistry saving;
  ASSERT_TRUE(saving.OpenKey(ProgramKey, true));
  // One value is already on the disk and the other is not, so a load that did not wait would read
  // 20 beside the old -2000.
  saving.WriteInteger("RarFilesize", 20);

  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  TWatchdog watchdog(30);
  pid_t child = ::fork();
  // The child is a copy of the whole test program, so it leaves by _exit: it must not return into
  // the test framework nor run the destructor that removes the sandbox.
  if (child == 0) {
    // A copy of the parent's lock descriptor would share its lock; a second program has none.
    for (int fd = 3; fd < 1024; ++fd)
      if (fd != pipeFds[1])
        ::close(fd);
    LoadReport = pipeFds[1];
    // Replaces the call in the child's copy of the table only; the parent, which shares no memory
    // with it, keeps its own.
    FileSystemCalls().Flock = [](int fd, int operation) {
      const int result = ::flock(fd, operation);
      // The lock may be tried many times while it is taken, but the parent reads a single 'w', so
      // only the first refusal is told.
      static bool told = false;
      if (result != 0 && errno == EWOULDBLOCK && !told) {
        told = true;
        [[maybe_unused]] ssize_t written = ::write(LoadReport, "w", 1);
        // The write to the pipe may change errno, and the caller needs the original reason to know
        // that the lock is merely taken.
        errno = EWOULDBLOCK;
      }
      return result;
    };
    TRegistry loading;
    // If the key cannot be opened these zeros are sent, and the parent's comparisons with 20 and
    // 40 fail.
    std::int32_t values[2] = {0, 0};
    if (loading.OpenKey(ProgramKey, false)) {
      values[0] = loading.ReadInteger("RarFilesize");
      values[1] = loading.ReadInteger("MainWindowPosLeft");
    }
    [[maybe_unused]] ssize_t written = ::write(LoadReport, "v", 1);
    written = ::write(LoadReport, values, sizeof values);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  char first = 0;
  // Waits for the child's first byte. The parent has closed its own writing end, so a child that
  // dies gives an end of file here instead of a wait without end.
  EXPECT_EQ(::read(pipeFds[0], &first, 1), 1);
  EXPECT_EQ(first, 'w') << "the load did not wait";
  saving.WriteInteger("MainWindowPosLeft", 40);
  saving.CloseKey();
  char tag = first;
  // If the load did not wait, the first byte was already the 'v', and reading one more would take
  // a byte of the values.
  if (first == 'w') {
    EXPECT_EQ(::read(pipeFds[0], &tag, 1), 1);
  }
  EXPECT_EQ(tag, 'v');
  std::int32_t values[2] = {0, 0};
  EXPECT_EQ(::read(pipeFds[0], values, sizeof values), static_cast<ssize_t>(sizeof values));
  ::close(pipeFds[0]);
  ::waitpid(child, nullptr, 0);
  // Both values must come from the same finished save.
  EXPECT_EQ(values[0], 20);
  EXPECT_EQ(values[1], 40);
}

// The modes are set on the folder, the file in it and the directory above; FolderMode and FileMode
// have no effect in a row that makes no folder.
struct TUnwritableCase {
  const char* Name;
  bool MakeFolder;
  fs::perms FolderMode, FileMode, ConfigHomeMode;
};

void PrintTo(const TUnwritableCase& c, std::ostream* out) { *out << c.Name; }

using fs::perms;
// Mode 0555: the directory can be listed and entered, but nothing can be created, renamed or
// removed in it.
constexpr perms ReadOnlyDir = perms::owner_read | perms::owner_exec | perms::group_read |
                              perms::group_exec | perms::others_read | perms::others_exec;
constexpr perms OpenDir = perms::all;
constexpr perms ReadOnlyFile = perms::owner_read | perms::group_read | perms::others_read;
// Mode 0644, so only the owner can write; another user is stopped by it as by ReadOnlyFile.
constexpr perms UsualFile = ReadOnlyFile | perms::owner_write;

const TUnwritableCase UnwritableCases[] = {
    {"FolderNotWritable", true, ReadOnlyDir, UsualFile, ReadOnlyDir},
    {"FileNotWritableInAWritableFolder", true, OpenDir, ReadOnlyFile, ReadOnlyDir},
    {"ConfigHomeNotWritableAndNoFolder", false, OpenDir, UsualFile, ReadOnlyDir},
};

class RegistryFileUnwritable : public RegistryFile,
                               public testing::WithParamInterface<TUnwritableCase> {};

// Run by a user other than the files' owner: as root (the tests' usual user in CI, whom file
// modes do not stop) the save runs as nobody; otherwise as the user, whom the owner's modes stop.
TEST_P(RegistryFileUnwritable, NothingIsWrittenNothingReportedAndTheCloseGoesThrough) {
  const std::string folder = Store.ConfigHome() + "/Huvelstam";
  const std::string helper = Store.ConfigHome() + "/save-settings-once";
  // The save runs in a separate program, since the test itself may be root. The copy in the
  // sandbox gets modes that let another user run it.
  fs::copy_file(KORVANTA_SAVE_ONCE, helper);
  fs::permissions(helper, perms::owner_all | perms::group_read | perms::group_exec |
                              perms::others_read | perms::others_exec);
  if (GetParam().MakeFolder) {
    // The content comes first, then the file's mode, then the folder's. The other way round a user
    // who is not root would be stopped by the modes set here.
    WriteFile(Store.FilePath(), SavedFile);
    fs::permissions(Store.FilePath(), GetParam().FileMode);
    fs::permissions(folder, GetParam().FolderMode);
  }
  // Last, because the helper and the folder could not be put into a read-only directory. It also
  // opens the directory to other users, as mkdtemp makes it for its owner alone.
  fs::permissions(Store.ConfigHome(), GetParam().ConfigHomeMode);
  // These settings differ from those in SavedFile, so a save that did get through would show.
  std::vector<std::string> command{helper, "20", "5000", "1", "100", "200"};
  // As root the helper is the command given to setpriv, whose options must come before it.
  if (::geteuid() == 0)
    command.insert(command.begin(), {"--reuid=nobody", "--regid=nogroup", "--clear-groups"});
  // Without root the helper is itself the program to run, so its path is dropped from the
  // arguments.
  const ProcessResult result =
      RunProcess(::geteuid() == 0 ? "/usr/bin/setpriv" : helper,
                 ::geteuid() == 0 ? command : std::vector(command.begin() + 1, command.end()));
  // Writable again before the checks, so that a failed one does not leave a directory that the
  // sandbox cannot empty.
  fs::permissions(Store.ConfigHome(), OpenDir);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.err, "");
  if (GetParam().MakeFolder) {
    EXPECT_EQ(ReadFile(Store.FilePath()), SavedFile);
    EXPECT_EQ(Leftovers(folder), std::vector<std::string>{});
    // No lock file either, even in the row where the folder is writable and only the file is not.
    EXPECT_FALSE(fs::exists(Store.FilePath() + ".lock"));
    fs::permissions(folder, OpenDir);
  } else {
    EXPECT_FALSE(fs::exists(folder));
  }
}

INSTANTIATE_TEST_SUITE_P(RegistryFile, RegistryFileUnwritable, testing::ValuesIn(UnwritableCases),
                         RowName());

// Make puts something other than a usable file at the store's path; KeptAs is the type that must
// be found under the .damaged name afterwards.
struct TNoFileCase {
  const char* Name;
  void (*Make)(const std::string& path);
  fs::file_type KeptAs;
};

void PrintTo(const TNoFileCase& c, std::ostream* out) { *out << c.Name; }

// Opening the pipe without a writer could wait without end, and /dev/zero can be read without end;
// neither may hold up the program.
const TNoFileCase NoFileCases[] = {
    {"Pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
     fs::file_type::fifo},
    {"Directory", [](const std::string& path) { fs::create_directory(path); },
     fs::file_type::directory},
    {"LinkToDevZero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
     fs::file_type::symlink},
    {"FileOverTheSizeLimit",
     [](const std::string& path) {
       WriteFile(path, SavedFile);
       // Lengthens the file to one byte more than the limit.
       fs::resize_file(path, ReadSizeLimit + 1);
     },
     fs::file_type::regular},
};

class RegistryFileNoFile : public RegistryFile, public testing::WithParamInterface<TNoFileCase> {};

TEST_P(RegistryFileNoFile, CountsAsDamagedWithoutWaitingAndIsSetAsideAtTheNextSave) {
  // Make creates only the last part of the path, so the folder has to be there.
  fs::create_directories(Store.ConfigHome() + "/Huvelstam");
  GetParam().Make(Store.FilePath());
  // A load or save that does wait ends the test program after 20 seconds.
  TWatchdog watchdog(20);
  {
    TRegistry registry;
    EXPECT_FALSE(registry.OpenKey(ProgramKey, false));
  }
  EXPECT_NO_THROW(SaveSettings(Fixed));
  EXPECT_EQ(ReadFile(Store.FilePath()), SavedFile);
  // symlink_status does not follow links, so a link must itself have been moved aside, not what it
  // points to.
  EXPECT_EQ(fs::symlink_status(Store.FilePath() + ".damaged").type(), GetParam().KeptAs);
}

INSTANTIATE_TEST_SUITE_P(RegistryFile, RegistryFileNoFile, testing::ValuesIn(NoFileCases),
                         RowName());

struct TNeverReadableCase {
  const char* Name;
  // The second path is a place outside the store's folder, needed only for the circle of two
  // links.
  void (*Make)(const std::string& path, const std::string& elsewhere);
  fs::file_type KeptAs;
};

void PrintTo(const TNeverReadableCase& c, std::ostream* out) { *out << c.Name; }

const TNeverReadableCase NeverReadableCases[] = {
    {"LinkToItself",
     [](const std::string& path, const std::string&) { fs::create_symlink("Korvanta.reg", path); },
     fs::file_type::symlink},
    {"LinksInACircle",
     [](const std::string& path, const std::string& elsewhere) {
       // The first link points at nothing until the second closes the circle.
       fs::create_symlink(elsewhere, path);
       fs::create_symlink(path, elsewhere);
     },
     fs::file_type::symlink},
    {"WritableButNotReadable",
     [](const std::string& path, const std::string&) {
       WriteFile(path, SavedFile);
       // Mode 0222, set after the content is written. The content is good, so it is only the
       // missing right to read that counts.
       fs::permissions(path, perms::owner_write | perms::group_write | perms::others_write);
     },
     fs::file_type::regular},
};

class RegistryFileNeverReadable : public RegistryFile,
                                  public testing::WithParamInterface<TNeverReadableCase> {};

// A path that no retry will ever read is set aside (the link itself, not where it leads) and a
// fresh file is saved, so that the close goes through. Run as nobody when the tests run as root,
// whom file modes do not stop.
TEST_P(RegistryFileNeverReadable, IsSetAsideAndTheSaveGoesThrough) {
  const std::string folder = Store.ConfigHome() + "/Huvelstam";
  const std::string elsewhere = Store.ConfigHome() + "/elsewhere.reg";
  const std::string helper = Store.ConfigHome() + "/save-settings-once";
  fs::create_directories(folder);
  fs::copy_file(KORVANTA_SAVE_ONCE, helper);
  // The save may run as another user, who must reach the helper and create, rename and remove
  // files in the store's folder.
  for (const std::string& directory : {Store.ConfigHome(), folder})
    fs::permissions(directory, OpenDir);
  GetParam().Make(Store.FilePath(), elsewhere);
  // Noted before the save, to check that what is set aside is still of the type that Make created.
  const auto before = fs::symlink_status(Store.FilePath()).type();
  // The same settings as Fixed, so the fresh file must equal SavedFile.
  std::vector<std::string> command{helper, "15", "3000", "2", "360", "-2000"};
  if (::geteuid() == 0)
    command.insert(command.begin(), {"--reuid=nobody", "--regid=nogroup", "--clear-groups"});
  const ProcessResult result =
      RunProcess(::geteuid() == 0 ? "/usr/bin/setpriv" : helper,
                 ::geteuid() == 0 ? command : std::vector(command.begin() + 1, command.end()));
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(ReadFile(Store.FilePath()), SavedFile);
  EXPECT_EQ(fs::symlink_status(Store.FilePath() + ".damaged").type(), before);
  EXPECT_EQ(fs::symlink_status(Store.FilePath() + ".damaged").type(), GetParam().KeptAs);
  // True only for the circle, the one row that makes a second link; that link must still be there
  // and lead to the store's path.
  if (fs::is_symlink(elsewhere)) {
    EXPECT_EQ(fs::read_symlink(elsewhere), Store.FilePath()) << "where the link leads stays";
  }
}

INSTANTIATE_TEST_SUITE_P(RegistryFile, RegistryFileNeverReadable,
                         testing::ValuesIn(NeverReadableCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// TargetExists tells whether the save must add to a file that is already there or create the one
// that the link names.
struct TLinkCase {
  const char* Name;
  bool Relative;
  bool TargetExists;
};

void PrintTo(const TLinkCase& c, std::ostream* out) { *out << c.Name; }

const TLinkCase LinkCases[] = {
    {"RelativeLinkToAFile", true, true},
    {"AbsoluteLinkToAFile", false, true},
    {"LinkToAFileNotYetThere", false, false},
};

class RegistryFileLink : public RegistryFile, public testing::WithParamInterface<TLinkCase> {};

TEST_P(RegistryFileLink, IsWrittenThroughAndStays) {
  const std::string dotfiles = Store.ConfigHome() + "/dotfiles";
  const std::string target = dotfiles + "/Korvanta.reg";
  fs::create_directories(dotfiles);
  fs::create_directories(Store.ConfigHome() + "/Huvelstam");
  // A value that the program does not own, to show that the file at the end of the link was read
  // and not just replaced.
  const std::string foreign =
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Huvelstam\\Korvanta]\n\"Mine\"=dword:00000007\n";
  if (GetParam().TargetExists)
    WriteFile(target, foreign);
  // The relative form counts from the store's folder, where the link lies: up one level, then into
  // dotfiles.
  const fs::path link =
      GetParam().Relative ? fs::path("../dotfiles/Korvanta.reg") : fs::path(target);
  fs::create_symlink(link, Store.FilePath());
  SaveSettings(Fixed);
  // A rename onto the link's own path would put a plain file in its place; the new file has to be
  // renamed onto the target instead.
  ASSERT_TRUE(fs::is_symlink(Store.FilePath()));
  EXPECT_EQ(fs::read_symlink(Store.FilePath()), link);
  EXPECT_EQ(ReadFile(target), GetParam().TargetExists
                                  ? foreign + SavedFile.substr(SavedFile.find("\"RarFilesize"))
                                  : SavedFile);
  // Both folders are looked at, since a temporary could be left beside the target or beside the
  // link.
  EXPECT_EQ(Leftovers(dotfiles), std::vector<std::string>{});
  EXPECT_EQ(Leftovers(Store.ConfigHome() + "/Huvelstam"), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(RegistryFile, RegistryFileLink, testing::ValuesIn(LinkCases), RowName());

TEST_F(RegistryFile, AReadErrorFailsTheSaveAndLeavesTheFileAsItWas) {
  const std::string old =
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Huvelstam\\Korvanta]\n\"Other\"=dword:00000001\n";
  WriteFile(Store.FilePath(), old);
  TFailingCalls failing;
  // Fails like a faulty disk and not like bad content. Such an error may pass, so the file must
  // not be set aside as damaged.
  FileSystemCalls().Read = [](int fd, void* data, std::size_t size) -> ssize_t {
    return TFailingCalls::Fails() ? -1 : ::read(fd, data, size);
  };
  TFailingCalls::Countdown = 1;
  TFailingCalls::Error = EIO;
  try {
    SaveSettings(Fixed);
    FAIL() << "saved";
  } catch (const ERegistryException& e) {
    // The first setting is named, because the file has to be read before even that one can be
    // written.
    EXPECT_EQ(e.Message(), "De instelling 'RarFilesize' kon niet worden opgeslagen");
  }
  EXPECT_EQ(ReadFile(Store.FilePath()), old);
  EXPECT_EQ(Leftovers(Store.ConfigHome() + "/Huvelstam"), std::vector<std::string>{});
  // Zero means that no call fails, since the next one takes the countdown to -1.
  TFailingCalls::Countdown = 0; // the next read works: the close can be tried again
  SaveSettings(Fixed);
  // The foreign value is still there after the second try, so the save worked from the old content
  // and not from an empty file.
  EXPECT_EQ(Store.Get(ProgramKey, "Other"), TStored::Dword(1));
  EXPECT_EQ(Store.Get(ProgramKey, "RarFilesize"), TStored::Dword(15));
}

// Another process that holds the lock file until the test lets it go.
class TLockHolder {
public:
  // Returns only when the other process has reported, so Holding is settled from then on. One pipe
  // carries that report; the other keeps the process waiting until its writing end is closed.
  explicit TLockHolder(const std::string& path) {
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0)
      throw std::runtime_error("pipe");
    // A process of its own, so that the lock is held as by a second program.
    FChild = ::fork();
    if (FChild == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      int fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
      char byte = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
      [[maybe_unused]] ssize_t written = ::write(ready[1], &byte, 1);
      // Nothing is ever written here: the read ends when the last writing end is closed. That is
      // why the child closes its own copy first. Its exit then releases the lock.
      [[maybe_unused]] ssize_t read = ::read(release[0], &byte, 1); // until the parent closes it
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    FRelease = release[1];
    char byte = 0;
    // A child that died without reporting gives an end of file, which counts as not holding.
    FHolding = ::read(ready[0], &byte, 1) == 1 && byte == 'y';
    ::close(ready[0]);
  }
  // The pipe must be closed before the wait, or each process would wait for the other. Once
  // waitpid returns the child has ended and the lock is free.
  ~TLockHolder() {
    ::close(FRelease);
    ::waitpid(FChild, nullptr, 0);
  }
  bool Holding() const { return FHolding; }

private:
  pid_t FChild = -1;
  int FRelease = -1;
  bool FHolding = false;
};

TEST_F(RegistryFile, ALockHeldElsewhereGivesTheDefaultsAtStartAndFailsTheSave) {
  SaveSettings(Fixed);
  const std::string before = ReadFile(Store.FilePath());
  // Started before the lock is taken, in case the load or the save waits for it without limit.
  TWatchdog watchdog(30);
  {
    TLockHolder holder(Store.FilePath());
    ASSERT_TRUE(holder.Holding());
    TRegistry loading;
    // The file exists and is good, but its lock cannot be had, so the open gives up and the
    // program would start with its defaults.
    EXPECT_FALSE(loading.OpenKey(ProgramKey, false));
    loading.CloseKey();
    try {
      SaveSettings(Fixed);
      FAIL() << "saved";
    } catch (const ERegistryException& e) {
      EXPECT_EQ(e.Message(), "De instelling 'RarFilesize' kon niet worden opgeslagen");
    }
    // Compared while the lock is still held; the failed save must not have written a part.
    EXPECT_EQ(ReadFile(Store.FilePath()), before);
  }
  // The holder's destructor has waited for its process to end, so this save finds the lock free.
  EXPECT_NO_THROW(SaveSettings(Fixed)) << "once the lock is free";
}

} // namespace
