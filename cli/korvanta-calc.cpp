// korvanta-calc: the calculation for posting scripts, without a window.
//   korvanta-calc [--json] [--switches] [--post SIZE] SIZE UNIT LINES
// Prints lines ready for a shell's eval, or one JSON object with --json. A volume or post beyond
// par2's source-block limit adds a warning line on stderr and still succeeds. Bad input gets one
// line on stderr naming the argument and why, exit status 2 and nothing on stdout. The help is
// in the user's language (Texts.h); answers, warnings and errors are for scripts and stay English.
#include "CalcRarParUnit.h"
#include "Conversions.h"
#include "PostPlan.h"
#include "Texts.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace korvanta;

namespace {

constexpr int ExitUsage = 2;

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
  if (unit == "bytes")
    return TFilesizeType::fstBytes;
  if (unit == "kb")
    return TFilesizeType::fstKB;
  if (unit == "mb")
    return TFilesizeType::fstMB;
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
  std::int32_t bytes = 0; // the desired size in bytes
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
  if (lines < MinYEncLines || lines > MaxYEncLines)
    throw UsageError{"LINES '" + std::string(linesText) + "' is not from " +
                     std::to_string(MinYEncLines) + " to " + std::to_string(MaxYEncLines)};

  constexpr std::int64_t Max32 = std::numeric_limits<std::int32_t>::max();
  if (size * Multiplier(unit) > Max32)
    throw UsageError{"SIZE '" + std::string(sizeText) + " " + std::string(unitText) +
                     "' is more than 2147483647 bytes"};

  TCalcRarPar calc;
  calc.SetyEncLines(lines);
  calc.SetFilesizeType(unit);
  calc.SetRarFilesize(size);
  Results r;
  r.bytes = calc.RarFilesizeBytes();
  calc.Calculate(r.rarSize, r.blocksize, r.blocks);
  if (static_cast<std::int64_t>(r.blocks) * r.blocksize > Max32)
    throw UsageError{"SIZE '" + std::string(sizeText) + " " + std::string(unitText) +
                     "' gives a RAR volume of more than 2147483647 bytes"};
  return r;
}

// A post's size: a whole number of bytes, or one followed by KB, MB or GB (1024-based, in any
// letter case), 1 byte or more.
std::int64_t ParsePostSize(std::string_view text) {
  const auto digitsEnd =
      std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
  const std::string_view digits(text.begin(), digitsEnd);
  const std::string unit = Lower(std::string_view(digitsEnd, text.end()));
  int shift = -1;
  if (unit.empty())
    shift = 0;
  else if (unit == "kb")
    shift = 10;
  else if (unit == "mb")
    shift = 20;
  else if (unit == "gb")
    shift = 30;
  if (digits.empty() || shift < 0)
    throw UsageError{"--post '" + std::string(text) +
                     "' is not a whole number of bytes, KB, MB or GB"};
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error == std::errc::result_out_of_range ||
      value > (std::numeric_limits<std::int64_t>::max() >> shift))
    throw UsageError{"--post '" + std::string(text) + "' is too large"};
  if (value == 0)
    throw UsageError{"--post '" + std::string(text) + "' is not 1 byte or more"};
  return value << shift;
}

struct PostResults {
  std::int64_t bytes = 0;
  TPostPlan plan;
};

PostResults PlanPostOf(std::string_view postText, const Results& r, std::string_view sizeText,
                       std::string_view unitText) {
  PostResults post;
  post.bytes = ParsePostSize(postText);
  if (r.blocks <= 0)
    throw UsageError{"SIZE '" + std::string(sizeText) + " " + std::string(unitText) +
                     "' gives a RAR volume of 0 bytes, into which no post can be split"};
  post.plan = PlanPost(post.bytes, r.rarSize, r.blocksize);
  return post;
}

// Everything korvanta-calc answers, before it is printed.
struct Answer {
  Results volume;
  std::optional<std::int32_t> volumeFitsFromLines;
  std::optional<PostResults> post;
  std::optional<std::int32_t> postFitsFromLines;
  bool switches = false;
};

long long Wide(std::int64_t value) { return static_cast<long long>(value); }

const char* JsonBool(bool value) { return value ? "true" : "false"; }

std::string JsonLines(const std::optional<std::int32_t>& lines) {
  return lines ? std::to_string(*lines) : "null";
}

void PrintShell(const Answer& a) {
  const Results& r = a.volume;
  std::printf("rar_volume_size=%d\npar2_block_size=%d\nblocks_per_volume=%d\n", r.rarSize,
              r.blocksize, r.blocks);
  if (a.post)
    std::printf(
        "post_size=%lld\npost_volumes=%lld\npost_last_volume_size=%lld\npost_source_blocks=%lld\n",
        Wide(a.post->bytes), Wide(a.post->plan.volumes), Wide(a.post->plan.lastVolumeSize),
        Wide(a.post->plan.sourceBlocks));
  if (a.switches)
    std::printf("rar_switch=%s\npar2_switch=%s\n", RarVolumeSwitch(r.rarSize).c_str(),
                Par2BlockSizeSwitch(r.blocksize).c_str());
}

