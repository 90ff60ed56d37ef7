#pragma once
// What korvanta-calc takes from the platform it runs on (one implementation file per platform):
// its arguments as UTF-8, the text of all of its code, and the shell its users type commands in.
#include "Output.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvanta {

// The arguments after the program's name, in UTF-8. On Windows they are read as the UTF-16 the
// user typed, not through the ANSI code page, which swaps what it cannot hold for look-alikes
// ('Ω' for 'O'); an argument that is not valid UTF-16 raises ECalcError. Elsewhere they are the
// bytes as given. Standard output and error then take UTF-8 as well.
std::vector<std::string> ProgramArguments(int argc, char* argv[]);

// The most a file's name may be long on the platform's file systems (ext4, btrfs, XFS, NTFS),
// and a name's length as they count it: bytes on Linux's, UTF-16 units on NTFS.
inline constexpr std::size_t MostFileNameLength = 255;
std::size_t FileNameLength(std::string_view utf8);
// Whether FileNameLength counts UTF-16 units rather than bytes.
bool FileNamesInUtf16();

// The shell whose quoting the printed commands follow unless --shell says otherwise: cmd on
// Windows, a POSIX shell elsewhere.
TShell PlatformShell();

} // namespace korvanta
