/*
 * Turns a typed size such as "4.7 GB" into an exact count of bytes, using integers alone so that
 * no floating-point error creeps in. ParseSize cuts the text from the front into sign, whole
 * digits, fraction and unit, has SizeUnitBytes translate the unit, and reports what it rejects by
 * throwing EBadSize with a TSizeFault. StartsLikeASize is a cheaper look at the first characters
 * only, so text it accepts can still fail in ParseSize. Nothing is kept between calls but a
 * constant table of units.
 */
#include "PostSize.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <map>
#include <string>

namespace korvanta {

namespace {

constexpr std::int64_t Max64 = std::numeric_limits<std::int64_t>::max();
// Keeps the fraction's product within 64 bits: a seventh decimal with TB could reach 10^7 x 2^40,
// about 1.1 x 10^19, which is past Max64.
constexpr std::size_t MaxDecimals = 6;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char may hold for non-ASCII bytes.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Splits the leading digits off and moves the caller's view past them; the result is empty when
// there are none. It points into the caller's text, which must outlive it.
std::string_view TakeDigits(std::string_view& rest) {
  // By length: the WebAssembly build's standard library (libc++ 14) has no string_view of two
  // iterators.
  const auto count =
      static_cast<std::size_t>(std::find_if_not(rest.begin(), rest.end(), IsDigit) - rest.begin());
  const std::string_view digits = rest.substr(0, count);
  rest.remove_prefix(count);
  return digits;
}

} // namespace

// Case does not matter, but the whole text must match an entry, so surrounding spaces or trailing
// characters give nullopt.
std::optional<std::int64_t> SizeUnitBytes(std::string_view unit) {
  constexpr std::int64_t K = 1024;
  static const std::map<std::string, std::int64_t, std::less<>> Units{{"", 1},
                                                                      {"b", 1},
                                                                      {"byte", 1},
                                                                      {"bytes", 1},
                                                                      {"k", K},
                                                                      {"kb", K},
                                                                      {"kib", K},
                                                                      {"m", K * K},
                                                                      {"mb", K * K},
                                                                      {"mib", K * K},
                                                                      {"g", K * K * K},
                                                                      {"gb", K * K * K},
                                                                      {"gib", K * K * K},
                                                                      {"t", K * K * K * K},
                                                                      {"tb", K * K * K * K},
                                                                      {"tib", K * K * K * K}};
  const auto found = Units.find(Lower(unit));
  if (found == Units.end())
    return std::nullopt;
  return found->second;
}

// Skips at most one sign and then one decimal mark, so "-.5" passes and ".-5" does not.
bool StartsLikeASize(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+'))
    text.remove_prefix(1);
  if (!text.empty() && (text.front() == '.' || text.front() == ','))
    text.remove_prefix(1);
  return !text.empty() && IsDigit(text.front());
}

// The result is always above zero; every other outcome is an exception.
std::int64_t ParseSize(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+'))
    text.remove_prefix(1);
  std::string_view rest = text;
  const std::string_view whole = TakeDigits(rest);
  std::string_view fraction;
  const bool comma = rest.starts_with(',');
  if (rest.starts_with('.') || comma) {
    rest.remove_prefix(1);
    fraction = TakeDigits(rest);
  }
  // Just one space may precede the unit; a second stays in rest and makes the unit lookup fail.
  if (rest.starts_with(' '))
    rest.remove_prefix(1);
  const std::optional<std::int64_t> unit = SizeUnitBytes(rest);
  // The later steps dereference unit and rely on the decimals' limit, so this check has to come
  // before them.
  if ((whole.empty() && fraction.empty()) || fraction.size() > MaxDecimals || !unit)
    throw EBadSize(TSizeFault::NotASize);
  // "4,700" is 4.7 to a Dutch reader and 4700 to an English one; "4,7" and "0,700" are not.
  if (comma && fraction.size() == 3 && !whole.empty() && whole != "0")
    throw EBadSize(TSizeFault::AmbiguousComma);
  // "4.7" stops here, "4.7 B" at the next check.
  if (!fraction.empty() && rest.empty())
    throw EBadSize(TSizeFault::NoUnit);
  if (!fraction.empty() && *unit == 1)
    throw EBadSize(TSizeFault::FractionOfByte);

  std::int64_t bytes = 0;
  if (!whole.empty()) {
    const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), bytes);
    // Dividing the limit avoids overflowing the product: with TB the largest whole part is
    // 8388607. A negative number this large is still reported as negative.
    if (error == std::errc::result_out_of_range || bytes > Max64 / *unit)
      throw EBadSize(negative ? TSizeFault::Negative : TSizeFault::TooLarge);
    bytes *= *unit;
  }
  if (!fraction.empty()) {
    std::int64_t numerator = 0, denominator = 1;
    for (const char digit : fraction) {
      numerator = numerator * 10 + (digit - '0');
      denominator *= 10;
    }
    // Below 10^6 x 2^40: no overflow. Half to even, as the calculator rounds its blocks; the
    // whole part is a multiple of the unit, an even number, so the fraction's part decides.
    std::int64_t part = numerator * *unit / denominator;
    // For "4.7GB", 7 x 2^30 / 10 gives 751619276 remainder 8; twice 8 exceeds 10, so the part
    // becomes 751619277.
    const std::int64_t twiceRemainder = 2 * (numerator * *unit % denominator);
    if (twiceRemainder > denominator || (twiceRemainder == denominator && part % 2 != 0))
      ++part;
    if (bytes > Max64 - part)
      throw EBadSize(negative ? TSizeFault::Negative : TSizeFault::TooLarge);
    bytes += part;
  }
  // Tested after rounding and before the sign, so "0.0001 KB" and "-0" both count as zero.
  if (bytes == 0)
    throw EBadSize(TSizeFault::Zero);
  if (negative)
    throw EBadSize(TSizeFault::Negative);
  return bytes;
}

} // namespace korvanta
