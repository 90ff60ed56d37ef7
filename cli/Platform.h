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

// Whether the platform's file systems count a name's length in UTF-16 units (NTFS) rather than
// bytes (ext4, btrfs, XFS): see FileNameLength.
bool FileNamesInUtf16();

// The shell whose quoting the printed commands follow unless --shell says otherwise: cmd on
// Windows, a POSIX shell elsewhere.
TShell PlatformShell();

} // namespace korvanta
