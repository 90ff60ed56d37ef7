// The walk on Linux, as du walks: each folder is listed through its open descriptor and its
// entries are looked at relative to it, so that no path is resolved twice, none need fit in
// PATH_MAX, and memory follows the folders still to walk rather than the files seen. Overlap
// is decided per named path and per folder, by device and inode: a folder already walked is
// not walked again, and a file named earlier is skipped where a walk meets it; hard links are
// two files, as rar stores both.
#include "PathsWalk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace korvanta {

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// The error of the call that just failed, for the entry name() names, which may allocate.
template <typename TName> [[noreturn]] void RaiseLastError(const TName& name) {
  const std::error_code error = LastError();
  RaiseUnreadable(name(), error);
}

struct TId {
  dev_t dev;
  ino_t ino;
  friend bool operator==(const TId&, const TId&) = default;
  friend auto operator<=>(const TId&, const TId&) = default;
};

struct TIdHash {
  std::size_t operator()(const TId& id) const noexcept {
    return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(id.ino) * 0x9e3779b97f4a7c15u ^
                                      static_cast<std::uint64_t>(id.dev));
  }
};

TId IdOf(const struct stat& status) { return {status.st_dev, status.st_ino}; }

class TFd {
public:
  TFd() = default;
  explicit TFd(int fd) : FFd(fd) {}
  TFd(TFd&& other) noexcept : FFd(std::exchange(other.FFd, -1)) {}
  TFd& operator=(TFd&& other) noexcept {
    Reset(std::exchange(other.FFd, -1));
    return *this;
  }
  ~TFd() { Reset(); }
  void Reset(int fd = -1) {
    if (FFd >= 0)
      ::close(FFd);
    FFd = fd;
  }
  int Get() const { return FFd; }
  bool Open() const { return FFd >= 0; }

private:
  int FFd = -1;
};

constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY;

// A path below a folder as the walk names it: with one slash between, as std::filesystem joins.
void Append(std::string& path, std::string_view name) {
  if (!path.empty() && path.back() != '/')
    path += '/';
  path += name;
}

std::string Joined(std::string path, std::string_view name) {
  Append(path, name);
  return path;
}

class TLinuxWalk {
public:
  TLinuxWalk(const TWalkHooks& hooks, bool severalPaths)
      : FHooks(hooks), FCount(hooks), FSeveralPaths(severalPaths), FUser(::geteuid()) {}

  void Path(const std::string& name);
  const TPathsSize& Size() const { return FCount.Size(); }

private:
  struct TLevel {
    TFd fd; // closed while a folder this deep or deeper is walked, past KeptOpen levels
    TId id;
    std::size_t pathLength; // the folder's path is FPath's first pathLength bytes
    std::string pending;    // the subfolders still to walk, each name ending in a NUL
    std::size_t next = 0;
  };
  // Descriptors held open for the upper levels; below them a folder is opened again through
  // its subfolder's "..", checked to be the same folder.
  static constexpr std::size_t KeptOpen = 32;
  static constexpr std::size_t ListBytes = 64 * 1024;

  void NamedFolder(const std::string& name);
  void NamedFile(const std::string& name, const struct stat& status);
  void Walk(TFd folder, const TId& id);
  void List(TLevel& level);
  void AddFile(int folder, const char* name, const struct stat& status);
  // rar must read every byte: raises the error of a file that may not be read, found now rather
  // than then, or that states 0 bytes but gives more (those of /proc). The owner's read bit and
  // root's right to read decide as open would; the rest is tried.
  template <typename TName>
  void Readable(int folder, const char* name, int flags, const struct stat& status,
                const TName& path) const {
    if (status.st_size > 0 &&
        (FUser == 0 || (status.st_uid == FUser && (status.st_mode & S_IRUSR))))
      return;
    const TFd file(::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | flags));
    if (!file.Open())
      RaiseLastError(path);
    char byte;
    if (status.st_size == 0 && ::read(file.Get(), &byte, 1) > 0)
      RaiseSizeUnknown(path());
  }
  bool InWalkedFolder(TFd parent);

  const TWalkHooks& FHooks;
  TWalkCount FCount;
  const bool FSeveralPaths;
  const uid_t FUser;
  // What the named paths so far have counted: the folders walked, the files named (by their
  // folder and name) and the folders that hold those.
  std::unordered_set<TId, TIdHash> FWalked, FFileFolders;
  std::set<std::pair<TId, std::string>> FNamedFiles;
  // The folders above the last one asked about, which the next named path most often shares.
  std::vector<TId> FAbove;
  std::string FPath; // the folder being listed, as named
  bool FHoldsNamedFiles = false;
  std::vector<TLevel> FStack;
  std::unique_ptr<char[]> FList = std::make_unique<char[]>(ListBytes);
};

