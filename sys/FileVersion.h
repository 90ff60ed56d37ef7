#pragma once
// What each platform's backend of SysStuff provides: the four numbers of a file's version (and,
// declared in SysStuff.h, ExeName). One implementation file per platform; CMake picks it.
#include <cstdint>
#include <optional>
#include <string>

namespace korvanta {

struct TFileVersion {
  std::uint16_t Major = 0;
  std::uint16_t Minor = 0;
  std::uint16_t Release = 0;
  std::uint16_t Build = 0;
  friend bool operator==(const TFileVersion&, const TFileVersion&) = default;
};

// nullopt when the file does not exist, cannot be read or carries no version.
std::optional<TFileVersion> ReadFileVersion(const std::string& fileName);

} // namespace korvanta
