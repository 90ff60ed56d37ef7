// The per-user store outside Windows: one file per user in the registry editor's export format,
// $XDG_CONFIG_HOME/Huvelstam/Korvanta.reg, whose sections stand for keys of HKEY_CURRENT_USER.
// The whole file is read when a key is opened and rewritten, durably, by every WriteInteger.
// A lock file beside it, held from OpenKey to CloseKey (exclusive when the key was opened for
// writing, shared for reading), keeps one copy's save from mixing with another's and a load from
// seeing half a save; a copy waits for it a few seconds at most. A file whose contents cannot be
// parsed, or that is no regular file of a sane size, counts as missing; the next save keeps it
// beside the new one as Korvanta.reg.damaged, or Korvanta.reg.damaged-2 and so on when that name
// is taken, so that no earlier one is lost. A symbolic link is written through: its target is
// replaced and the link stays. What can never be read (a link that loops, a file this user may
// write but not read) is set aside the same way, the link itself rather than its target, so that
// a save can go through.
#include "Registry.h"

#include "DurableFile.h"
#include "Exception.h"
#include "RegFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvanta {

namespace {

constexpr std::string_view RootName = "HKEY_CURRENT_USER";

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config; empty when neither is known.
std::string ConfigDirectory() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/')
    return xdg;
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* user = ::getpwuid(::getuid());
    home = user ? user->pw_dir : nullptr;
  }
  return home && *home ? std::string(home) + "/.config" : std::string();
}

std::string FullKeyName(std::string_view key) {
  while (!key.empty() && key.front() == '\\')
    key.remove_prefix(1);
  while (!key.empty() && key.back() == '\\')
    key.remove_suffix(1);
  std::string name(RootName);
  if (!key.empty())
    name += '\\' + std::string(key);
  return name;
}

// Long enough for another copy's save, even to a slow disk; short enough that a copy whose lock
// is held by a hung process starts, or reports its failed close, in a moment.
constexpr std::chrono::milliseconds LockPatience{3000};

// False when another process held the lock all the time.
bool Flock(int fd, int operation) {
  const auto deadline = std::chrono::steady_clock::now() + LockPatience;
  std::chrono::milliseconds pause{1};
  while (FileSystemCalls().Flock(fd, operation | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR)
      return true; // a file system without locks: go on unlocked, as without a lock file
    if (std::chrono::steady_clock::now() >= deadline)
      return false;
    ::usleep(static_cast<useconds_t>(pause.count() * 1000));
    pause = std::min(pause * 2, std::chrono::milliseconds{50});
  }
  return true;
}

// A name beside path under which nothing is yet: path.damaged, path.damaged-2, ... Taken under
// the exclusive lock, so no copy of the program takes it meanwhile.
std::string FreeDamagedName(const std::string& path) {
  std::string name = path + ".damaged";
  struct stat info {};
  for (int number = 2; ::lstat(name.c_str(), &info) == 0 || errno != ENOENT; ++number)
    name = path + ".damaged-" + std::to_string(number);
  return name;
}

// Whether the path can never be read as a file by this user, however often it is tried: its
// links loop, or the file's permissions let this user write it but not read it.
bool NeverReadable(const std::string& target) {
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0)
    return errno == ELOOP;
  return S_ISREG(info.st_mode) && ::faccessat(AT_FDCWD, target.c_str(), R_OK, AT_EACCESS) != 0 &&
         errno == EACCES;
}

[[noreturn]] void FailToSet(std::string_view name) {
  throw ERegistryException("Failed to set data for '" + std::string(name) + "'");
}

} // namespace

struct TRegistry::TImpl {
  std::string Path;   // the store's file as it is named
  std::string Target; // the file that is read and replaced: Path with its links followed
  std::string Key;    // the section's name
  int LockFd = -1;
  bool Exclusive = false;
  bool Damaged = false;  // the file exists but is unreadable: keep it aside at the next write
  bool Unusable = false; // opened for saving without the lock, or the file failed to read: no write
  TRegDocument Document;

