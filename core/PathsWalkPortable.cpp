// The walk where neither of the others is (the page, which never walks): std::filesystem by
// full paths. Overlap is decided per named path and per folder by canonical path: a folder
// walked already is not walked again, and a file named earlier is skipped where a walk meets it.
#include "PathsWalk.h"

#include <fstream>
#include <set>

namespace korvanta {

namespace {

namespace fs = std::filesystem;

class TPortableWalk {
public:
  TPortableWalk(const TWalkHooks& hooks, bool severalPaths)
      : FHooks(hooks), FCount(hooks), FSeveralPaths(severalPaths) {}

  void Path(const fs::path& path) {
    FCount.Step();
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || status.type() == fs::file_type::not_found)
      RaiseUnreadable(NameOfPath(path),
                      error ? error : std::make_error_code(std::errc::no_such_file_or_directory));
    if (!fs::is_directory(status) && !fs::is_regular_file(status))
      RaiseNotFileOrFolder(NameOfPath(path));
    fs::path real;
    if (FSeveralPaths) {
      real = fs::canonical(path, error);
      if (error)
        RaiseUnreadable(NameOfPath(path), error);
      // Named twice, or inside a folder named earlier: counted already.
      if (FWalked.contains(real) || FNamedFiles.contains(real) || InWalkedFolder(real))
        return;
    }
    if (fs::is_directory(status)) {
      Folder(path, real);
      if (FSeveralPaths)
        FWalked.insert(std::move(real));
      return;
    }
    AddFile(path);
    if (FSeveralPaths) {
      FFileFolders.insert(real.parent_path());
      FNamedFiles.insert(std::move(real));
    }
  }

  const TPathsSize& Size() const { return FCount.Size(); }

private:
  bool InWalkedFolder(const fs::path& real) const {
    if (FWalked.empty())
      return false;
    for (fs::path folder = real.parent_path();; folder = folder.parent_path()) {
      if (FWalked.contains(folder))
        return true;
      if (folder == folder.parent_path())
        return false;
    }
  }

  // real: the folder's canonical path while several paths are named, to meet them by.
  void Folder(const fs::path& folder, const fs::path& real) {
    const bool holdsNamedFiles = FSeveralPaths && FFileFolders.contains(real);
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error)
      RaiseUnreadable(NameOfPath(folder), error);
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
      FCount.Step();
      const fs::path path = entries->path();
      const fs::file_status status = entries->symlink_status(error);
      if (error)
        RaiseUnreadable(NameOfPath(path), error);
      if (fs::is_symlink(status))
        continue; // links inside a folder add nothing
      const fs::path sub = FSeveralPaths ? real / path.filename() : fs::path();
      if (fs::is_directory(status)) {
        if (!FSeveralPaths || !FWalked.contains(sub))
          Folder(path, sub);
        continue;
      }
      if (!fs::is_regular_file(status))
        RaiseNotFileOrFolder(NameOfPath(path));
      if (!holdsNamedFiles || !FNamedFiles.contains(sub))
        AddFile(path);
    }
    if (error)
      RaiseUnreadable(NameOfPath(folder), error);
  }

  void AddFile(const fs::path& path) {
    // rar must read every byte; a file that may not be read is found now rather than then.
    std::ifstream in(path, std::ios::binary);
    if (!in)
      RaiseUnreadable(NameOfPath(path), std::make_error_code(std::errc::permission_denied));
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error)
      RaiseUnreadable(NameOfPath(path), error);
    // The files of /proc state no size and give bytes all the same.
    if (size == 0 && in.get() != std::ifstream::traits_type::eof())
      RaiseSizeUnknown(NameOfPath(path));
    if (size > static_cast<std::uintmax_t>(std::numeric_limits<std::int64_t>::max()))
      RaiseTooLarge(NameOfPath(path));
    FCount.Add(static_cast<std::int64_t>(size), [&path] { return NameOfPath(path); });
    if (FHooks.visit)
      (*FHooks.visit)(path, static_cast<std::int64_t>(size));
  }

  const TWalkHooks& FHooks;
  TWalkCount FCount;
  const bool FSeveralPaths;
  // What the named paths so far have counted: the folders walked, the files named and the
  // folders that hold those.
  std::set<fs::path> FWalked, FNamedFiles, FFileFolders;
};

} // namespace

TPathsSize WalkPaths(const std::vector<std::string>& paths, const TWalkHooks& hooks) {
  TPortableWalk walk(hooks, paths.size() > 1);
  for (const std::string& path : paths)
    walk.Path(PathOfName(path));
  return walk.Size();
}

} // namespace korvanta
