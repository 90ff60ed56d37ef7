#pragma once
// Text to and from 32-bit integers, with the messages the window shows when a text is no number.
#include <cstdint>
#include <string>
#include <string_view>

namespace korvanta {

// An optional "+" or "-" followed by one or more ASCII digits and nothing else. The number of
// digits is not limited: this checks the form only, not the range.
bool IsIntegerText(std::string_view text);

// The value of a text that IsIntegerText accepts and that lies within the 32-bit signed range;
// any other text raises EConvertError "'<text>' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

// Decimal text: "-" for negative numbers, no leading zeros, no separators.
std::string IntToStr(std::int32_t value);

} // namespace korvanta
