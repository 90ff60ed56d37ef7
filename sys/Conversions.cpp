/*
 * Converts between text and 32-bit integers: the form is checked by hand first, then
 * std::from_chars does the arithmetic and notices values out of range, and both kinds of failure
 * end in the same exception.
 */
#include "Conversions.h"

#include "Exception.h"

#include <algorithm>
#include <charconv>

namespace korvanta {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

bool IsIntegerText(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

std::int32_t StrToInt(std::string_view text) {
  std::int32_t value = 0;
  if (IsIntegerText(text)) {
    // from_chars takes a "-" but not a "+"; the digits themselves are already checked.
    std::string_view number = text.front() == '+' ? text.substr(1) : text;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // 2147483648 has the right form but sets error to result_out_of_range, so it falls through to
    // the throw.
    if (error == std::errc() && end == number.data() + number.size())
      return value;
  }
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

std::string IntToStr(std::int32_t value) { return std::to_string(value); }

} // namespace korvanta
