/*
 * Extends typed text from an ordered preset list, stopping at the first match: "1" becomes "10"
 * even if "15" follows.
 */
#include "InlineCompletion.h"

#include <algorithm>

namespace korvanta {

namespace {

// Bytes outside A to Z pass unchanged, so UTF-8 sequences stay whole.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool BeginsWith(std::string_view text, std::string_view start) {
  return text.size() >= start.size() &&
         std::equal(start.begin(), start.end(), text.begin(),
                    [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
}

} // namespace

std::string InlineCompletion(std::string_view typed, std::span<const std::string_view> presets) {
  std::string completed(typed);
  if (typed.empty())
    return completed;
  for (std::string_view preset : presets)
    if (BeginsWith(preset, typed)) {
      // Only the missing tail is added, so the typed letters keep their case.
      completed += preset.substr(typed.size());
      break;
    }
  return completed;
}

} // namespace korvanta
