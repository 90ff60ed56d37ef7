// korvanta-calc: the calculation for posting scripts, without a window.
//   korvanta-calc [--json] SIZE UNIT LINES
// Prints three lines ready for a shell's eval, or one JSON object with --json. Bad input gets one
// line on stderr naming the argument and why, exit status 2 and nothing on stdout.
#include "CalcRarParUnit.h"
#include "Conversions.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

using namespace korvanta;

namespace {

constexpr int ExitUsage = 2;
constexpr std::int32_t MinLines = 1;
constexpr std::int32_t MaxLines = 10000;

const char* const Usage =
    "Usage: korvanta-calc [--json] SIZE UNIT LINES\n"
    "\n"
    "Computes the PAR2 block size (LINES x 128), the number of blocks per RAR volume\n"
    "(rounded half to even) and the most efficient RAR volume size for a desired\n"
    "volume of SIZE in UNIT, posted with LINES yEnc lines per article.\n"
    "\n"
    "  SIZE    a whole number, 0 or more\n"
    "  UNIT    Bytes, KB (1024 bytes) or MB (1048576 bytes), in any letter case\n"
    "  LINES   yEnc lines per article, 1 to 10000\n"
    "\n"
    "Options:\n"
    "  --json     print one JSON object instead of shell assignments\n"
    "  --help     print this text\n"
    "  --version  print the version\n"
    "\n"
    "Example: korvanta-calc 15 MB 3000\n";

struct UsageError {
  std::string message;
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::int32_t ParseWhole(std::string_view name, std::string_view text) {
  if (!IsIntegerText(text))
    throw UsageError{std::string(name) + " '" + std::string(text) + "' is not a whole number"};
  try {
    return StrToInt(text);
  } catch (const EConvertError&) {
    throw UsageError{std::string(name) + " '" + std::string(text) + "' is too large"};
  }
}

TFilesizeType ParseUnit(std::string_view text) {
  const std::string unit = Lower(text);
  if (unit == "bytes") return TFilesizeType::fstBytes;
  if (unit == "kb") return TFilesizeType::fstKB;
  if (unit == "mb") return TFilesizeType::fstMB;
  throw UsageError{"UNIT '" + std::string(text) + "' is not Bytes, KB or MB"};
}

std::int64_t Multiplier(TFilesizeType unit) {
  switch (unit) {
  case TFilesizeType::fstKB: return 1024;
  case TFilesizeType::fstMB: return 1048576;
  default: return 1;
  }
}

struct Results {
  std::int32_t rarSize = 0, blocksize = 0, blocks = 0;
};

// The calculator wraps sizes beyond its 32-bit range, as the window shows them; a script wants
// an error instead, so both the byte count and the result are checked here.
Results Compute(std::string_view sizeText, std::string_view unitText, std::string_view linesText) {
  const std::int32_t size = ParseWhole("SIZE", sizeText);
  if (size < 0)
    throw UsageError{"SIZE '" + std::string(sizeText) + "' is negative"};
  const TFilesizeType unit = ParseUnit(unitText);
  const std::int32_t lines = ParseWhole("LINES", linesText);
  if (lines < MinLines || lines > MaxLines)
    throw UsageError{"LINES '" + std::string(linesText) + "' is not from 1 to 10000"};

  constexpr std::int64_t Max32 = std::numeric_limits<std::int32_t>::max();
  if (size * Multiplier(unit) > Max32)
    throw UsageError{"SIZE '" + std::string(sizeText) + " " + std::string(unitText) +
                     "' is more than 2147483647 bytes"};

  TCalcRarPar calc;
  calc.SetyEncLines(lines);
  calc.SetFilesizeType(unit);
  calc.SetRarFilesize(size);
  Results r;
  calc.Calculate(r.rarSize, r.blocksize, r.blocks);
  if (static_cast<std::int64_t>(r.blocks) * r.blocksize > Max32)
    throw UsageError{"SIZE '" + std::string(sizeText) + " " + std::string(unitText) +
                     "' gives a RAR volume of more than 2147483647 bytes"};
  return r;
}

} // namespace

int main(int argc, char* argv[]) {
  bool json = false;
  std::vector<std::string_view> operands;
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string_view arg = argv[i];
      // "-5" is a (negative) size, not an option.
      const bool isOption = arg.size() > 1 && arg[0] == '-' && !std::isdigit(static_cast<unsigned char>(arg[1]));
      if (!isOption) {
        operands.push_back(arg);
      } else if (arg == "--help") {
        std::fputs(Usage, stdout);
        return 0;
      } else if (arg == "--version") {
        std::puts(KORVANTA_VERSION);
        return 0;
      } else if (arg == "--json") {
        json = true;
      } else {
        throw UsageError{"unknown option '" + std::string(arg) + "'"};
      }
    }
    if (operands.size() != 3)
      throw UsageError{"expected 3 arguments SIZE UNIT LINES, got " + std::to_string(operands.size()) +
                       " (see --help)"};
    const Results r = Compute(operands[0], operands[1], operands[2]);
    if (json)
      std::printf("{\"rar_volume_size\": %d, \"par2_block_size\": %d, \"blocks_per_volume\": %d}\n",
                  r.rarSize, r.blocksize, r.blocks);
    else
      std::printf("rar_volume_size=%d\npar2_block_size=%d\nblocks_per_volume=%d\n", r.rarSize,
                  r.blocksize, r.blocks);
    return 0;
  } catch (const UsageError& error) {
    std::fprintf(stderr, "korvanta-calc: %s\n", error.message.c_str());
    return ExitUsage;
  }
}
