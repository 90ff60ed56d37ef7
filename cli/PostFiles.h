#pragma once
// The size of a post from the files on disk: files count their size, folders are walked, and
// links are followed only where they are named themselves (as du -D and find -H do), never
// inside a folder, where they add nothing. An entry that cannot be read raises ECalcError
// naming it, as rar would fail on it later.
#include "CalcErrors.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvanta {

std::int64_t PostSizeOfPaths(const std::vector<std::string>& paths);

} // namespace korvanta
