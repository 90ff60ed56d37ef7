/*
 * Builds the dotted text of an executable's file version from its numbers, with as many parts as
 * the level asks for.
 */
#include "SysStuff.h"

#include "FileVersion.h"

namespace korvanta {

std::string GetFileVersionStr(const std::string& fileName, std::uint8_t level) {
  const std::optional<TFileVersion> version =
      ReadFileVersion(fileName.empty() ? ExeName() : fileName);
  if (!version)
    return {};
  // The numbers are unsigned 16-bit, so 65535 never comes out negative.
  std::string text = std::to_string(version->Major);
  const auto append = [&text](std::uint16_t number) {
    text += '.';
    text += std::to_string(number);
  };
  if (level != 0)
    append(version->Minor);
  if (level != 0 && level != 1)
    append(version->Release);
  if (level == 3 || (level == 4 && version->Build != 0))
    append(version->Build);
  return text;
}

} // namespace korvanta
