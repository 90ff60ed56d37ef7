#pragma once
// The size of a post from the files on disk: files count their size, folders are walked, and
// links are followed only where they are named themselves (as du -D and find -H do), never
// inside a folder, where they add nothing. A file reached twice, named twice or named beside a
// folder that holds it, counts once; two hard links to one file are two files, as rar stores
// both. On Linux and Windows folders are walked at any depth, in memory that follows the folders
// still to walk, not the files. An entry that cannot be read raises ECalcError naming it, as rar
// would fail on it later, and so does a sum beyond 2^63 - 1 bytes. Paths are UTF-8 on Windows (its
// files are opened by their real names), bytes as given elsewhere.
#include "CalcErrors.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#ifndef __EMSCRIPTEN__
#include <stop_token>
#endif

namespace korvanta {

// What a walk has counted: the files (each once) and their bytes.
struct TPathsSize {
  std::int64_t Bytes = 0;
  std::int64_t Files = 0;
};

// Called now and then during a walk (at least every ~50 ms of walking, from the walking thread)
// with the count so far.
using TWalkProgress = std::function<void(const TPathsSize&)>;

// Raised by a walk whose stop was requested; a walk keeps nothing, so none is left to undo.
class EWalkStopped : public Exception {
public:
  EWalkStopped() : Exception("stopped") {}
};

#ifndef __EMSCRIPTEN__
// The size of the files and folders named, walked as PostSizeOfPaths does; checks stop between
// entries. (The page's library has no <stop_token>; the page sums what the browser hands it.)
TPathsSize SizeOfPaths(const std::vector<std::string>& paths, std::stop_token stop = {},
                       const TWalkProgress& progress = {});
#endif

// SizeOfPaths(paths).Bytes.
std::int64_t PostSizeOfPaths(const std::vector<std::string>& paths);

// The post's name for the commands: the first path's own name (a folder's too, given with a
// final slash), "post" when there is none.
std::string PostNameOfPaths(const std::vector<std::string>& paths);

// A path from a name, and a path's name (or its last part's), in the program's text: UTF-8 on
// Windows, the bytes as they are elsewhere.
std::filesystem::path PathOfName(const std::string& name);
std::string NameOfPath(const std::filesystem::path& path);

using TFileVisitor = std::function<void(const std::filesystem::path&, std::int64_t)>;

// Every file of the paths once, in the order given and each folder's as it lists them, with its
// size; returns their sum.
std::int64_t ForEachPostFile(const std::vector<std::string>& paths, const TFileVisitor& visit);

} // namespace korvanta
