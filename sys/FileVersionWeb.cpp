// The page (WebAssembly): there are no files to read a version from; the page itself carries
// the project's version, compiled in, and is the only "file" it is ever asked about.
#include "FileVersion.h"
#include "SysStuff.h"

namespace korvanta {

std::string ExeName() { return "korvanta"; }

std::optional<TFileVersion> ReadFileVersion(const std::string& fileName) {
  if (fileName != ExeName())
    return std::nullopt;
  return TFileVersion{KORVANTA_VERSION_MAJOR, KORVANTA_VERSION_MINOR, KORVANTA_VERSION_PATCH,
                      KORVANTA_VERSION_TWEAK};
}

} // namespace korvanta
