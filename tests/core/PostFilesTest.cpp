// The walk of the files and folders of a post: each file once however it is reached, at any
// depth, and a walk that reports its count and stops when asked.
#include "PostFiles.h"
#include "Texts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include "OpenIn.h"

#include <windows.h>
#include <winternl.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace korvanta;

namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
// A file or folder made in the folder by its name there: under Wine a whole path longer than
// Linux's PATH_MAX cannot be opened at all.
HANDLE MakeIn(HANDLE folder, const std::wstring& name, bool isFolder) {
  return OpenIn(folder, name, isFolder ? FILE_LIST_DIRECTORY | FILE_TRAVERSE : GENERIC_WRITE,
                FILE_CREATE, isFolder ? FILE_DIRECTORY_FILE : FILE_NON_DIRECTORY_FILE);
}

// Removes the chains of folders below the folder, each folder with files and at most one
// subfolder, by moving each subfolder up before its folder is removed: no path grows past two
// names below the folder.
void RemoveChains(const fs::path& top) {
  const std::wstring root = L"\\\\?\\" + fs::absolute(top).wstring();
  const auto entries = [](const std::wstring& folder) {
    std::vector<std::pair<std::wstring, bool>> found;
    WIN32_FIND_DATAW data;
    const HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
      return found;
    do {
      const std::wstring name = data.cFileName;
      if (name != L"." && name != L"..")
        found.emplace_back(name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    return found;
  };
  int moved = 0;
  for (bool again = true; again;) {
    again = false;
    for (const auto& [name, isFolder] : entries(root)) {
      if (!isFolder)
        continue;
      const std::wstring folder = root + L"\\" + name;
      for (const auto& [inner, innerIsFolder] : entries(folder)) {
        if (!innerIsFolder) {
          ::DeleteFileW((folder + L"\\" + inner).c_str());
          continue;
        }
        ::MoveFileW((folder + L"\\" + inner).c_str(),
                    (root + L"\\up-" + std::to_wstring(++moved)).c_str());
        again = true;
      }
      ::RemoveDirectoryW(folder.c_str());
    }
  }
}
#endif

class PostFiles : public testing::Test {
protected:
  void SetUp() override {
    FDir = fs::temp_directory_path() /
           ("korvanta-walk-" + std::to_string(std::random_device()()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(FDir);
  }
  // rm removes a tree of any depth; remove_all would go by paths past the system's limit.
  void TearDown() override {
#ifdef _WIN32
    RemoveChains(FDir);
    fs::remove_all(FDir);
#else
    EXPECT_EQ(std::system(("rm -rf '" + FDir.string() + "'").c_str()), 0);
#endif
  }

  void File(const std::string& name, std::size_t size) {
    fs::create_directories((FDir / name).parent_path());
    std::ofstream(FDir / name, std::ios::binary) << std::string(size, 'x');
  }
  std::string Path(const std::string& name) const {
    return name.empty() ? FDir.string() : (FDir / name).string();
  }
  std::vector<std::string> Paths(const std::vector<std::string>& names) const {
    std::vector<std::string> paths;
    for (const std::string& name : names)
      paths.push_back(Path(name));
    return paths;
  }

  fs::path FDir;
};

TEST_F(PostFiles, CountEachFileOnceHoweverItIsReached) {
  File("a.bin", 1000);
  File("folder/b.bin", 20000);
  File("folder/inner/c.bin", 300000);
  File("folder/inner/empty", 0);
  File("big.bin", 5000000);
  // A hard link is a file of its own, as rar stores it.
  fs::create_hard_link(FDir / "folder/b.bin", FDir / "folder/hard-b.bin");
#ifndef _WIN32
  // Links inside a folder add nothing. (Windows lets only its administrators make them; the
  // walk of korvanta-calc.exe under Wine meets the links of Linux in its own test.)
  fs::create_symlink(FDir / "big.bin", FDir / "folder/link-to-big");
  fs::create_directory_symlink(FDir / "folder", FDir / "folder/inner/loop");
  fs::create_symlink(FDir / "big.bin", FDir / "named-link");
  fs::create_directory_symlink(FDir / "folder", FDir / "linked-folder");
#endif
  const std::int64_t folderBytes = 340000, folderFiles = 4;
  const std::int64_t allBytes = 5001000 + folderBytes, allFiles = 2 + folderFiles;
  struct {
    const char* name;
    std::vector<std::string> paths;
    std::int64_t bytes, files;
    bool links = false; // needs the symbolic links above
  } const cases[] = {
      {"OneFile", {"a.bin"}, 1000, 1},
      {"OneFolder", {"folder"}, folderBytes, folderFiles},
      {"Everything", {""}, allBytes, allFiles},
      {"FileTwice", {"a.bin", "a.bin"}, 1000, 1},
      {"FileByTwoPaths", {"a.bin", "folder/../a.bin"}, 1000, 1},
      {"FolderTwice", {"folder", "folder/"}, folderBytes, folderFiles},
      {"FolderThenAFileInIt", {"folder", "folder/inner/c.bin"}, folderBytes, folderFiles},
      {"FileThenTheFolderAboveIt", {"folder/inner/c.bin", "folder"}, folderBytes, folderFiles},
      {"FolderThenItsSubfolder", {"folder", "folder/inner"}, folderBytes, folderFiles},
      {"SubfolderThenTheFolderAboveIt", {"folder/inner", "folder"}, folderBytes, folderFiles},
      {"PartsBeforeAndAfterTheWhole",
       {"folder/inner/c.bin", "folder/inner", "", "a.bin", "folder"},
       allBytes,
       allFiles},
      {"TwoFoldersSideBySide", {"folder/inner", "a.bin"}, 301000, 3},
      {"NamedLinkIsFollowed", {"named-link"}, 5000000, 1, true},
      {"NamedLinkAndItsFile", {"named-link", "big.bin"}, 5000000, 1, true},
      {"FolderAndTheFileOfALinkInIt",
       {"folder", "big.bin"},
       folderBytes + 5000000,
       folderFiles + 1,
       true},
      {"FolderByItsLinkAndItself", {"linked-folder", "folder"}, folderBytes, folderFiles, true},
      {"SubfolderThroughALinkThenTheFolder",
       {"linked-folder/inner", "folder"},
       folderBytes,
       folderFiles,
       true},
      {"FolderThenAFileThroughALink",
       {"folder", "linked-folder/b.bin"},
       folderBytes,
       folderFiles,
       true},
      {"FileThroughALinkThenTheFolder",
       {"linked-folder/b.bin", "folder"},
       folderBytes,
       folderFiles,
       true},
      {"HardLinksNamedAreTwoFiles", {"folder/b.bin", "folder/hard-b.bin"}, 40000, 2},
      {"HardLinkNamedBesideItsFolder", {"folder/hard-b.bin", "folder"}, folderBytes, folderFiles},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
#ifdef _WIN32
    if (c.links)
      continue;
#endif
    const TPathsSize size = SizeOfPaths(Paths(c.paths));
    EXPECT_EQ(size.Bytes, c.bytes);
    EXPECT_EQ(size.Files, c.files);
    EXPECT_EQ(PostSizeOfPaths(Paths(c.paths)), c.bytes);
    // The files handed on one by one are the same ones, each once.
    std::vector<fs::path> seen;
    std::int64_t sum = 0;
    ForEachPostFile(Paths(c.paths), [&](const fs::path& path, std::int64_t bytes) {
      seen.push_back(fs::canonical(path));
      sum += bytes;
      EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(path)), bytes) << path;
    });
    EXPECT_EQ(sum, c.bytes);
    EXPECT_EQ(static_cast<std::int64_t>(seen.size()), c.files);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
  }
}

#ifndef _WIN32
std::size_t OpenDescriptors() {
  return static_cast<std::size_t>(
      std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}
#endif

// 3000 folders, one in the other, each with a file of one byte: paths past PATH_MAX and
// MAX_PATH, which only a walk relative to open folders gets through, and deeper than a walk may
// keep folders open. The hundredth also holds a folder beside the next, which the walk reaches
// after it has been far below.
TEST_F(PostFiles, WalkThousandsOfFoldersDeep) {
  constexpr int Depth = 3000, Side = 100, Files = Depth + 1;
  std::string bottom = FDir.string();
#ifdef _WIN32
  // Under Wine every open resolves its whole path on Linux while that is shorter than PATH_MAX,
  // which makes 3000 short names take minutes; below 20 names of 230 characters a path is past
  // PATH_MAX at once (and past 10000 characters at the bottom).
  const auto nameAt = [](int level) { return level < 20 ? std::string(230, 'n') : "d"; };
  HANDLE folder = ::CreateFileW(fs::absolute(FDir).wstring().c_str(),
                                FILE_LIST_DIRECTORY | FILE_TRAVERSE | SYNCHRONIZE, 7, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(folder, INVALID_HANDLE_VALUE);
  std::string named; // a path at the eleventh level, past MAX_PATH and short of PATH_MAX
  for (int level = 0; level < Depth; ++level) {
    const HANDLE file = MakeIn(folder, L"f", false);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << level;
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(file, "x", 1, &written, nullptr));
    ::CloseHandle(file);
    if (level == Side) {
      const HANDLE side = MakeIn(folder, L"e", true);
      const HANDLE sideFile = MakeIn(side, L"f", false);
      ASSERT_NE(sideFile, INVALID_HANDLE_VALUE);
      ASSERT_TRUE(::WriteFile(sideFile, "x", 1, &written, nullptr));
      ::CloseHandle(sideFile);
      ::CloseHandle(side);
    }
    const std::string name = nameAt(level);
    const HANDLE sub = MakeIn(folder, std::wstring(name.begin(), name.end()), true);
    ::CloseHandle(folder);
    ASSERT_NE(sub, INVALID_HANDLE_VALUE) << level;
    folder = sub;
    bottom += "\\" + name;
    if (level == 10)
      named = bottom;
  }
  ::CloseHandle(folder);
  ASSERT_GT(bottom.size(), 10000U);
  ASSERT_GT(named.size(), static_cast<std::size_t>(MAX_PATH));
#else
  int fd = ::open(FDir.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  for (int level = 0; level < Depth; ++level) {
    const int file = ::openat(fd, "f", O_WRONLY | O_CREAT, 0644);
    ASSERT_EQ(::write(file, "x", 1), 1);
    ::close(file);
    if (level == Side) {
      ASSERT_EQ(::mkdirat(fd, "e", 0755), 0);
      const int sideFile = ::openat(fd, "e/f", O_WRONLY | O_CREAT, 0644);
      ASSERT_EQ(::write(sideFile, "x", 1), 1);
      ::close(sideFile);
    }
    ASSERT_EQ(::mkdirat(fd, "d", 0755), 0);
    const int sub = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
    ::close(fd);
    ASSERT_GE(sub, 0);
    fd = sub;
    bottom += "/d";
  }
  ASSERT_GT(bottom.size(), 4096U);
  const std::size_t descriptors = OpenDescriptors();
#endif

  const TPathsSize size = SizeOfPaths({Path("")});
  EXPECT_EQ(size.Bytes, Files);
  EXPECT_EQ(size.Files, Files);
#ifdef _WIN32
  // A path named below a walked one is in it already; one past MAX_PATH is taken whole.
  const std::string file = named + "\\f";
  EXPECT_EQ(SizeOfPaths({Path(""), named}).Files, Files);
  EXPECT_EQ(SizeOfPaths({file, Path("")}).Files, Files);
  EXPECT_EQ(SizeOfPaths({file}).Bytes, 1);
  try {
    SizeOfPaths({named + "\\nothing"});
    ADD_FAILURE() << "a missing file was counted";
  } catch (const ECalcError& error) {
    EXPECT_EQ(error.Message(),
              Substitute(Text(TTextId::CalcPathMissing), {Quoted(named + "\\nothing")}));
  }
#else
  // A path named below a walked one, however deep, is in it already.
  EXPECT_EQ(SizeOfPaths({Path(""), Path("d/d/d")}).Files, Files);
  EXPECT_EQ(OpenDescriptors(), descriptors);

  // At the bottom a pipe, named in the error by its whole path.
  ASSERT_EQ(::mkfifoat(fd, "pipe", 0644), 0);
  ::close(fd);
  try {
    SizeOfPaths({Path("")});
    ADD_FAILURE() << "a pipe was counted";
  } catch (const ECalcError& error) {
    EXPECT_THAT(error.Message(), testing::HasSubstr("'" + bottom + "/pipe'"));
  }
  // Neither the walk nor its error leaves a folder open.
  EXPECT_EQ(OpenDescriptors(), descriptors - 1);
#endif
}

// A tree of 400 files in 20 folders, many more than the walk takes between two looks at its stop.
class PostFilesWalk : public PostFiles {
protected:
  void SetUp() override {
    PostFiles::SetUp();
    for (int folder = 0; folder < 20; ++folder)
      for (int file = 0; file < 20; ++file)
        File("f" + std::to_string(folder) + "/" + std::to_string(file), 3);
  }
};

TEST_F(PostFilesWalk, ReportsAGrowingCountThatNeverPassesTheSum) {
  std::vector<TPathsSize> reports;
  const TPathsSize size =
      SizeOfPaths({Path("")}, {}, [&](const TPathsSize& count) { reports.push_back(count); });
  EXPECT_EQ(size.Files, 400);
  EXPECT_EQ(size.Bytes, 1200);
  ASSERT_FALSE(reports.empty());
  for (std::size_t i = 0; i < reports.size(); ++i) {
    EXPECT_EQ(reports[i].Bytes, 3 * reports[i].Files);
    EXPECT_LE(reports[i].Files, size.Files);
    if (i > 0) {
      EXPECT_GE(reports[i].Files, reports[i - 1].Files);
    }
  }
}

TEST_F(PostFilesWalk, StopsWhenAsked) {
  // Before the walk, and from the walk's own report.
  std::stop_source stopped;
  stopped.request_stop();
  EXPECT_THROW(SizeOfPaths({Path("")}, stopped.get_token()), EWalkStopped);
  std::stop_source source;
  std::int64_t reported = -1;
  EXPECT_THROW(SizeOfPaths({Path("")}, source.get_token(),
                           [&](const TPathsSize& count) {
                             reported = count.Files;
                             source.request_stop();
                           }),
               EWalkStopped);
  EXPECT_GE(reported, 0);
  EXPECT_LT(reported, 400);

  // From another thread, as a window stops a walk on its worker: the walk waits in its report
  // until the stop is asked for, and must then end with EWalkStopped.
  std::mutex mutex;
  std::condition_variable_any reportedOnce;
  bool reporting = false;
  bool stoppedThere = false;
  std::jthread walker([&](std::stop_token stop) {
    try {
      SizeOfPaths({Path("")}, stop, [&](const TPathsSize&) {
        std::unique_lock lock(mutex);
        reporting = true;
        reportedOnce.notify_all();
        reportedOnce.wait(lock, stop, [] { return false; });
      });
    } catch (const EWalkStopped&) {
      stoppedThere = true;
    }
  });
  {
    std::unique_lock lock(mutex);
    reportedOnce.wait(lock, [&] { return reporting; });
  }
  walker.request_stop();
  walker.join();
  EXPECT_TRUE(stoppedThere);
}

} // namespace