  ~TImpl() {
    if (LockFd >= 0)
      ::close(LockFd); // releases the lock
  }

  enum class TLoad { Loaded, Damaged, Failed };

  // Reads the file under the lock; a missing file is an empty document.
  TLoad Load() {
    std::string bytes;
    Document = {};
    switch (ReadWholeFile(Target, bytes)) {
    case TReadResult::Missing: return TLoad::Loaded;
    case TReadResult::NotAFile: return TLoad::Damaged;
    case TReadResult::Failed: return TLoad::Failed;
    case TReadResult::Read: break;
    }
    std::optional<TRegDocument> parsed = ParseRegFile(bytes);
    if (!parsed)
      return TLoad::Damaged;
    Document = std::move(*parsed);
    return TLoad::Loaded;
  }

  // A missing lock file is created, except in a directory that allows no writing; there no one
  // can replace the file, so reading it without a lock is safe. False when another process
  // held the lock too long.
  bool Lock(int operation) {
    LockFd = ::open((Path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (LockFd < 0)
      LockFd = ::open((Path + ".lock").c_str(), O_RDONLY | O_CLOEXEC);
    Exclusive = operation == LOCK_EX;
    return LockFd < 0 || Flock(LockFd, operation);
  }

  // For saving: whether the file may be written here; when not, nothing is to be written (not
  // even the lock file) and nothing reported. A file this user may not write counts as well,
  // though the directory would let it be replaced. A pipe, a device or a directory in the
  // file's place, or at the end of its link, and a path that can never be read, are replaced by
  // a new file at the path itself.
  bool MayWrite() {
    struct stat info {};
    if (NeverReadable(Target)) {
      // One that may be neither read nor written is left alone, as one that may not be written.
      const bool writable = ::faccessat(AT_FDCWD, Target.c_str(), W_OK, AT_EACCESS) == 0;
      return (writable || errno == ELOOP) && CanCreateBeside(Path);
    }
    if (::stat(Target.c_str(), &info) != 0)
      return CanCreateBeside(Target);
    if (!S_ISREG(info.st_mode))
      return CanCreateBeside(Path);
    return ::faccessat(AT_FDCWD, Target.c_str(), W_OK, AT_EACCESS) == 0 && CanCreateBeside(Target);
  }

  // Under the lock, before reading: a pipe, a device or a directory where the file should be,
  // or a path that can never be read, is set aside as damaged, so that a regular file can take
  // its place. False when it cannot be.
  // Sets the value and rewrites the file; raises "Failed to set data" when that fails.
  void Write(std::string_view name, TRegValue value);

  bool SetAsideWhatIsNoFile() {
    struct stat info {};
    const bool noFile = ::stat(Target.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
    if (!noFile && !NeverReadable(Target))
      return true;
    if (::rename(Path.c_str(), FreeDamagedName(Path).c_str()) != 0)
      return false;
    Target = Path;
    return true;
  }
};

TRegistry::TRegistry(std::uint32_t access) : FAccess(access) {}

TRegistry::~TRegistry() { CloseKey(); }

bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
  CloseKey();
  std::string config = ConfigDirectory();
  if (config.empty())
    return false;
  auto impl = std::make_unique<TImpl>();
  std::string directory = config + "/Huvelstam";
  impl->Path = directory + "/Korvanta.reg";
  impl->Key = FullKeyName(key);

  if (!canCreate) {
    // Loading creates no directory, file or key; at most the lock file beside an existing file.
    struct stat info {};
    if (::stat(impl->Path.c_str(), &info) != 0 || !impl->Lock(LOCK_SH))
      return false;
    impl->Target = FollowLinks(impl->Path);
    if (impl->Load() != TImpl::TLoad::Loaded || !impl->Document.HasKey(impl->Key))
      return false;
  } else {
    if (!MakeDirectories(directory))
      return false;
    impl->Target = FollowLinks(impl->Path);
    if (!impl->MayWrite())
      return false;
    if (!impl->Lock(LOCK_EX)) {
      // The key is open, but every write fails: the user learns that the settings were not saved.
      impl->Unusable = true;
    } else {
      if (!impl->SetAsideWhatIsNoFile())
        return false;
      TImpl::TLoad loaded = impl->Load();
      impl->Damaged = loaded == TImpl::TLoad::Damaged;
      // A file that failed to read is kept as it is: writing without its contents would drop
      // the values of others.
      impl->Unusable = loaded == TImpl::TLoad::Failed;
      RemoveStaleTemporaries(impl->Target);
    }
  }
  FImpl = std::move(impl);
  return true;
}

std::int32_t TRegistry::ReadInteger(std::string_view name) {
  const TRegSection* section = FImpl ? FImpl->Document.Find(FImpl->Key) : nullptr;
  const TRegValue* value = section ? section->Find(name) : nullptr;
  if (!value || value->Form == TRegValue::TForm::Deleted || value->DataSize() > 4)
    throw ERegistryException("Failed to get data for '" + std::string(name) + "'");
  if (value->Type != RegTypeDword)
    throw ERegistryException("Invalid data type for '" + std::string(name) + "'");
  return static_cast<std::int32_t>(value->Number());
}

std::string TRegistry::ReadString(std::string_view name) {
  const TRegSection* section = FImpl ? FImpl->Document.Find(FImpl->Key) : nullptr;
  const TRegValue* value = section ? section->Find(name) : nullptr;
  if (!value || value->Form == TRegValue::TForm::Deleted)
    throw ERegistryException("Failed to get data for '" + std::string(name) + "'");
  if (value->Form != TRegValue::TForm::String)
    throw ERegistryException("Invalid data type for '" + std::string(name) + "'");
  return value->Text;
}

void TRegistry::WriteInteger(std::string_view name, std::int32_t value) {
  if (!FImpl)
    FailToSet(name);
  FImpl->Write(name, TRegValue::Dword(std::string(name), static_cast<std::uint32_t>(value)));
}

void TRegistry::WriteString(std::string_view name, std::string_view text) {
  if (!FImpl || !IsStorableText(text))
    FailToSet(name);
  FImpl->Write(name, TRegValue::String(std::string(name), std::string(text)));
}

void TRegistry::TImpl::Write(std::string_view name, TRegValue value) {
  auto fail = [&] { FailToSet(name); };
  if (Unusable)
    fail();
  TImpl& impl = *this;
  if (!impl.Exclusive) {
    // Opened for reading: take the lock for writing and start from what is on disk now.
    if (impl.LockFd >= 0 && !Flock(impl.LockFd, LOCK_EX))
      fail();
    impl.Exclusive = true;
    TImpl::TLoad loaded = impl.Load();
    impl.Damaged = loaded == TImpl::TLoad::Damaged;
    impl.Unusable = loaded == TImpl::TLoad::Failed;
    if (impl.Unusable)
      fail();
  }
  impl.Document.FindOrAdd(impl.Key).Set(std::move(value));
  if (!ReplaceFileDurably(impl.Target, FormatRegFile(impl.Document),
                          impl.Damaged ? FreeDamagedName(impl.Target) : "")) {
    // Usually the old file is still in place; when only the last flush failed, the new one is.
    // Whichever it is, later writes start from it, or fail when it cannot be read back.
    TImpl::TLoad loaded = impl.Load();
    impl.Damaged = loaded == TImpl::TLoad::Damaged;
    impl.Unusable = loaded == TImpl::TLoad::Failed;
    fail();
  }
  impl.Damaged = false;
}

void TRegistry::CloseKey() { FImpl.reset(); }

} // namespace korvanta
