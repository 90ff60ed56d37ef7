// The per-user store outside Windows: one file per user in the registry editor's export format,
// $XDG_CONFIG_HOME/Huvelstam/Korvanta.reg, whose sections stand for keys of HKEY_CURRENT_USER.
// The whole file is read when a key is opened and rewritten, durably, by every WriteInteger.
// A lock file beside it, held from OpenKey to CloseKey (exclusive when the key was opened for
// writing, shared for reading), keeps one copy's save from mixing with another's and a load from
// seeing half a save. A file that cannot be read counts as missing; the next write keeps it
// beside the new one as Korvanta.reg.damaged.
#include "Registry.h"

#include "DurableFile.h"
#include "Exception.h"
#include "RegFile.h"

#include <cerrno>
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

bool Flock(int fd, int operation) {
  while (::flock(fd, operation) != 0)
    if (errno != EINTR)
      return false;
  return true;
}

} // namespace

struct TRegistry::TImpl {
  std::string Path;
  std::string Key; // the section's name
  int LockFd = -1;
  bool Exclusive = false;
  bool Damaged = false; // the file exists but is unreadable: keep it aside at the next write
  TRegDocument Document;

  ~TImpl() {
    if (LockFd >= 0)
      ::close(LockFd); // releases the lock
  }

  // Reads the file under the lock. Missing: an empty document. Unreadable: false.
  bool Load() {
    std::string bytes;
    Document = {};
    if (!ReadWholeFile(Path, bytes))
      return errno == ENOENT;
    std::optional<TRegDocument> parsed = ParseRegFile(bytes);
    if (!parsed)
      return false;
    Document = std::move(*parsed);
    return true;
  }

  // A missing lock file is created, except in a directory that allows no writing; there no one
  // can replace the file, so reading it without a lock is safe.
  void Lock(int operation) {
    LockFd = ::open((Path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (LockFd < 0)
      LockFd = ::open((Path + ".lock").c_str(), O_RDONLY | O_CLOEXEC);
    if (LockFd >= 0)
      Flock(LockFd, operation);
    Exclusive = operation == LOCK_EX;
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
    if (::stat(impl->Path.c_str(), &info) != 0)
      return false;
    impl->Lock(LOCK_SH);
    if (!impl->Load() || !impl->Document.HasKey(impl->Key))
      return false;
  } else {
    if (!MakeDirectories(directory))
      return false;
    impl->Lock(LOCK_EX);
    impl->Damaged = !impl->Load();
    RemoveStaleTemporaries(impl->Path);
  }
  FImpl = std::move(impl);
  return true;
}

std::int32_t TRegistry::ReadInteger(std::string_view name) {
  const TRegSection* section = FImpl ? FImpl->Document.Find(FImpl->Key) : nullptr;
  const TRegValue* value = section ? section->Find(name) : nullptr;
  if (!value || value->DataSize() > 4)
    throw ERegistryException("Failed to get data for '" + std::string(name) + "'");
  if (value->Type != RegTypeDword)
    throw ERegistryException("Invalid data type for '" + std::string(name) + "'");
  std::uint32_t number = 0;
  for (std::size_t i = value->Data.size(); i-- > 0;)
    number = number << 8 | value->Data[i];
  return static_cast<std::int32_t>(number);
}

void TRegistry::WriteInteger(std::string_view name, std::int32_t value) {
  auto fail = [&] { throw ERegistryException("Failed to set data for '" + std::string(name) + "'"); };
  if (!FImpl)
    fail();
  TImpl& impl = *FImpl;
  if (!impl.Exclusive) {
    // Opened for reading: take the lock for writing and start from what is on disk now.
    if (impl.LockFd >= 0)
      Flock(impl.LockFd, LOCK_EX);
    impl.Exclusive = true;
    impl.Damaged = !impl.Load();
  }
  TRegDocument before = impl.Document;
  impl.Document.FindOrAdd(impl.Key).Set(TRegValue::Dword(std::string(name), static_cast<std::uint32_t>(value)));
  if (!ReplaceFileDurably(impl.Path, FormatRegFile(impl.Document), impl.Damaged ? impl.Path + ".damaged" : "")) {
    // Usually the old file is still in place; when only the last flush failed, the new one is.
    if (!impl.Load())
      impl.Document = std::move(before);
    fail();
  }
  impl.Damaged = false;
}

void TRegistry::CloseKey() { FImpl.reset(); }

} // namespace korvanta
