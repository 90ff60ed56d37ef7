#pragma once
// The size of a post from the files on disk: files count their size, folders are walked, and
// links are followed only where they are named themselves (as du -D and find -H do), never
// inside a folder, where they add nothing. An entry that cannot be read raises ECalcError
// naming it, as rar would fail on it later.
#include "CalcErrors.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace korvanta {

std::int64_t PostSizeOfPaths(const std::vector<std::string>& paths);

// Every file of the paths, in the order given and each folder's as it lists them, with its size.
void ForEachPostFile(const std::vector<std::string>& paths,
                     const std::function<void(const std::filesystem::path&, std::int64_t)>& file);

} // namespace korvanta
