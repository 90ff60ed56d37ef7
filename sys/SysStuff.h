#pragma once
// The executable's own path and the dotted file version of an executable. Where the version
// comes from differs per platform (the version resource on Windows, the package metadata note
// of ELF files elsewhere); the text built from it is the same everywhere.
#include <cstdint>
#include <string>

namespace korvanta {

// The full path of the running executable (UTF-8 on Windows, the file system's bytes elsewhere);
// defined by each platform's file version reader.
std::string ExeName();

// The file version of fileName as dotted text, or "" when the file does not exist, cannot be
// read or carries no version. An empty fileName stands for the running executable. Levels:
//   0 major, 1 major.minor, 2 major.minor.release, 3 major.minor.release.build,
//   4 as 2 with ".build" when build is not 0, 5 to 255 as 2.
// Keeps no state: every call reads the file.
std::string GetFileVersionStr(const std::string& fileName, std::uint8_t level);

} // namespace korvanta
