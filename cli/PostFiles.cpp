/*
 * Adds up the bytes of the files and folders named for a post and stops with an ECalcError at the
 * first entry it cannot count. PostSizeOfPaths looks up each named path with links followed and
 * hands its status to SizeOf, which counts a regular file or passes a directory to SizeOfFolder.
 * That one calls SizeOf again for each entry that is not a link, so the two recurse through the
 * tree. Unreadable turns a failed lookup's error code into the user's message.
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

std::int64_t SizeOf(const fs::path& path, const fs::file_status& status);

std::int64_t SizeOfFolder(const fs::path& folder) {
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error)
    Unreadable(folder, error);
  std::int64_t total = 0;
  for (; entries != fs::directory_iterator(); entries.increment(error)) {
    const fs::path path = entries->path();
    // symlink_status describes the link itself and not its target, so the test below can see it.
    const fs::file_status status = entries->symlink_status(error);
    if (error)
      Unreadable(path, error);
    if (!fs::is_symlink(status))
      total += SizeOf(path, status);
  }
  // A failed increment sets the iterator to the end and so leaves the loop quietly; without this
  // check a partly read folder would count as complete.
  if (error)
    Unreadable(folder, error);
  return total;
}

std::int64_t SizeOf(const fs::path& path, const fs::file_status& status) {
  if (fs::is_directory(status))
    return SizeOfFolder(path);
  if (!fs::is_regular_file(status))
    throw ECalcError(Substitute(Text(TTextId::CalcPathNotFileOrFolder), {Quoted(path.string())}));
  // rar must read every byte; a file that may not be read is found now rather than then.
  if (!std::ifstream(path, std::ios::binary))
    Unreadable(path, std::make_error_code(std::errc::permission_denied));
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error)
    Unreadable(path, error);
  return static_cast<std::int64_t>(size);
}

} // namespace

std::int64_t PostSizeOfPaths(const std::vector<std::string>& paths) {
  std::int64_t total = 0;
  for (const std::string& name : paths) {
    const fs::path path(name);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || status.type() == fs::file_type::not_found)
      Unreadable(path, error ? error : std::make_error_code(std::errc::no_such_file_or_directory));
    total += SizeOf(path, status);
  }
  return total;
}

} // namespace korvanta
