/*
 * Takes the version out of a note's JSON text and splits it into four 16-bit numbers, answering
 * malformed input with nullopt instead of an exception.
 */
#include "PackageNote.h"

#include <nlohmann/json.hpp>

#include <array>

namespace korvanta {

std::optional<TFileVersion> ParseDottedVersion(std::string_view text) {
  std::array<std::uint16_t, 4> numbers{};
  std::size_t count = 0;
  std::size_t pos = 0;
  while (true) {
    if (count == numbers.size())
      return std::nullopt;
    std::uint32_t value = 0;
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      value = value * 10 + static_cast<std::uint32_t>(text[pos] - '0');
      // Checked after each digit, so value stays at or below 655359 and cannot overflow its 32
      // bits.
      if (value > 65535)
        return std::nullopt;
      ++pos;
    }
    // Each number needs a digit, which refuses an empty text, "1." and "1..2".
    if (pos == start)
      return std::nullopt;
    numbers[count++] = static_cast<std::uint16_t>(value);
    if (pos == text.size())
      break;
    if (text[pos] != '.')
      return std::nullopt;
    ++pos;
  }
  return TFileVersion{numbers[0], numbers[1], numbers[2], numbers[3]};
}

std::optional<TFileVersion> ParsePackageVersion(std::string_view json) {
  const nlohmann::json metadata = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  // A failed parse yields a discarded value, which is no object either.
  if (!metadata.is_object())
    return std::nullopt;
  const auto version = metadata.find("version");
  if (version == metadata.end() || !version->is_string())
    return std::nullopt;
  return ParseDottedVersion(version->get_ref<const std::string&>());
}

} // namespace korvanta
