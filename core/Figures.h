#pragma once
// Figures as a person reads them, in the texts' language: digits grouped as the language groups
// them (7.650.410.502 in Dutch and German, 7,650,410,502 in English) and a byte count of a
// megabyte or more also in the largest unit of 1024 that fits ("7,1 GB", a no-break space before
// the unit). The three front-ends
// show the post dialog's figures through these alone; what is copied, the commands and
// korvanta-calc's output keep plain numbers.
#include "Texts.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvanta {

// The units a byte count is also given in, smallest first: the power of 1024 and the decimals
// shown. A count below the first one's size is given in bytes alone.
struct TFigureUnit {
  std::string_view name;
  int shift; // the unit is 2^shift bytes
  int decimals;
};
inline constexpr std::array<TFigureUnit, 5> FigureUnits{{
    {"MB", 20, 1},
    {"GB", 30, 1},
    {"TB", 40, 1},
    {"PB", 50, 1},
    {"EB", 60, 1},
}};

// The count with its digits grouped: "7.650.410.502", "-2.147.127.296".
std::string GroupedFigure(std::int64_t value, TLanguage language);
std::string GroupedFigure(std::int64_t value);

// The bytes in the largest unit that fits, rounded half up: "7,1 GB"; empty below a megabyte.
std::string FigureInUnit(std::int64_t bytes, TLanguage language);

// A byte count: "1 byte", "512.000 bytes", "7.650.410.502 bytes (7,1 GB)".
std::string ByteFigure(std::int64_t bytes, TLanguage language);
std::string ByteFigure(std::int64_t bytes);

// A count with its noun in the form the count takes: CountFigure(PostCountFiles, 1) is "1 file".
std::string CountFigure(TTextId id, std::int64_t count);

} // namespace korvanta
