#pragma once
// A size as posters type it ("4.7GB", "4 GB", "700K", "4,7 GiB"): a decimal number and a unit,
// with or without a blank between. Every unit is a power of 1024, as the windows' units and the
// file managers of Windows count: K, KB and KiB alike are 1024 bytes, and so on up to TB and TiB.
// A fraction of a byte is rounded half to even, as the calculator rounds. Shared by
// korvanta-calc's post and article sizes and by anything else that reads such a size.
#include "Exception.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvanta {

// Why a text is not a size; the caller words it for its own option.
enum class TSizeFault {
  NotASize,       // no number, an unknown unit, or more than 6 decimals
  NoUnit,         // a number with a fraction and no unit, as in "4.7"
  FractionOfByte, // a fraction of a byte, as in "1.5B"
  AmbiguousComma, // "4,700": a decimal comma or a thousands separator
  Negative,
  TooLarge, // more than 2^63 - 1 bytes
  Zero,     // less than one byte, rounded
};

class EBadSize : public Exception {
public:
  explicit EBadSize(TSizeFault fault) : Exception("not a size"), Fault(fault) {}
  TSizeFault Fault;
};

// The bytes of one unit (in any letter case; "" and "B" are bytes); none for an unknown unit.
std::optional<std::int64_t> SizeUnitBytes(std::string_view unit);

// The size in bytes, 1 or more. Raises EBadSize.
std::int64_t ParseSize(std::string_view text);

// Whether a text starts as a size does (a sign, a digit, or a point or comma and a digit), so
// that it is read as one rather than as the name of a file.
bool StartsLikeASize(std::string_view text);

} // namespace korvanta
