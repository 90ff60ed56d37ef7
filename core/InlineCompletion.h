#pragma once
// Inline completion of an editable combo box, the same in both front-ends: what the user typed
// is completed from the first preset that begins with it, and the completed part is selected,
// so that the next key either replaces it or keeps it.
#include <span>
#include <string>
#include <string_view>

namespace korvanta {

// The box's text after the user typed `typed`: `typed` followed by the rest of the first preset
// (in the list's order) that begins with it, ASCII letters compared without case; `typed` itself
// when no preset is longer and begins with it, or when nothing was typed. What lies beyond
// typed.size() is the completed part.
std::string InlineCompletion(std::string_view typed, std::span<const std::string_view> presets);

} // namespace korvanta
