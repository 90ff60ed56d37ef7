/*
 * Turns walks over named paths into totals, and failures into ECalcError texts that quote the
 * path. The entry points that measure files fill a TWalkHooks and hand it to WalkPaths, which
 * returns the count. The hooks point at the caller's progress and visitor, so both must live until
 * the walk returns.
 */
#include "PostFiles.h"

#include "PathsWalk.h"
#include "Texts.h"

namespace korvanta {

namespace fs = std::filesystem;

void RaiseUnreadable(const std::string& name, const std::error_code& error) {
  const std::string quoted = Quoted(name);
  if (error == std::errc::no_such_file_or_directory)
    throw ECalcError(Substitute(Text(TTextId::CalcPathMissing), {quoted}));
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
    throw ECalcError(Substitute(Text(TTextId::CalcPathDenied), {quoted}));
  throw ECalcError(Substitute(Text(TTextId::CalcPathUnreadable), {quoted, SystemErrorText(error)}));
}

void RaiseNotFileOrFolder(const std::string& name) {
  throw ECalcError(Substitute(Text(TTextId::CalcPathNotFileOrFolder), {Quoted(name)}));
}

void RaiseTooLarge(const std::string& name) {
  throw ECalcError(Substitute(Text(TTextId::CalcPathsTooLarge), {Quoted(name)}));
}

void RaiseSizeUnknown(const std::string& name) {
  throw ECalcError(Substitute(Text(TTextId::CalcPathSizeUnknown), {Quoted(name)}));
}

// A stop is tested first, so the progress interval never delays it.
void TWalkCount::Check() {
  if (FHooks.stopped && FHooks.stopped())
    throw EWalkStopped();
  // SizeOfPaths sets the pointer even for an empty function, so both are tested.
  if (FHooks.progress == nullptr || !*FHooks.progress)
    return;
  const auto now = std::chrono::steady_clock::now();
  if (now - FLastProgress < ProgressEvery)
    return;
  FLastProgress = now;
  (*FHooks.progress)(FSize);
}

fs::path PathOfName(const std::string& name) {
  // Through char8_t the bytes are read as UTF-8 on Windows, not in its code page.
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
  // "a/b/" has no filename; its parent "a/b" gives "b". The root "/" is its own parent, so its
  // name stays empty and becomes "post".
  if (!path.has_filename())
    path = path.parent_path();
  const std::string name = NameOfPath(path.filename());
  return name.empty() || name == "." || name == ".." ? "post" : name;
}

#ifndef __EMSCRIPTEN__
TPathsSize SizeOfPaths(const std::vector<std::string>& paths, std::stop_token stop,
                       const TWalkProgress& progress) {
  TWalkHooks hooks;
  // A default token can never stop, so its hook stays empty and Check skips it.
  if (stop.stop_possible())
    hooks.stopped = [&stop] { return stop.stop_requested(); };
  hooks.progress = &progress;
  return WalkPaths(paths, hooks);
}
#endif

std::int64_t PostSizeOfPaths(const std::vector<std::string>& paths) {
  return WalkPaths(paths, {}).Bytes;
}

std::int64_t ForEachPostFile(const std::vector<std::string>& paths, const TFileVisitor& visit) {
  TWalkHooks hooks;
  hooks.visit = &visit;
  return WalkPaths(paths, hooks).Bytes;
}

} // namespace korvanta
