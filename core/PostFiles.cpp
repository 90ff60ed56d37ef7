#include "PostFiles.h"

#include "Texts.h"

#include <chrono>
#include <fstream>
#include <limits>
#include <set>
#include <system_error>

namespace korvanta {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Unreadable(const fs::path& path, const std::error_code& error) {
  const std::string name = Quoted(NameOfPath(path));
  if (error == std::errc::no_such_file_or_directory)
    throw ECalcError(Substitute(Text(TTextId::CalcPathMissing), {name}));
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
    throw ECalcError(Substitute(Text(TTextId::CalcPathDenied), {name}));
  throw ECalcError(Substitute(Text(TTextId::CalcPathUnreadable), {name, SystemErrorText(error)}));
}

// The files of the post so far, each once, by the canonical path that rar will read, each handed
// to visit as named.
class TPostFiles {
public:
  TPostFiles(const TFileVisitor& visit, const std::function<bool()>& stopped,
             const TWalkProgress& progress)
      : FVisit(visit), FStopped(stopped), FProgress(progress) {}

  void Add(const fs::path& path, const fs::file_status& status) {
    std::error_code error;
    fs::path real = fs::canonical(path, error);
    if (error)
      Unreadable(path, error);
    Add(path, std::move(real), status);
  }

  TPathsSize Total() const { return {FTotal, FFileCount}; }

private:
  // real: the entry's canonical path; inside a walked folder, the canonical folder's entry,
  // since links there are not followed.
  void Add(const fs::path& path, fs::path real, const fs::file_status& status) {
    if (fs::is_directory(status))
      return AddFolder(path, real);
    if (!fs::is_regular_file(status))
      throw ECalcError(
          Substitute(Text(TTextId::CalcPathNotFileOrFolder), {Quoted(NameOfPath(path))}));
    if (!FFiles.insert(std::move(real)).second)
      return;
    // rar must read every byte; a file that may not be read is found now rather than then.
    std::ifstream in(path, std::ios::binary);
    if (!in)
      Unreadable(path, std::make_error_code(std::errc::permission_denied));
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error)
      Unreadable(path, error);
    // The files of /proc state no size and give bytes all the same.
    if (size == 0 && in.get() != std::ifstream::traits_type::eof())
      throw ECalcError(Substitute(Text(TTextId::CalcPathSizeUnknown), {Quoted(NameOfPath(path))}));
    if (size > static_cast<std::uintmax_t>(std::numeric_limits<std::int64_t>::max() - FTotal))
      throw ECalcError(Substitute(Text(TTextId::CalcPathsTooLarge), {Quoted(NameOfPath(path))}));
    FTotal += static_cast<std::int64_t>(size);
    ++FFileCount;
    FVisit(path, static_cast<std::int64_t>(size));
  }

  void AddFolder(const fs::path& folder, const fs::path& real) {
    // A folder named twice, or inside another one named, is walked once.
    if (!FFolders.insert(real).second)
      return;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error)
      Unreadable(folder, error);
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
      Step();
      const fs::path path = entries->path();
      const fs::file_status status = entries->symlink_status(error);
      if (error)
        Unreadable(path, error);
      if (!fs::is_symlink(status))
        Add(path, real / path.filename(), status);
    }
    if (error)
      Unreadable(folder, error);
  }

  void Step() {
    if (FStopped && FStopped())
      throw EWalkStopped();
    if (!FProgress)
      return;
    const auto now = std::chrono::steady_clock::now();
    if (now - FLastProgress >= std::chrono::milliseconds(25)) {
      FLastProgress = now;
      FProgress({FTotal, FFileCount});
    }
  }

  const TFileVisitor& FVisit;
  const std::function<bool()>& FStopped;
  const TWalkProgress& FProgress;
  std::chrono::steady_clock::time_point FLastProgress = std::chrono::steady_clock::now();
  std::set<fs::path> FFiles, FFolders;
  std::int64_t FTotal = 0, FFileCount = 0;
};

} // namespace

fs::path PathOfName(const std::string& name) {
  return fs::path(std::u8string(name.begin(), name.end()));
}

std::string NameOfPath(const fs::path& path) {
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}

std::string PostNameOfPaths(const std::vector<std::string>& paths) {
  if (paths.empty())
    return "post";
  fs::path path = PathOfName(paths.front());
  if (!path.has_filename())
    path = path.parent_path();
  const std::string name = NameOfPath(path.filename());
  return name.empty() || name == "." || name == ".." ? "post" : name;
}

namespace {

TPathsSize WalkPaths(const std::vector<std::string>& paths, const TFileVisitor& visit,
                     const std::function<bool()>& stopped, const TWalkProgress& progress) {
  TPostFiles files(visit, stopped, progress);
  for (const std::string& name : paths) {
    const fs::path path = PathOfName(name);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || status.type() == fs::file_type::not_found)
      Unreadable(path, error ? error : std::make_error_code(std::errc::no_such_file_or_directory));
    files.Add(path, status);
  }
  return files.Total();
}

} // namespace

#ifndef __EMSCRIPTEN__
TPathsSize SizeOfPaths(const std::vector<std::string>& paths, std::stop_token stop,
                       const TWalkProgress& progress) {
  return WalkPaths(
      paths, [](const fs::path&, std::int64_t) {}, [&stop] { return stop.stop_requested(); },
      progress);
}
#endif

std::int64_t PostSizeOfPaths(const std::vector<std::string>& paths) {
  return WalkPaths(paths, [](const fs::path&, std::int64_t) {}, {}, {}).Bytes;
}

std::int64_t ForEachPostFile(const std::vector<std::string>& paths, const TFileVisitor& visit) {
  return WalkPaths(paths, visit, {}, {}).Bytes;
}

} // namespace korvanta
