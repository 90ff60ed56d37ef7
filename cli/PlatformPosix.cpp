/*
 * Passes arguments through unchanged and gives the fixed answers for POSIX systems.
 */
#include "Platform.h"

namespace korvanta {

std::vector<std::string> ProgramArguments(int argc, char* argv[]) {
  // With argc 0 there is no program name to skip.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

TShell PlatformShell() { return TShell::Posix; }

bool FileNamesInUtf16() { return false; }

} // namespace korvanta
