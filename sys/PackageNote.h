#pragma once
// The package metadata note that Linux distributions put into ELF files (section
// ".note.package", owner "FDO", type 0xcafe1a7e): a JSON object whose "version" this program
// reads as its file version. The build writes it at link time (cmake/PackageNote.cmake).
#include "FileVersion.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvanta {

inline constexpr std::uint32_t PackageNoteType = 0xcafe1a7e;
inline constexpr std::string_view PackageNoteOwner = "FDO";

// The version of a note's JSON text: "version" must be a string of one to four dot-separated
// decimal numbers from 0 to 65535 (missing ones are 0). Anything else has no version.
std::optional<TFileVersion> ParsePackageVersion(std::string_view json);

// The numbers of a version text as above, without the JSON around it.
std::optional<TFileVersion> ParseDottedVersion(std::string_view text);

} // namespace korvanta
