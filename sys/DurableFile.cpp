/*
 * Reads whole files and replaces them through a temporary file in the same directory, so that one
 * rename swaps the new content in. ReplaceFileDurably chains the helpers: create the temporary,
 * write, flush, close, keep the old file if asked, rename, flush the directory. Reading, writing,
 * flushing, renaming and linking go through the FileSystemCalls table; opening, closing and
 * unlinking call the system directly. Failures come back as return values with the reason in
 * errno, so cleanup has to preserve it.
 */
#include "DurableFile.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvanta {

namespace {

// CreateTemporary puts eight characters after this and RemoveStaleTemporaries looks for exactly
// that shape, so the two must change together.
constexpr std::string_view TemporaryInfix = ".tmp-";

// "a" gives ".", "/a" gives "/" and "/a/b" gives "/a".
std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Closes a descriptor on every path, keeping the errno of the failure being reported.
class TFd {
public:
  explicit TFd(int fd) : FFd(fd) {}
  ~TFd() {
    if (FFd >= 0) {
      int saved = errno;
      ::close(FFd);
      errno = saved;
    }
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return FFd; }
  // Gives the descriptor up first, so that the destructor does not close it again. The result
  // matters because some file systems report a failed write only at close.
  bool Close() {
    int fd = FFd;
    FFd = -1;
    return ::close(fd) == 0;
  }

private:
  int FFd;
};

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    ssize_t written = FileSystemCalls().Write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    // A write that takes nothing sets no errno and would repeat forever, so it becomes an I/O
    // error.
    if (written == 0) {
      errno = EIO;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool FsyncDirectory(const std::string& directory) {
  TFd fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd.Get() >= 0 && FileSystemCalls().Fsync(fd.Get()) == 0;
}

// A new file beside path, created exclusively under a random name, readable and writable as the
// old file was or as the umask allows.
int CreateTemporary(const std::string& path, std::string& name) {
  static constexpr char Letters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device random;
  // sizeof counts the terminating NUL too: 62 letters make 63, and the last index to pick is 61.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = path + std::string(TemporaryInfix);
    for (int i = 0; i < 8; ++i)
      name += Letters[pick(random)];
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Another name helps only when this one was taken; other errors would come again.
    if (fd >= 0 || errno != EEXIST)
      return fd;
  }
  return -1;
}

} // namespace

TFileSystemCalls& FileSystemCalls() {
  static TFileSystemCalls calls{::read, ::write, ::fsync, ::rename, ::link, ::flock};
  return calls;
}

TReadResult ReadWholeFile(const std::string& path, std::string& content) {
  content.clear();
  TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0)
    return errno == ENOENT ? TReadResult::Missing : TReadResult::Failed;
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0)
    return TReadResult::Failed;
  // Asked of the open descriptor, not of the path, so the file examined is the one read even if
  // path is replaced meanwhile.
  if (!S_ISREG(info.st_mode) || static_cast<std::uintmax_t>(info.st_size) > ReadSizeLimit)
    return TReadResult::NotAFile;
  content.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  while (true) {
    ssize_t count = FileSystemCalls().Read(fd.Get(), buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR)
        continue;
      return TReadResult::Failed;
    }
    if (count == 0)
      return TReadResult::Read;
    content.append(buffer, static_cast<std::size_t>(count));
    if (content.size() > ReadSizeLimit) // it grew while being read
      return TReadResult::NotAFile;
  }
}

std::string FollowLinks(const std::string& path) {
  std::string current = path;
  // The limit ends the walk when links form a circle.
  for (int hops = 0; hops < 40; ++hops) {
    std::string target(4096, '\0');
    ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
    // readlink fails on what is not a link, which is the normal end; a completely filled buffer
    // may hold a cut-off target.
    if (length < 0 || static_cast<std::size_t>(length) >= target.size())
      return current;
    target.resize(static_cast<std::size_t>(length));
    current = target.starts_with('/') ? target : DirectoryOf(current) + '/' + target;
  }
  return current;
}

bool CanCreateBeside(const std::string& path) {
  std::string temporary;
  int fd = CreateTemporary(path, temporary);
  if (fd < 0)
    return false;
  ::close(fd);
  ::unlink(temporary.c_str());
  return true;
}

bool MakeDirectories(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode))
      return true;
    errno = ENOTDIR;
    return false;
  }
  std::string parent = DirectoryOf(path);
  // "/" and "." are their own parents, which ends the recursion.
  if (parent != path && !MakeDirectories(parent))
    return false;
  // Another process may have created it since the stat above.
  return ::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST;
}

bool ReplaceFileDurably(const std::string& path, std::string_view content,
                        const std::string& keepOldAs) {
  std::string temporary;
  TFd fd(CreateTemporary(path, temporary));
  if (fd.Get() < 0)
    return false;
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0)
    ::fchmod(fd.Get(), old.st_mode & 07777);
  // The content has to be on disk before the rename gives it the real name, or a crash could leave
  // that name on an incomplete file.
  bool ok = WriteAll(fd.Get(), content) && FileSystemCalls().Fsync(fd.Get()) == 0 && fd.Close();
  bool linked = false;     // the old file is at path and at keepOldAs
  bool movedAside = false; // the old file is only at keepOldAs
  if (ok && !keepOldAs.empty()) {
    if (FileSystemCalls().Link(path.c_str(), keepOldAs.c_str()) == 0)
      linked = true;
    else if (errno == EEXIST)
      ok = false; // taken after all: what has the name is not to be replaced
    else if (errno != ENOENT) {
      // No links here (FAT, some network file systems): the old file moves instead.
      movedAside = FileSystemCalls().Rename(path.c_str(), keepOldAs.c_str()) == 0;
      // ENOENT means there is no old file to keep, which is no failure.
      ok = movedAside || errno == ENOENT;
    }
  }
  ok = ok && FileSystemCalls().Rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    // The undo calls below may overwrite errno.
    int saved = errno;
    ::unlink(temporary.c_str());
    if (linked)
      ::unlink(keepOldAs.c_str());
    else if (movedAside)
      FileSystemCalls().Rename(keepOldAs.c_str(), path.c_str());
    errno = saved;
    return false;
  }
  if (!FsyncDirectory(DirectoryOf(path))) {
    static bool told = false;
    if (!told) {
      told = true;
      std::fprintf(stderr, "korvanta: the folder of %s could not be flushed to disk: %s\n",
                   path.c_str(), std::strerror(errno));
    }
  }
  return true;
}

void RemoveStaleTemporaries(const std::string& path) {
  std::string directory = DirectoryOf(path);
  // Without a slash rfind gives npos, and npos + 1 is 0, so the whole path is the name.
  std::string prefix = path.substr(path.rfind('/') + 1) + std::string(TemporaryInfix);
  DIR* dir = ::opendir(directory.c_str());
  if (!dir)
    return;
  while (dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name.size() == prefix.size() + 8 && name.starts_with(prefix))
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

} // namespace korvanta