// The same as PrintShell, with the warnings as fields; the texts need no escaping.
void PrintJson(const Answer& a) {
  const Results& r = a.volume;
  std::printf("{\"rar_volume_size\": %d, \"par2_block_size\": %d, \"blocks_per_volume\": %d, "
              "\"par2_source_block_limit\": %lld, \"volume_exceeds_limit\": %s, "
              "\"volume_fits_from_lines\": %s",
              r.rarSize, r.blocksize, r.blocks, Wide(Par2SourceBlockLimit),
              JsonBool(ExceedsPar2Limit(r.blocks)), JsonLines(a.volumeFitsFromLines).c_str());
  if (a.post)
    std::printf(
        ", \"post_size\": %lld, \"post_volumes\": %lld, \"post_last_volume_size\": %lld, "
        "\"post_source_blocks\": %lld, \"post_exceeds_limit\": %s, \"post_fits_from_lines\": %s",
        Wide(a.post->bytes), Wide(a.post->plan.volumes), Wide(a.post->plan.lastVolumeSize),
        Wide(a.post->plan.sourceBlocks), JsonBool(ExceedsPar2Limit(a.post->plan.sourceBlocks)),
        JsonLines(a.postFitsFromLines).c_str());
  if (a.switches)
    std::printf(", \"rar_switch\": \"%s\", \"par2_switch\": \"%s\"",
                RarVolumeSwitch(r.rarSize).c_str(), Par2BlockSizeSwitch(r.blocksize).c_str());
  std::puts("}");
}

void Warn(const std::string& what, std::int64_t blocks, const std::optional<std::int32_t>& lines) {
  const std::string fit = lines
                              ? what + " fits from " + std::to_string(*lines) + " lines per article"
                              : "no line count from " + std::to_string(MinYEncLines) + " to " +
                                    std::to_string(MaxYEncLines) + " makes " + what + " fit";
  std::fprintf(stderr,
               "korvanta-calc: warning: %lld source blocks in %s exceed par2's limit of %lld; %s\n",
               Wide(blocks), what.c_str(), Wide(Par2SourceBlockLimit), fit.c_str());
}

void WarnBeyondPar2Limit(const Answer& a) {
  if (ExceedsPar2Limit(a.volume.blocks))
    Warn("one volume", a.volume.blocks, a.volumeFitsFromLines);
  if (a.post && ExceedsPar2Limit(a.post->plan.sourceBlocks))
    Warn("the post", a.post->plan.sourceBlocks, a.postFitsFromLines);
}

} // namespace

int main(int argc, char* argv[]) {
  SetTextLanguage(UserLanguage());
  bool json = false;
  bool switches = false;
  std::optional<std::string_view> postText;
  std::vector<std::string_view> operands;
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string_view arg = argv[i];
      // "-5" is a (negative) size, not an option.
      const bool isOption =
          arg.size() > 1 && arg[0] == '-' && !std::isdigit(static_cast<unsigned char>(arg[1]));
      if (!isOption) {
        operands.push_back(arg);
      } else if (arg == "--help") {
        std::fputs(Substitute(Text(TTextId::CalcUsage),
                              {std::to_string(MinYEncLines), std::to_string(MaxYEncLines),
                               std::to_string(Par2SourceBlockLimit)})
                       .c_str(),
                   stdout);
        return 0;
      } else if (arg == "--version") {
        std::puts(KORVANTA_VERSION);
        return 0;
      } else if (arg == "--json") {
        json = true;
      } else if (arg == "--switches") {
        switches = true;
      } else if (arg == "--post") {
        if (++i == argc)
          throw UsageError{"--post needs a SIZE (see --help)"};
        postText = argv[i];
      } else if (arg.starts_with("--post=")) {
        postText = arg.substr(7);
      } else {
        throw UsageError{"unknown option '" + std::string(arg) + "'"};
      }
    }
    if (operands.size() != 3)
      throw UsageError{"expected 3 arguments SIZE UNIT LINES, got " +
                       std::to_string(operands.size()) + " (see --help)"};
    Answer answer;
    answer.volume = Compute(operands[0], operands[1], operands[2]);
    answer.volumeFitsFromLines = SmallestLinesForVolume(answer.volume.bytes);
    if (postText) {
      answer.post = PlanPostOf(*postText, answer.volume, operands[0], operands[1]);
      answer.postFitsFromLines = SmallestLinesForPost(answer.volume.bytes, answer.post->bytes);
    }
    answer.switches = switches;
    if (json)
      PrintJson(answer);
    else
      PrintShell(answer);
    std::fflush(stdout);
    WarnBeyondPar2Limit(answer);
    return 0;
  } catch (const UsageError& error) {
    std::fprintf(stderr, "korvanta-calc: %s\n", error.message.c_str());
    return ExitUsage;
  }
}