void TLinuxWalk::Path(const std::string& name) {
  FCount.Step();
  struct stat status;
  if (::stat(name.c_str(), &status) != 0)
    RaiseUnreadable(name, LastError());
  if (S_ISDIR(status.st_mode))
    return NamedFolder(name);
  if (!S_ISREG(status.st_mode))
    RaiseNotFileOrFolder(name);
  NamedFile(name, status);
}

void TLinuxWalk::NamedFolder(const std::string& name) {
  TFd folder(::open(name.c_str(), FolderFlags));
  struct stat status;
  if (!folder.Open() || ::fstat(folder.Get(), &status) != 0)
    RaiseUnreadable(name, LastError());
  const TId id = IdOf(status);
  if (FSeveralPaths) {
    // Named twice, or inside a folder named earlier: walked already.
    if (FWalked.contains(id))
      return;
    if (!FWalked.empty() &&
        InWalkedFolder(TFd(::openat(folder.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC))))
      return;
  }
  FPath = name;
  Walk(std::move(folder), id);
  if (FSeveralPaths)
    FWalked.insert(id);
}

void TLinuxWalk::NamedFile(const std::string& name, const struct stat& status) {
  std::pair<TId, std::string> key;
  if (FSeveralPaths) {
    // The file as a folder's entry, where a walk would meet it: a link named is followed to it.
    std::string real = name;
    struct stat link;
    if (::lstat(name.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(name.c_str(), nullptr),
                                                                 &std::free);
      if (!resolved)
        RaiseUnreadable(name, LastError());
      real = resolved.get();
    }
    const std::size_t slash = real.find_last_of('/');
    const std::string folderName = slash == std::string::npos ? "."
                                   : slash == 0               ? "/"
                                                              : real.substr(0, slash);
    key.second = real.substr(slash == std::string::npos ? 0 : slash + 1);
    TFd folder(::open(folderName.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat folderStatus;
    if (!folder.Open() || ::fstat(folder.Get(), &folderStatus) != 0)
      RaiseUnreadable(name, LastError());
    key.first = IdOf(folderStatus);
    if (FNamedFiles.contains(key))
      return;
    if (!FWalked.empty() && InWalkedFolder(std::move(folder)))
      return;
  }
  Readable(AT_FDCWD, name.c_str(), 0, status, [&name] { return name; });
  FCount.Add(status.st_size, [&name] { return name; });
  if (FHooks.visit)
    (*FHooks.visit)(PathOfName(name), status.st_size);
  if (FSeveralPaths) {
    FFileFolders.insert(key.first);
    FNamedFiles.insert(std::move(key));
  }
}

// Whether the folder parent or one above it has been walked; FAbove keeps the folders above
// the last one asked about.
bool TLinuxWalk::InWalkedFolder(TFd parent) {
  struct stat status;
  if (!parent.Open() || ::fstat(parent.Get(), &status) != 0)
    return false; // not below any folder that could be walked
  const TId first = IdOf(status);
  if (FAbove.empty() || FAbove.front() != first) {
    FAbove.assign(1, first);
    for (;;) {
      parent = TFd(::openat(parent.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
      if (!parent.Open() || ::fstat(parent.Get(), &status) != 0 || IdOf(status) == FAbove.back())
        break;
      FAbove.push_back(IdOf(status));
    }
  }
  for (const TId& id : FAbove)
    if (FWalked.contains(id))
      return true;
  return false;
}

void TLinuxWalk::Walk(TFd folder, const TId& id) {
  FStack.clear();
  FStack.push_back({std::move(folder), id, FPath.size(), {}, 0});
  List(FStack.back());
  while (!FStack.empty()) {
    TLevel& top = FStack.back();
    if (top.next == top.pending.size()) {
      if (FStack.size() >= 2 && !FStack[FStack.size() - 2].fd.Open()) {
        // Back up through "..", which must still be the folder that was listed.
        TLevel& parent = FStack[FStack.size() - 2];
        parent.fd = TFd(::openat(top.fd.Get(), "..", FolderFlags));
        struct stat status;
        if (!parent.fd.Open() || ::fstat(parent.fd.Get(), &status) != 0)
          RaiseLastError([&] { return FPath.substr(0, parent.pathLength); });
        if (IdOf(status) != parent.id)
          RaiseUnreadable(FPath.substr(0, parent.pathLength),
                          std::make_error_code(std::errc::no_such_file_or_directory));
      }
      FStack.pop_back();
      continue;
    }
    const char* const name = top.pending.data() + top.next;
    const std::size_t length = std::strlen(name);
    top.next += length + 1;
    FPath.resize(top.pathLength);
    Append(FPath, std::string_view(name, length));
    TFd sub(::openat(top.fd.Get(), name, FolderFlags | O_NOFOLLOW));
    struct stat status;
    if (!sub.Open() || ::fstat(sub.Get(), &status) != 0)
      RaiseUnreadable(FPath, LastError());
    const TId subId = IdOf(status);
    // A folder walked for an earlier path, or mounted inside itself, adds nothing.
    if (!FWalked.empty() && FWalked.contains(subId))
      continue;
    bool above = false;
    for (const TLevel& level : FStack)
      above = above || level.id == subId;
    if (above)
      continue;
    if (FStack.size() >= KeptOpen)
      top.fd.Reset();
    FStack.push_back({std::move(sub), subId, FPath.size(), {}, 0});
    List(FStack.back());
  }
}

// Counts the folder's files and keeps its subfolders' names for later: listed to its end
// before any subfolder, one buffer serves the whole walk.
void TLinuxWalk::List(TLevel& level) {
  FHoldsNamedFiles = !FFileFolders.empty() && FFileFolders.contains(level.id);
  const int fd = level.fd.Get();
  for (;;) {
    const ssize_t got = ::getdents64(fd, FList.get(), ListBytes);
    if (got < 0)
      RaiseUnreadable(FPath, LastError());
    if (got == 0)
      return;
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(FList.get() + at);
      at += entry->d_reclen;
      const char* const name = entry->d_name;
      if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
        continue;
      FCount.Step();
      unsigned char type = entry->d_type;
      if (type == DT_LNK)
        continue; // links inside a folder add nothing
      if (type == DT_DIR) {
        level.pending.append(name, std::strlen(name) + 1);
        continue;
      }
      if (type != DT_REG && type != DT_UNKNOWN)
        RaiseNotFileOrFolder(Joined(FPath, name));
      struct stat status;
      if (::fstatat(fd, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        RaiseLastError([&] { return Joined(FPath, name); });
      if (S_ISLNK(status.st_mode))
        continue;
      if (S_ISDIR(status.st_mode)) {
        level.pending.append(name, std::strlen(name) + 1);
        continue;
      }
      if (!S_ISREG(status.st_mode))
        RaiseNotFileOrFolder(Joined(FPath, name));
      if (FHoldsNamedFiles && FNamedFiles.contains({level.id, name}))
        continue;
      AddFile(fd, name, status);
    }
  }
}

void TLinuxWalk::AddFile(int folder, const char* name, const struct stat& status) {
  Readable(folder, name, O_NOFOLLOW, status, [&] { return Joined(FPath, name); });
  FCount.Add(status.st_size, [&] { return Joined(FPath, name); });
  if (FHooks.visit)
    (*FHooks.visit)(PathOfName(Joined(FPath, name)), status.st_size);
}

} // namespace

TPathsSize WalkPaths(const std::vector<std::string>& paths, const TWalkHooks& hooks) {
  TLinuxWalk walk(hooks, paths.size() > 1);
  for (const std::string& path : paths)
    walk.Path(path);
  return walk.Size();
}

} // namespace korvanta
