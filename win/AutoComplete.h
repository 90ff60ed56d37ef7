#pragma once
// An editable combo box that completes what the user types from its presets, inline, with the
// completed part selected (the rule: core/InlineCompletion.h).
#include <span>
#include <string_view>
#include <windows.h>

namespace korvanta {

// The presets must outlive the box (the window's constant lists do).
void EnableAutoComplete(HWND combo, std::span<const std::string_view> presets);

} // namespace korvanta
