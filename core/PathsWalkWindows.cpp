// The walk on Windows, as the Linux one: each folder is opened relative to the folder above it
// (as openat does, through NtCreateFile), so that no path need fit in MAX_PATH nor, under Wine,
// in Linux's PATH_MAX; it is listed through its handle in large batches that carry every entry's
// size and attributes, so that no file is opened (but an empty one, which may be a device or give
// bytes all the same): Windows tells who may read a file only when it is opened, so a file in a
// folder that may not be read is found by rar, not here. Memory and handles follow the folders
// still to walk, not the files seen.
// Overlap is decided per named path and per folder, by volume serial and file id: a folder
// already walked is not walked again, and a file named earlier is skipped where a walk meets it;
// hard links are two files, as rar stores both.
#include "PathsWalk.h"

#include "OpenIn.h"
#include "WideText.h"

#include <windows.h>
#include <winternl.h>

#include <cstring>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace korvanta {

namespace {

// The system's codes that have an errno value mapped to it, so that the messages are those of
// the other systems; the rest are named by their number.
std::error_code ErrorOf(DWORD code) {
  switch (code) {
  case ERROR_FILE_NOT_FOUND:
  case ERROR_PATH_NOT_FOUND:
  case ERROR_INVALID_NAME:
  case ERROR_BAD_PATHNAME:
  case ERROR_INVALID_DRIVE:
  case ERROR_BAD_NETPATH:
  case ERROR_BAD_NET_NAME:
  case ERROR_DIRECTORY: return std::make_error_code(std::errc::no_such_file_or_directory);
  case ERROR_ACCESS_DENIED:
  case ERROR_SHARING_VIOLATION:
  case ERROR_LOCK_VIOLATION:
  case ERROR_PRIVILEGE_NOT_HELD: return std::make_error_code(std::errc::permission_denied);
  case ERROR_FILENAME_EXCED_RANGE: return std::make_error_code(std::errc::filename_too_long);
  case ERROR_CANT_RESOLVE_FILENAME:
    return std::make_error_code(std::errc::too_many_symbolic_link_levels);
  default: return {static_cast<int>(code), std::system_category()};
  }
}

std::error_code LastError() { return ErrorOf(::GetLastError()); }

// The error of the call that just failed, for the entry name() names, which may call the system.
template <typename TName> [[noreturn]] void RaiseLastError(const TName& name) {
  const std::error_code error = LastError();
  RaiseUnreadable(name(), error);
}

class THandle {
public:
  THandle() = default;
  explicit THandle(HANDLE handle) : FHandle(handle) {}
  THandle(THandle&& other) noexcept : FHandle(std::exchange(other.FHandle, INVALID_HANDLE_VALUE)) {}
  THandle& operator=(THandle&& other) noexcept {
    if (this != &other) {
      Close();
      FHandle = std::exchange(other.FHandle, INVALID_HANDLE_VALUE);
    }
    return *this;
  }
  ~THandle() { Close(); }
  void Close() {
    if (Open())
      ::CloseHandle(std::exchange(FHandle, INVALID_HANDLE_VALUE));
  }
  HANDLE Get() const { return FHandle; }
  bool Open() const { return FHandle != INVALID_HANDLE_VALUE; }

private:
  HANDLE FHandle = INVALID_HANDLE_VALUE;
};

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Follows links, as a named path is followed; folders need the backup flag to be opened at all.
THandle OpenPath(const std::wstring& path, DWORD access) {
  return THandle(::CreateFileW(path.c_str(), access, ShareAll, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

constexpr ACCESS_MASK FolderAccess = FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE;

// A subfolder, or an empty file, of a folder walked.
THandle OpenEntry(HANDLE folder, std::wstring_view name, ACCESS_MASK access, ULONG options) {
  return THandle(OpenIn(folder, name, access, FILE_OPEN, options));
}

struct TId {
  std::uint64_t volume;
  FILE_ID_128 file;
  friend bool operator==(const TId& a, const TId& b) {
    return a.volume == b.volume && std::memcmp(&a.file, &b.file, sizeof a.file) == 0;
  }
  friend bool operator<(const TId& a, const TId& b) {
    return a.volume != b.volume ? a.volume < b.volume
                                : std::memcmp(&a.file, &b.file, sizeof a.file) < 0;
  }
};

struct TIdHash {
  std::size_t operator()(const TId& id) const noexcept {
    std::uint64_t low, high;
    std::memcpy(&low, id.file.Identifier, sizeof low);
    std::memcpy(&high, id.file.Identifier + sizeof low, sizeof high);
    return std::hash<std::uint64_t>()((low ^ high * 0x9e3779b97f4a7c15u) * 0x9e3779b97f4a7c15u ^
                                      id.volume);
  }
};

// The 128-bit id where the file system has one (ReFS needs it), else the 64-bit index.
bool IdOf(HANDLE handle, TId& id) {
  FILE_ID_INFO info;
  if (::GetFileInformationByHandleEx(handle, FileIdInfo, &info, sizeof info)) {
    id = {info.VolumeSerialNumber, info.FileId};
    return true;
  }
  BY_HANDLE_FILE_INFORMATION basic;
  if (!::GetFileInformationByHandle(handle, &basic))
    return false;
  id = {basic.dwVolumeSerialNumber, {}};
  const std::uint64_t index =
      static_cast<std::uint64_t>(basic.nFileIndexHigh) << 32 | basic.nFileIndexLow;
  std::memcpy(id.file.Identifier, &index, sizeof index);
  return true;
}

// Whether a folder's subfolders are told apart by their 64-bit index on its volume, which costs
// a call where the volume's serial costs a look through the mounts under Wine: true of all but
// ReFS, whose ids take 128 bits.
bool IndexIsId(HANDLE folder, const TId& id) {
  for (std::size_t byte = 8; byte < sizeof id.file.Identifier; ++byte)
    if (id.file.Identifier[byte] != 0)
      return false;
  wchar_t system[MAX_PATH + 1];
  return ::GetVolumeInformationByHandleW(folder, nullptr, 0, nullptr, nullptr, nullptr, system,
                                         MAX_PATH + 1) &&
         std::wstring_view(system) != L"ReFS";
}

constexpr std::wstring_view LongPrefix = L"\\\\?\\";

// The full path with \\?\ before a drive's or a share's (a device's, \\.\NUL, stays as it is);
// empty where there is none.
std::wstring LongPath(const std::wstring& path) {
  const DWORD needed = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0)
    return {};
  std::wstring full(needed, L'\0');
  full.resize(::GetFullPathNameW(path.c_str(), needed, full.data(), nullptr));
  if (full.size() > 3 && full.back() == L'\\')
    full.pop_back(); // a folder named with a final slash; a drive's root keeps its own
  if (full.starts_with(LongPrefix) || full.starts_with(L"\\\\.\\"))
    return full;
  if (full.starts_with(L"\\\\"))
    return std::wstring(LongPrefix) + L"UNC" + full.substr(1);
  return std::wstring(LongPrefix) + full;
}

// The path after links and mounted folders, where the system gives one.
std::wstring RealPath(HANDLE handle, const std::wstring& fallback) {
  std::wstring real(MAX_PATH, L'\0');
  for (;;) {
    const DWORD got =
        ::GetFinalPathNameByHandleW(handle, real.data(), static_cast<DWORD>(real.size()),
                                    FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (got == 0)
      return fallback;
    if (got < real.size()) {
      real.resize(got);
      return real;
    }
    real.resize(got);
  }
}

// A path below a folder as the walk names it: joined as std::filesystem joins on Windows.
void AppendName(std::wstring& path, std::wstring_view name) {
  if (!path.empty() && path.back() != L'\\' && path.back() != L'/' &&
      !(path.size() == 2 && path[1] == L':'))
    path += L'\\';
  path += name;
}

// The tags of entries that are neither file nor folder: sockets and the devices and pipes of the
// Linux subsystem.
bool IsSpecialTag(DWORD tag) {
  return tag == 0x80000023 || tag == 0x80000024 || tag == 0x80000025 || tag == 0x80000026;
}

class TWindowsWalk {
public:
  TWindowsWalk(const TWalkHooks& hooks, bool severalPaths)
      : FHooks(hooks), FCount(hooks), FSeveralPaths(severalPaths) {}

  void Path(const std::string& name);
  const TPathsSize& Size() const { return FCount.Size(); }

private:
  struct TLevel {
    THandle handle; // closed while a folder deeper is walked, but on the levels kept open
    TId id;
    std::size_t nameLength; // the folder's path is FName's first nameLength characters
    std::wstring pending;   // the subfolders still to walk, each name ending in a NUL
    std::size_t next = 0;
  };
  // The upper levels keep their handles, and below them every KeptOpen-th: a level closed is
  // opened again by its path below the nearest one kept, a path no longer than KeptOpen names
  // (Windows has no ".." to open).
  static constexpr std::size_t KeptOpen = 32;
  static constexpr DWORD ListBytes = 64 * 1024; // the most a share hands over at once
  static bool Kept(std::size_t level) { return level < KeptOpen || level % KeptOpen == 0; }

  void NamedFolder(const std::string& name, THandle folder, const std::wstring& longPath);
  void NamedFile(const std::string& name, HANDLE file, std::int64_t bytes,
                 const std::wstring& longPath);
  void Walk(THandle folder, const TId& id);
  void Reopen(std::size_t level);
  // A subfolder's id: its index on the walk's volume where that tells them apart (a folder on
  // another volume is mounted at a reparse point, which the walk does not enter).
  bool SubfolderId(HANDLE folder, TId& id) const {
    if (FIndexIsId) {
      struct {
        LARGE_INTEGER IndexNumber;
      } internal;
      IO_STATUS_BLOCK status;
      if (NT_SUCCESS(::NtQueryInformationFile(folder, &status, &internal, sizeof internal,
                                              FileInternalInformation)) &&
          internal.IndexNumber.QuadPart != -1) {
        id = {FVolume, {}};
        std::memcpy(id.file.Identifier, &internal.IndexNumber.QuadPart, 8);
        return true;
      }
    }
    return IdOf(folder, id);
  }
  void List(TLevel& level);
  void Entry(TLevel& level, const FILE_FULL_DIR_INFO& entry);
  void AddFile(HANDLE folder, std::wstring_view name, std::int64_t bytes);
  // A file that states 0 bytes: a device or pipe under Wine, or one that gives bytes all the
  // same (those of /proc under Wine).
  template <typename TName> static void CheckEmpty(HANDLE file, const TName& name) {
    if (::GetFileType(file) != FILE_TYPE_DISK)
      RaiseNotFileOrFolder(name());
    char byte;
    DWORD got = 0;
    if (::ReadFile(file, &byte, 1, &got, nullptr) && got > 0)
      RaiseSizeUnknown(name());
  }
  // The folder (a real path) and those above it, by id; empty where it cannot be opened.
  const std::vector<TId>& Above(const std::wstring& folder);
  bool InWalkedFolder(const std::vector<TId>& above) const {
    for (const TId& id : above)
      if (FWalked.contains(id))
        return true;
    return false;
  }
  std::wstring ChildName(std::wstring_view name) const {
    std::wstring path = FName;
    AppendName(path, name);
    return path;
  }
  std::string Child(std::wstring_view name) const { return Utf8(ChildName(name)); }

  const TWalkHooks& FHooks;
  TWalkCount FCount;
  const bool FSeveralPaths;
  // What the named paths so far have counted: the folders walked, the files named (by their
  // folder and real name) and the folders that hold those.
  std::unordered_set<TId, TIdHash> FWalked, FFileFolders;
  std::set<std::pair<TId, std::wstring>> FNamedFiles;
  // The folders above the last one asked about, which the next named path most often shares.
  std::wstring FAbovePath;
  std::vector<TId> FAbove;
  std::wstring FName;        // the folder being listed, as named
  std::uint64_t FVolume = 0; // the volume of the named folder walked
  bool FIndexIsId = false;
  bool FHoldsNamedFiles = false;
  std::vector<TLevel> FStack;
  std::unique_ptr<std::uint64_t[]> FList = std::make_unique<std::uint64_t[]>(ListBytes / 8);
};

void TWindowsWalk::Path(const std::string& name) {
  FCount.Step();
  const std::wstring given = Wide(name);
  const std::wstring longPath = given.empty() ? std::wstring() : LongPath(given);
  if (longPath.empty())
    RaiseUnreadable(name, given.empty() ? std::make_error_code(std::errc::no_such_file_or_directory)
                                        : LastError());
  THandle handle = OpenPath(longPath, FILE_READ_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE);
  if (!handle.Open())
    RaiseUnreadable(name, LastError());
  if (::GetFileType(handle.Get()) != FILE_TYPE_DISK)
    RaiseNotFileOrFolder(name);
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(handle.Get(), &info))
    RaiseUnreadable(name, LastError());
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
    return NamedFolder(name, std::move(handle), longPath);
  const auto bytes = static_cast<std::int64_t>(
      static_cast<std::uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow);
  NamedFile(name, handle.Get(), bytes, longPath);
}

void TWindowsWalk::NamedFolder(const std::string& name, THandle folder,
                               const std::wstring& longPath) {
  TId id;
  if (!IdOf(folder.Get(), id))
    RaiseUnreadable(name, LastError());
  if (FSeveralPaths) {
    // Named twice, or inside a folder named earlier: walked already.
    if (FWalked.contains(id))
      return;
    if (!FWalked.empty()) {
      const std::wstring real = RealPath(folder.Get(), longPath);
      const std::size_t slash = real.find_last_of(L'\\');
      if (slash != std::wstring::npos && slash + 1 < real.size() &&
          InWalkedFolder(Above(real.substr(0, slash))))
        return;
    }
  }
  FName = Wide(name);
  FVolume = id.volume;
  FIndexIsId = IndexIsId(folder.Get(), id);
  Walk(std::move(folder), id);
  if (FSeveralPaths)
    FWalked.insert(id);
}

void TWindowsWalk::NamedFile(const std::string& name, HANDLE file, std::int64_t bytes,
                             const std::wstring& longPath) {
  std::pair<TId, std::wstring> key;
  if (FSeveralPaths) {
    // The file as a folder's entry, where a walk would meet it: a link named is followed to it.
    const std::wstring real = RealPath(file, longPath);
    const std::size_t slash = real.find_last_of(L'\\');
    const std::vector<TId>& above = Above(real.substr(0, slash));
    if (above.empty())
      RaiseUnreadable(name, LastError());
    key = {above.front(), real.substr(slash + 1)};
    if (FNamedFiles.contains(key))
      return;
    if (!FWalked.empty() && InWalkedFolder(above))
      return;
  }
  if (bytes == 0)
    CheckEmpty(file, [&name] { return name; });
  FCount.Add(bytes, [&name] { return name; });
  if (FHooks.visit)
    (*FHooks.visit)(PathOfName(name), bytes);
  if (FSeveralPaths) {
    FFileFolders.insert(key.first);
    FNamedFiles.insert(std::move(key));
  }
}

const std::vector<TId>& TWindowsWalk::Above(const std::wstring& folder) {
  if (FAbovePath == folder && !FAbove.empty())
    return FAbove;
  FAbovePath = folder;
  FAbove.clear();
  for (std::wstring at = folder;;) {
    if (at.size() > LongPrefix.size() && at.back() == L':')
      at += L'\\'; // a drive's root; without the slash, the drive itself
    const THandle handle = OpenPath(at, FILE_READ_ATTRIBUTES);
    TId id;
    if (!handle.Open() || !IdOf(handle.Get(), id))
      break;
    FAbove.push_back(id);
    const std::size_t slash = at.find_last_of(L'\\');
    if (slash == std::wstring::npos || slash + 1 == at.size() || slash < LongPrefix.size())
      break;
    at.resize(slash);
  }
  return FAbove;
}

void TWindowsWalk::Walk(THandle folder, const TId& id) {
  FStack.clear();
  FStack.push_back({std::move(folder), id, FName.size(), {}, 0});
  List(FStack.back());
  while (!FStack.empty()) {
    TLevel& top = FStack.back();
    if (top.next == top.pending.size()) {
      FStack.pop_back();
      continue;
    }
    if (!top.handle.Open())
      Reopen(FStack.size() - 1);
    const std::wstring_view name(top.pending.data() + top.next);
    top.next += name.size() + 1;
    FName.resize(top.nameLength);
    AppendName(FName, name);
    THandle sub = OpenEntry(top.handle.Get(), name, FolderAccess, FILE_DIRECTORY_FILE);
    TId subId;
    if (!sub.Open() || !SubfolderId(sub.Get(), subId))
      RaiseLastError([this] { return Utf8(FName); });
    // A folder walked for an earlier path, or inside itself (a link Wine does not mark), adds
    // nothing.
    if (!FWalked.empty() && FWalked.contains(subId))
      continue;
    bool above = false;
    for (const TLevel& level : FStack)
      above = above || level.id == subId;
    if (above)
      continue;
    if (!Kept(FStack.size() - 1))
      top.handle.Close();
    FStack.push_back({std::move(sub), subId, FName.size(), {}, 0});
    List(FStack.back());
  }
}

// Opens the level again by its path below the nearest level above it that is open, which must
// still lead to the folder that was listed.
void TWindowsWalk::Reopen(std::size_t level) {
  std::size_t kept = level;
  while (!FStack[--kept].handle.Open()) {
  }
  TLevel& closed = FStack[level];
  std::wstring_view below(FName.data() + FStack[kept].nameLength,
                          closed.nameLength - FStack[kept].nameLength);
  while (!below.empty() && (below.front() == L'\\' || below.front() == L'/'))
    below.remove_prefix(1);
  const auto path = [&] { return Utf8(std::wstring_view(FName.data(), closed.nameLength)); };
  closed.handle = OpenEntry(FStack[kept].handle.Get(), below, FolderAccess, FILE_DIRECTORY_FILE);
  TId id;
  if (!closed.handle.Open() || !SubfolderId(closed.handle.Get(), id))
    RaiseLastError(path);
  if (!(id == closed.id))
    RaiseUnreadable(path(), std::make_error_code(std::errc::no_such_file_or_directory));
}

// Counts the folder's files and keeps its subfolders' names for later: listed to its end
// before any subfolder, one buffer serves the whole walk.
void TWindowsWalk::List(TLevel& level) {
  FHoldsNamedFiles = !FFileFolders.empty() && FFileFolders.contains(level.id);
  const HANDLE folder = level.handle.Get();
  for (bool first = true;;) {
    if (!::GetFileInformationByHandleEx(folder, FileFullDirectoryInfo, FList.get(), ListBytes)) {
      // A folder with no entries at all, not even "." (a drive's root), has none to give.
      const DWORD error = ::GetLastError();
      if (error == ERROR_NO_MORE_FILES || (first && error == ERROR_FILE_NOT_FOUND))
        return;
      RaiseUnreadable(Utf8(FName), ErrorOf(error));
    }
    first = false;
    for (const char* at = reinterpret_cast<const char*>(FList.get());;) {
      const auto* entry = reinterpret_cast<const FILE_FULL_DIR_INFO*>(at);
      Entry(level, *entry);
      if (entry->NextEntryOffset == 0)
        break;
      at += entry->NextEntryOffset;
    }
  }
}

void TWindowsWalk::Entry(TLevel& level, const FILE_FULL_DIR_INFO& entry) {
  const std::wstring_view name(entry.FileName, entry.FileNameLength / sizeof(wchar_t));
  if (name == L"." || name == L"..")
    return;
  FCount.Step();
  const DWORD attributes = entry.FileAttributes;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    // A reparse point's tag is where the size of its extended attributes would be. Links and
    // junctions inside a folder add nothing; Wine marks a link to a folder with no tag (and
    // shows a link to a file as the file). Other tags hold data: deduplicated, compressed or
    // cloud files and folders.
    const DWORD tag = entry.EaSize;
    if (IsReparseTagNameSurrogate(tag) || tag == 0)
      return;
    if (IsSpecialTag(tag))
      RaiseNotFileOrFolder(Child(name));
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    level.pending += name;
    level.pending += L'\0';
    return;
  }
  if (attributes & FILE_ATTRIBUTE_DEVICE)
    RaiseNotFileOrFolder(Child(name));
  if (FHoldsNamedFiles && FNamedFiles.contains({level.id, std::wstring(name)}))
    return;
  AddFile(level.handle.Get(), name, entry.EndOfFile.QuadPart);
}

void TWindowsWalk::AddFile(HANDLE folder, std::wstring_view name, std::int64_t bytes) {
  if (bytes == 0) {
    const THandle file = OpenEntry(folder, name, GENERIC_READ, FILE_NON_DIRECTORY_FILE);
    if (!file.Open())
      RaiseLastError([&] { return Child(name); });
    CheckEmpty(file.Get(), [&] { return Child(name); });
  }
  FCount.Add(bytes, [&] { return Child(name); });
  if (FHooks.visit)
    (*FHooks.visit)(std::filesystem::path(ChildName(name)), bytes);
}

} // namespace

TPathsSize WalkPaths(const std::vector<std::string>& paths, const TWalkHooks& hooks) {
  TWindowsWalk walk(hooks, paths.size() > 1);
  for (const std::string& path : paths)
    walk.Path(path);
  return walk.Size();
}

} // namespace korvanta
