/*
 * Walks the given files and folders and hands each regular file, with its size, to a visitor.
 * ForEachPostFile looks up each given path, Visit sorts it by type, and VisitFolder sends a
 * folder's entries back to Visit, so nested folders are followed to any depth. The first failure
 * ends the walk with an exception, by which time the visitor may already have seen earlier files.
 */
#include "PostFiles.h"

#include "Texts.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace korvanta {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Unreadable(const fs::path& path, const std::error_code& error) {
  const std::string name = Quoted(path.string());
  if (error == std::errc::no_such_file_or_directory)
    throw ECalcError(Substitute(Text(TTextId::CalcPathMissing), {name}));
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
    throw ECalcError(Substitute(Text(TTextId::CalcPathDenied), {name}));
  throw ECalcError(Substitute(Text(TTextId::CalcPathUnreadable), {name, error.message()}));
}

using TFileVisitor = std::function<void(const fs::path&, std::int64_t)>;

void Visit(const fs::path& path, const fs::file_status& status, const TFileVisitor& visit);

void VisitFolder(const fs::path& folder, const TFileVisitor& visit) {
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error)
    Unreadable(folder, error);
  // A failed increment turns the iterator into the end iterator, so the loop stops with the error
  // still set for the check after it.
  for (; entries != fs::directory_iterator(); entries.increment(error)) {
    const fs::path path = entries->path();
    const fs::file_status status = entries->symlink_status(error);
    if (error)
      Unreadable(path, error);
    // Links found inside a folder are skipped, so none can lead the walk in a circle. A link given
    // as a path itself is followed, since ForEachPostFile uses fs::status.
    if (!fs::is_symlink(status))
      Visit(path, status, visit);
  }
  if (error)
    Unreadable(folder, error);
}

void Visit(const fs::path& path, const fs::file_status& status, const TFileVisitor& visit) {
  if (fs::is_directory(status))
    return VisitFolder(path, visit);
  if (!fs::is_regular_file(status))
    throw ECalcError(Substitute(Text(TTextId::CalcPathNotFileOrFolder), {Quoted(path.string())}));
  // rar must read every byte; a file that may not be read is found now rather than then.
  if (!std::ifstream(path, std::ios::binary))
    Unreadable(path, std::make_error_code(std::errc::permission_denied));
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error)
    Unreadable(path, error);
  visit(path, static_cast<std::int64_t>(size));
}

} // namespace

std::int64_t PostSizeOfPaths(const std::vector<std::string>& paths) {
  // Duplicates are not removed: a path given twice counts twice. Empty files and an empty list add
  // nothing.
  std::int64_t total = 0;
  ForEachPostFile(paths, [&total](const fs::path&, std::int64_t size) { total += size; });
  return total;
}

void ForEachPostFile(const std::vector<std::string>& paths, const TFileVisitor& visit) {
  for (const std::string& name : paths) {
    const fs::path path(name);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // A missing path can come back as a status without an error code, so one is supplied to select
    // the right message.
    if (error || status.type() == fs::file_type::not_found)
      Unreadable(path, error ? error : std::make_error_code(std::errc::no_such_file_or_directory));
    Visit(path, status, visit);
  }
}

} // namespace korvanta
