#include "Figures.h"

namespace korvanta {

namespace {

std::string Digits(std::uint64_t value) { return std::to_string(value); }

std::uint64_t Magnitude(std::int64_t value) {
  return value < 0 ? 0ULL - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

} // namespace

std::string GroupedFigure(std::int64_t value, TLanguage language) {
  const std::string separator = Text(TTextId::FigureGroupSeparator, language);
  const std::string digits = Digits(Magnitude(value));
  std::string grouped = value < 0 ? "-" : "";
  for (std::size_t at = 0; at < digits.size(); ++at) {
    if (at > 0 && (digits.size() - at) % 3 == 0)
      grouped += separator;
    grouped += digits[at];
  }
  return grouped;
}

std::string GroupedFigure(std::int64_t value) { return GroupedFigure(value, TextLanguage()); }

std::string FigureInUnit(std::int64_t bytes, TLanguage language) {
  const std::uint64_t magnitude = Magnitude(bytes);
  std::string shown;
  for (const TFigureUnit& unit : FigureUnits) {
    const std::uint64_t size = std::uint64_t{1} << unit.shift;
    std::uint64_t scale = 1;
    for (int decimal = 0; decimal < unit.decimals; ++decimal)
      scale *= 10;
    // From a megabyte on; a larger unit once the count rounds to 1 of it (1023,96 MB is 1,0 GB).
    const std::uint64_t from = &unit == &FigureUnits.front() ? size : size - size / (2 * scale);
    if (magnitude < from)
      break;
    // In unsigned 64 bits: the remainder is below 2^60, so ten times it still fits.
    const std::uint64_t scaled =
        magnitude / size * scale + ((magnitude % size) * scale + size / 2) / size;
    std::string number = Digits(scaled / scale);
    if (unit.decimals > 0) {
      std::string decimals = Digits(scaled % scale);
      decimals.insert(0, static_cast<std::size_t>(unit.decimals) - decimals.size(), '0');
      number += Text(TTextId::FigureDecimalMark, language) + decimals;
    }
    // A no-break space: the figure and its unit stay on one line where a label wraps.
    shown = (bytes < 0 ? "-" : "") + number + "\302\240" + std::string(unit.name);
  }
  return shown;
}

std::string ByteFigure(std::int64_t bytes, TLanguage language) {
  const std::string count = Substitute(PluralText(TTextId::FigureBytes, bytes, language),
                                       {GroupedFigure(bytes, language)});
  const std::string inUnit = FigureInUnit(bytes, language);
  return inUnit.empty() ? count
                        : Substitute(Text(TTextId::FigureBytesInUnit, language), {count, inUnit});
}

std::string ByteFigure(std::int64_t bytes) { return ByteFigure(bytes, TextLanguage()); }

std::string CountFigure(TTextId id, std::int64_t count) {
  return Substitute(PluralText(id, count), {GroupedFigure(count)});
}

} // namespace korvanta
