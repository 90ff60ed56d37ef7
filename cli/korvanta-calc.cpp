// korvanta-calc: the calculation for posting scripts, without a window.
//   korvanta-calc [OPTION]... SIZE UNIT LINES
// The arguments are read against one table of options (Options) into TArguments; Plan computes
// everything asked for with core/ (the calculator and the posting rules of PostPlan) and lists
// it as fields (Output.h), printed as lines for a shell's eval or as one JSON object. A volume or
// post beyond par2's source-block limit adds a warning line on stderr and still succeeds. Every
// failure is one line on stderr, exit status 2 and nothing on stdout. Every message is in the
// user's language (Texts.h); the fields are for scripts and never change with it.
#include "CalcErrors.h"
#include "CalcRarParUnit.h"
#include "Conversions.h"
#include "Output.h"
#include "PlanFields.h"
#include "Platform.h"
#include "PostFiles.h"
#include "PostPlan.h"
#include "WholePost.h"
#include "PostSize.h"
#include "RecoveryPlan.h"
#include "Texts.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace korvanta;

namespace {

constexpr int ExitFailure = 2;
// The ceiling of a volume's size, byte count and result, and of --header-bytes. The help prints it
// too, so changing it changes what users are told.
constexpr std::int64_t Max32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t Max64 = std::numeric_limits<std::int64_t>::max();

enum class TOptionId {
  Help,
  Version,
  Json,
  Switches,
  Commands,
  Post,
  ArticleSize,
  Name,
  Redundancy,
  RecoveryBlocks,
  RecoveryFiles,
  Uniform,
  HeaderBytes,
  ServerArticleBytes,
  Raw,
  Shell,
};

// One row of the table that FindOption searches. Names are stored without their dashes, and
// takesValue decides whether ReadArguments accepts "=" or consumes the next argument.
struct TOption {
  TOptionId id;
  std::string_view longName;  // after "--"
  std::string_view shortName; // after "-", or empty
  bool takesValue;
};

// Names are compared whole and with case, so the order of the rows does not matter and "--red"
// does not stand for "--redundancy". A new option needs an id, a row here and code in Plan or main
// that asks for it; the row alone only makes it accepted.
constexpr TOption Options[] = {
    {TOptionId::Help, "help", "h", false},
    {TOptionId::Version, "version", "v", false},
    {TOptionId::Json, "json", "", false},
    {TOptionId::Switches, "switches", "", false},
    {TOptionId::Commands, "commands", "", false},
    {TOptionId::Post, "post", "", true},
    {TOptionId::ArticleSize, "article-size", "", true},
    {TOptionId::Name, "name", "", true},
    {TOptionId::Redundancy, "redundancy", "", true},
    {TOptionId::RecoveryBlocks, "recovery-blocks", "", true},
    {TOptionId::RecoveryFiles, "recovery-files", "", true},
    {TOptionId::Uniform, "uniform", "", false},
    {TOptionId::HeaderBytes, "header-bytes", "", true},
    {TOptionId::ServerArticleBytes, "server-article-bytes", "", true},
    {TOptionId::Raw, "raw", "", false},
    {TOptionId::Shell, "shell", "", true},
};

// Being noreturn lets callers end a switch case or a function on it without a return. The
// exception travels to main, which prints its message and returns ExitFailure.
[[noreturn]] void Fail(TTextId id, std::initializer_list<std::string> arguments) {
  throw ECalcError(Substitute(Text(id), arguments));
}

// For a wrong form of the command line rather than a wrong value: the same exception as Fail
// throws, with the pointer to the help appended.
[[noreturn]] void FailUsage(TTextId id, std::initializer_list<std::string> arguments) {
  throw ECalcError(Substitute(Text(id), arguments) + Text(TTextId::CalcSeeHelp));
}

// The operands expected and given, in the form their count takes.
[[noreturn]] void FailOperandCount(const std::string& expected, std::size_t count,
                                   std::size_t given) {
  throw ECalcError(CountedText(TTextId::CalcOperandCount, static_cast<std::int64_t>(count),
                               {expected, std::to_string(count), std::to_string(given)}) +
                   Text(TTextId::CalcSeeHelp));
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char holds for non-ASCII bytes where char is signed. IsDigit casts for the same reason.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A size as posters type it (PostSize.h), 1 byte or more; every fault named for the option.
std::int64_t ParseSize(std::string_view option, std::string_view text) {
  try {
    // The qualification is needed: unqualified, the name would find this two-argument function
    // first and hide the parser in korvanta.
    return korvanta::ParseSize(text);
  } catch (const EBadSize& bad) {
    const std::string quoted = Quoted(text);
    // Each case but Zero throws, so no case runs into the next. Zero breaks out to the Fail after
    // the switch, which leaves no path that ends without a value or an exception.
    switch (bad.Fault) {
    case TSizeFault::NotASize: Fail(TTextId::CalcBadSize, {std::string(option), quoted});
    case TSizeFault::NoUnit: Fail(TTextId::CalcSizeNoUnit, {std::string(option), quoted});
    case TSizeFault::FractionOfByte:
      Fail(TTextId::CalcSizeFractionOfByte, {std::string(option), quoted});
    case TSizeFault::AmbiguousComma: {
      // The message offers both readings of the comma. A text "1,500 MB" with this fault is
      // offered as "1.500 MB" and as "1500 MB". Only the first comma is changed, and the fault
      // must imply that there is one, since its position is used unchecked.
      std::string decimals(text), thousands(text);
      decimals[decimals.find(',')] = '.';
      thousands.erase(thousands.find(','), 1);
      Fail(TTextId::CalcSizeAmbiguousComma,
           {std::string(option), quoted, Quoted(decimals), Quoted(thousands)});
    }
    case TSizeFault::Negative: Fail(TTextId::CalcNegative, {std::string(option), quoted});
    case TSizeFault::TooLarge: Fail(TTextId::CalcSizeTooLarge, {std::string(option), quoted});
    case TSizeFault::Zero: break;
    }
    Fail(TTextId::CalcSizeZero, {std::string(option), quoted});
  }
}

// The command line as read: each option at most once, and the operands in order.
struct TArguments {
  std::map<TOptionId, std::string> options; // the value, empty for an option without one
  std::vector<std::string> operands;

  bool Has(TOptionId id) const { return options.contains(id); }
  // Null means the option was not given. A given option with an empty value, as in "--name=",
  // yields a pointer to an empty string, so callers must test the pointer and not the text. The
  // pointer lives as long as the map entry.
  const std::string* Value(TOptionId id) const {
    const auto found = options.find(id);
    return found == options.end() ? nullptr : &found->second;
  }
};

// The result points into the constant table, so it stays valid for the whole run; null means no
// row matches. The name is passed without any "=value", which ReadArguments cuts off first.
const TOption* FindOption(std::string_view arg, std::string_view& name) {
  for (const TOption& option : Options) {
    if (arg.starts_with("--") && arg.substr(2) == option.longName)
      return &option;
    if (!option.shortName.empty() && arg.size() > 1 && arg.substr(1) == option.shortName &&
        arg[1] != '-')
      return &option;
  }
  name = arg;
  return nullptr;
}

// Walks the arguments once, with i moved on further wherever an option consumes the words after
// it. Reading starts at index 0, so argv must not include the program's own name. Values are
// stored as text here and judged later by Plan.
TArguments ReadArguments(const std::vector<std::string>& argv) {
  TArguments args;
  bool optionsEnded = false;
  const std::size_t argc = argv.size();
  for (std::size_t i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // "-5" is a (negative) number, not an option.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-' || IsDigit(arg[1])) {
      // A lone "-" and an empty argument are operands too; the length test comes before arg[1] is
      // read for that reason. After "--" everything lands here, which lets a PATH begin with a
      // dash.
      args.operands.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Only long options may carry "=value". For a short one equals stays npos, so the name is the
    // whole argument and "-h=1" is reported as unknown.
    const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
    const std::string_view name = arg.substr(0, equals);
    std::string_view unknown;
    const TOption* option = FindOption(name, unknown);
    if (!option)
      FailUsage(TTextId::CalcUnknownOption, {Quoted(arg)});
    // A second use is an error instead of overriding the first, which is what lets the map hold
    // one value for each option.
    if (args.Has(option->id))
      FailUsage(TTextId::CalcRepeated, {std::string(name)});
    std::string value;
    if (!option->takesValue) {
      if (equals != std::string_view::npos)
        FailUsage(TTextId::CalcTakesNoValue, {std::string(name)});
    } else if (equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
    } else if (++i < argc) {
      // The next word is taken whatever it looks like, so "--redundancy -5" reaches ParseCount,
      // which refuses -5 by its range. For --post a unit may follow: "--post 4 GB 50 MB 3000"
      // stores "4 GB" and leaves 50, MB and 3000 as operands, while "4GB" holds letters and takes
      // no further word.
      value = argv[i];
      // "--post 4 GB": the unit as a word of its own.
      if (option->id == TOptionId::Post && i + 1 < argc && StartsLikeASize(value) &&
          std::all_of(value.begin() + 1, value.end(),
                      [](char c) { return IsDigit(c) || c == '.' || c == ','; }) &&
          SizeUnitBytes(argv[i + 1]) && !argv[i + 1].empty())
        value += " " + argv[++i];
    } else {
      FailUsage(TTextId::CalcNeedsValue, {std::string(name)});
    }
    args.options[option->id] = value;
    // Reading stops here, so "--help --bogus" still shows the help, while a wrong argument before
    // --help is reported. Of --help and --version the first one given wins.
    if (option->id == TOptionId::Help || option->id == TOptionId::Version)
      break;
  }
  return args;
}

// The window's units for the volume SIZE, powers of 1024 as everywhere, by their IEC names too.
std::optional<TFilesizeType> VolumeUnit(std::string_view text) {
  // Returns nothing for an unknown unit instead of raising, because VolumeOperandsFirst uses it to
  // test whether a word is a unit at all. ParseUnit is the variant that raises.
  const std::string unit = Lower(text);
  if (unit == "bytes" || unit == "byte" || unit == "b")
    return TFilesizeType::fstBytes;
  if (unit == "kb" || unit == "kib")
    return TFilesizeType::fstKB;
  if (unit == "mb" || unit == "mib")
    return TFilesizeType::fstMB;
  return std::nullopt;
}

TFilesizeType ParseUnit(std::string_view text) {
  if (const std::optional<TFilesizeType> unit = VolumeUnit(text))
    return *unit;
  Fail(TTextId::CalcBadUnit, {Quoted(text)});
}

// "15MB" for "15 MB", as --post takes it: the operands with a SIZE and its unit in one word
// split in two, so that each is judged on its own.
std::vector<std::string> SplitSizeAndUnit(std::vector<std::string> operands) {
  if (operands.empty())
    return operands;
  const std::string& first = operands.front();
  // The first character that cannot belong to a number. "15MB" gives 2 and is split into "15" and
  // "MB"; "15" gives npos and "MB" gives 0, and both stay whole. A digit must stand right before
  // the unit and only letters may follow, so a name such as "15a.bin" is not split.
  const std::size_t unit = first.find_first_not_of("+-0123456789.,");
  if (unit == 0 || unit == std::string::npos || !IsDigit(first[unit - 1]) ||
      !std::all_of(first.begin() + static_cast<std::ptrdiff_t>(unit), first.end(),
                   [](unsigned char c) { return std::isalpha(c) != 0; }))
    return operands;
  // Copied out before the resize, which cuts these characters from the same string.
  std::string unitText = first.substr(unit);
  operands.front().resize(unit);
  operands.insert(operands.begin() + 1, std::move(unitText));
  return operands;
}

// --post PATH... SIZE UNIT LINES, as a shell's wildcard gives the PATHs, or the PATHs after
// LINES: the fixed operands (SIZE UNIT LINES, or SIZE UNIT with --article-size) first, taken
// from the end where they read as such, else from the start.
std::vector<std::string> VolumeOperandsFirst(const std::vector<std::string>& operands,
                                             std::size_t fixed) {
  // The size is compared first, so the indexing stays within the tail. With --article-size fixed
  // is 2 and there is no third word to test.
  const auto readsAsVolume = [fixed](const std::vector<std::string>& tail) {
    return tail.size() == fixed && IsIntegerText(tail[0]) && VolumeUnit(tail[1]) &&
           (fixed < 3 || IsIntegerText(tail[2]));
  };
  // "15MB 3000" as well as "15 MB 3000".
  for (const std::size_t words : {fixed, fixed - 1}) {
    // With no operand left over there is no PATH to move, and the plain split after the loop does
    // the job.
    if (words == 0 || words >= operands.size())
      continue;
    // Where the tail starts, which is also where the leading PATHs end. For "b.bin 15MB 3000" and
    // fixed 3, the last three words fail on "b.bin"; the last two are split into 15, MB and 3000,
    // which reads as a volume, and b.bin is put behind them.
    const auto paths = operands.end() - static_cast<std::ptrdiff_t>(words);
    std::vector<std::string> reordered = SplitSizeAndUnit({paths, operands.end()});
    if (!readsAsVolume(reordered))
      continue;
    reordered.insert(reordered.end(), operands.begin(), paths);
    return reordered;
  }
  // Either the volume stands first already, with the PATHs behind it, or nothing reads as one. In
  // the second case the order is kept and the checks in Plan and Calculate report what is wrong.
  return SplitSizeAndUnit(operands);
}

// Returned in 64 bits so that the product with a 32-bit size in Calculate is computed in 64 bits
// and can be compared with Max32 before anything wraps.
std::int64_t UnitBytes(TFilesizeType unit) {
  switch (unit) {
  case TFilesizeType::fstKB: return 1024;
  case TFilesizeType::fstMB: return 1048576;
  default: return 1;
  }
}

std::string LinesRange(std::string_view text) {
  return Substitute(Text(TTextId::CalcLinesRange),
                    {Quoted(text), std::to_string(MinYEncLines), std::to_string(MaxYEncLines)});
}

std::int32_t ParseLines(std::string_view text) {
  if (!IsIntegerText(text))
    Fail(TTextId::CalcNotWhole, {"LINES", Quoted(text)});
  // The text is known to be a whole number here, so a conversion error means that it does not fit
  // 32 bits. It is swallowed to end in the same message as a number outside the allowed lines.
  try {
    const std::int32_t lines = StrToInt(text);
    if (lines >= MinYEncLines && lines <= MaxYEncLines)
      return lines;
  } catch (const EConvertError&) {
  }
  throw ECalcError(LinesRange(text));
}

// The lines of an article of the given size: whole 128-byte lines, rounded down with a note.
std::int32_t LinesOfArticle(std::string_view text, std::string& note) {
  constexpr std::int64_t LineBytes = 128;
  const std::int64_t bytes = ParseSize("--article-size", text);
  // Checked in bytes before the division, so a size slightly above the largest article is refused
  // and not rounded down into the range.
  if (bytes < MinYEncLines * LineBytes || bytes > MaxYEncLines * LineBytes)
    throw ECalcError(CountedText(TTextId::CalcArticleRange, MaxYEncLines * LineBytes,
                                 {Quoted(text), std::to_string(MinYEncLines * LineBytes),
                                  std::to_string(MaxYEncLines * LineBytes)}));
  // 500000 bytes give 3906 lines, and the note says that they hold 499968 bytes. A multiple of 128
  // such as 400000 gives 3125 lines and leaves note untouched, which callers take as nothing to
  // report.
  const auto lines = static_cast<std::int32_t>(bytes / LineBytes);
  if (bytes % LineBytes != 0)
    note = CountedText(TTextId::CalcArticleRounded, lines,
                       {Quoted(text), std::to_string(bytes), std::to_string(lines),
                        std::to_string(lines * LineBytes)});
  return lines;
}

// The request and its result together, filled by Calculate alone. bytes is the size asked for,
// while rarSize is the size that the calculator arrived at; the two need not be equal, and later
// calls take one or the other on purpose.
struct TVolume {
  std::int32_t size = 0; // as given, in unit
  TFilesizeType unit = TFilesizeType::fstBytes;
  std::int32_t lines = 0;
  std::int32_t bytes = 0; // the desired size in bytes
  std::int32_t rarSize = 0, blocksize = 0, blocks = 0;
};

// The calculator wraps sizes beyond its 32-bit range, as the window shows them; a script wants
// an error instead, so the size, its byte count and the result are all held to 2 GiB.
TVolume Calculate(std::string_view sizeText, std::string_view unitText, std::int32_t lines) {
  const std::string sizeAndUnit = Quoted(std::string(sizeText) + " " + std::string(unitText));
  // -0 is 0, as +0 is.
  const bool negative = sizeText.starts_with('-') && sizeText.size() > 1 &&
                        std::all_of(sizeText.begin() + 1, sizeText.end(), IsDigit) &&
                        sizeText.find_first_not_of("-0") != std::string_view::npos;
  // Judged on the text before any conversion, so "-99999999999" is called negative and not too
  // large. Something like "-abc" is not all digits and falls through to the message for a number
  // that is not whole.
  if (negative)
    Fail(TTextId::CalcNegative, {"SIZE", Quoted(sizeText)});
  if (!IsIntegerText(sizeText))
    Fail(TTextId::CalcNotWhole, {"SIZE", Quoted(sizeText)});
  TVolume v;
  v.unit = ParseUnit(unitText);
  v.lines = lines;
  try {
    // Only the range can fail here, as the text has passed IsIntegerText, so the error is reported
    // as a size beyond 2 GiB.
    v.size = StrToInt(sizeText);
  } catch (const EConvertError&) {
    Fail(TTextId::CalcBeyond2GiB, {sizeAndUnit});
  }
  if (v.size < 0)
    Fail(TTextId::CalcNegative, {"SIZE", Quoted(sizeText)});
  // 2047 MB is 2146435072 bytes and passes; 2048 MB is 2147483648, one more than Max32, and is
  // refused.
  if (v.size * UnitBytes(v.unit) > Max32)
    Fail(TTextId::CalcBeyond2GiB, {sizeAndUnit});
  TCalcRarPar calc;
  // Lines, unit and size are all set before the byte count or the result is read, since both are
  // asked of the calculator's current state.
  calc.SetyEncLines(lines);
  calc.SetFilesizeType(v.unit);
  calc.SetRarFilesize(v.size);
  v.bytes = calc.RarFilesizeBytes();
  calc.Calculate(v.rarSize, v.blocksize, v.blocks);
  // The result is checked apart from the input because it is a number of whole blocks and need not
  // equal the size asked for. The cast comes before the multiplication, which would otherwise
  // overflow in 32 bits.
  if (static_cast<std::int64_t>(v.blocks) * v.blocksize > Max32)
    Fail(TTextId::CalcBeyond2GiB, {sizeAndUnit});
  return v;
}

std::optional<std::int32_t> WithinServerLimit(std::optional<std::int32_t> lines,
                                              std::int32_t mostLines) {
  // An answer that the servers would not take counts as no answer: with mostLines 8000, 9000 lines
  // become empty, and Field lists the value as null.
  if (lines && *lines > mostLines)
    return std::nullopt;
  return lines;
}

template <class T> TField Field(std::string name, const std::optional<T>& value) {
  if (!value)
    return {std::move(name), TNull{}};
  // The braces allow only a widening conversion, so a type whose values might not fit a signed
  // 64-bit number does not compile here.
  return {std::move(name), std::int64_t{*value}};
}

// A whole number of an option, from least up to the given limit.
std::int64_t ParseCount(std::string_view option, std::string_view text, std::int64_t least,
                        std::int64_t limit) {
  if (!IsIntegerText(text))
    Fail(TTextId::CalcNotWhole, {std::string(option), Quoted(text)});
  std::int64_t value = -1;
  // std::from_chars takes a minus sign but no plus, so a leading "+" is removed first.
  const std::string_view digits = text.starts_with('+') ? text.substr(1) : text;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // A number too large for 64 bits sets error and ends in the same message as one outside the
  // limits. The end position needs no test, as IsIntegerText has already judged the whole text.
  if (error != std::errc() || value < least || value > limit)
    Fail(TTextId::CalcNotFromTo,
         {std::string(option), Quoted(text), std::to_string(least), std::to_string(limit)});
  return value;
}

// The recovery set asked for: none without --redundancy or --recovery-blocks, whose companions
// need one of them.
std::optional<TRecoveryRequest> RecoveryRequestOf(const TArguments& args, bool post) {
  const std::string* percent = args.Value(TOptionId::Redundancy);
  const std::string* blocks = args.Value(TOptionId::RecoveryBlocks);
  // Settled first, so that the rest can rely on at most one of the two being given and choose by
  // percent alone.
  if (percent && blocks)
    FailUsage(TTextId::CalcExclusive, {"--redundancy", "--recovery-blocks"});
  if (!percent && !blocks) {
    if (args.Has(TOptionId::RecoveryFiles) || args.Has(TOptionId::Uniform))
      FailUsage(TTextId::CalcNeedsOption,
                {args.Has(TOptionId::RecoveryFiles) ? "--recovery-files" : "--uniform",
                 "--redundancy / --recovery-blocks"});
    return std::nullopt;
  }
  // A recovery set is computed from the blocks of a whole post, so a volume alone is not enough.
  if (!post)
    FailUsage(TTextId::CalcNeedsOption, {percent ? "--redundancy" : "--recovery-blocks", "--post"});
  TRecoveryRequest request;
  if (percent) {
    request.amount = TRecoveryRequest::TAmount::Percent;
    request.value = ParseCount("--redundancy", *percent, 0, MaxRedundancyPercent);
  } else {
    request.amount = TRecoveryRequest::TAmount::Blocks;
    request.value = ParseCount("--recovery-blocks", *blocks, 0, Par2RecoveryBlockLimit);
  }
  request.layout =
      args.Has(TOptionId::Uniform) ? TRecoveryLayout::Uniform : TRecoveryLayout::Exponential;
  // par2 makes no more files than recovery blocks.
  if (const std::string* files = args.Value(TOptionId::RecoveryFiles))
    request.files = ParseCount("--recovery-files", *files, 1, Par2RecoveryBlockLimit);
  return request;
}

// The post's name as rar and par2 use it in the folder they write in, and as the answer carries
// it: exactly, in JSON's UTF-8, and literally in the shell's commands.
void CheckName(const std::string& name, bool json, std::optional<TShell> shell) {
  switch (NameFault(name, shell.value_or(TShell::Posix))) {
  case TNameFault::Empty: Fail(TTextId::CalcNameEmpty, {});
  case TNameFault::Folder: Fail(TTextId::CalcNameFolder, {Quoted(name)});
  case TNameFault::Wildcard: Fail(TTextId::CalcNameWildcard, {Quoted(name)});
  case TNameFault::CmdCannotQuote:
    // With --json and a name that is not UTF-8, this fault is passed over so that the check after
    // the switch reports the encoding instead.
    if (!json || IsUtf8(name))
      Fail(TTextId::CalcNameForCmd,
           {Quoted(name), Quoted(std::string(1, CharacterCmdCannotQuote(name)))});
    break;
  case TNameFault::None: break;
  }
  if (json && !IsUtf8(name))
    Fail(TTextId::CalcNameNotUtf8, {Quoted(name)});
}

// Every file that the plan makes is named after the post; none may be longer than the file
// systems take. made: names beyond the PAR2 files that the fields list.
void CheckMadeNames(const TFields& f, const std::string& name, std::vector<std::string> made) {
  // Reads the names back from the fields, so it must run after the recovery fields are added. A
  // field whose name matches must hold a string, or std::get throws.
  for (const TField& field : f)
    if (field.name == "par2_index_name" ||
        (field.name.starts_with("recovery_file_") && field.name.ends_with("_name")))
      made.push_back(std::get<std::string>(field.value));
  made.push_back(name + ".par2");
  made.push_back(name + ".nzb");
  const std::optional<TTooLongName> tooLong = TooLongMadeName(name, made, FileNamesInUtf16());
  if (!tooLong)
    return;
  // The longest post name that would still fit. It is both shown in the message and used as the
  // count that selects the wording.
  const auto most = static_cast<std::int64_t>(tooLong->mostForName);
  throw ECalcError(CountedText(
      FileNamesInUtf16() ? TTextId::CalcPostNameTooLongUtf16 : TTextId::CalcPostNameTooLong, most,
      {Quoted(name), std::to_string(tooLong->length), Quoted(tooLong->longest),
       std::to_string(MostFileNameLength), std::to_string(most)}));
}

// Must return the words that ShellOf accepts, because the help prints one of them for the
// platform's shell.
std::string ShellName(TShell shell) {
  switch (shell) {
  case TShell::Cmd: return "cmd";
  case TShell::PowerShell: return "powershell";
  case TShell::Posix: break;
  }
  return "sh";
}

TShell ShellOf(const TArguments& args) {
  const std::string* shell = args.Value(TOptionId::Shell);
  if (!shell)
    return PlatformShell();
  const std::string name = Lower(*shell);
  if (name == "sh")
    return TShell::Posix;
  if (name == "cmd")
    return TShell::Cmd;
  if (name == "powershell")
    return TShell::PowerShell;
  Fail(TTextId::CalcBadShell, {Quoted(*shell)});
}

// The complete answer, held back until nothing more can fail in the planning. Notes and warnings
// collect in messages and do not change the exit status.
struct TRun {
  TFields fields;
  std::vector<std::string> messages; // for stderr, after the answer
};

// The servers' limits and the header allowance, as set or by default.
TServerLimits ServerLimitsOf(const TArguments& args) {
  TServerLimits limits;
  if (const std::string* header = args.Value(TOptionId::HeaderBytes))
    limits.headerBytes = ParseCount("--header-bytes", *header, 0, Max32);
  if (const std::string* bytes = args.Value(TOptionId::ServerArticleBytes))
    limits.bytes = ParseCount("--server-article-bytes", *bytes, 1, Max64);
  return limits;
}

void AddRecoveryInputs(TFields& f, const TRecoveryRequest& recovery, const std::string& name) {
  // The name of the first field tells which way the amount was given, as the value alone could be
  // a percentage or a number of blocks.
  const bool percent = recovery.amount == TRecoveryRequest::TAmount::Percent;
  f.push_back({percent ? "input_redundancy" : "input_recovery_blocks", recovery.value});
  if (recovery.files > 0)
    f.push_back({"input_recovery_files", recovery.files});
  f.push_back({"input_uniform", recovery.layout == TRecoveryLayout::Uniform});
  f.push_back({"input_name", name});
}

// --raw: the files of --post themselves, LINES (unless --article-size) before any more PATHs.
TRun PlanRaw(const TArguments& args, const TServerLimits& limits,
             const std::optional<TShell>& shell) {
  TRun run;
  const std::string* articleSize = args.Value(TOptionId::ArticleSize);
  const std::string* postValue = args.Value(TOptionId::Post);
  if (!postValue || StartsLikeASize(*postValue))
    FailUsage(TTextId::CalcRawNeedsPaths, {});
  // How many operands stand before the PATHs once they are in order: LINES, or none with
  // --article-size, where even a number is then taken as a PATH.
  const std::size_t fixed = articleSize ? 0 : 1;
  if (args.operands.size() < fixed)
    FailOperandCount("LINES", 1, args.operands.size());
  // LINES last, after the PATHs of a shell's wildcard, or first, before any more PATHs.
  std::vector<std::string> operands = args.operands;
  // "b.bin c.bin 3000" becomes "3000 b.bin c.bin", with the PATHs still in their order. If both
  // ends are whole numbers, the last one is taken as LINES.
  if (fixed == 1 && operands.size() > 1 && IsIntegerText(operands.back()))
    std::rotate(operands.begin(), operands.end() - 1, operands.end());
  std::string note;
  TRawPost post;
  post.lines = articleSize ? LinesOfArticle(*articleSize, note) : ParseLines(operands[0]);
  if (!note.empty())
    run.messages.push_back(note);
  post.paths.push_back(*postValue);
  post.paths.insert(post.paths.end(), operands.begin() + static_cast<std::ptrdiff_t>(fixed),
                    operands.end());
  post.recovery = RecoveryRequestOf(args, true);
  const std::string* givenName = args.Value(TOptionId::Name);
  post.name = givenName ? *givenName : PostNameOfPaths(post.paths);
  CheckName(post.name, args.Has(TOptionId::Json), shell);
  post.limits = limits;
  post.switches = args.Has(TOptionId::Switches);
  post.shell = shell;

  TFields& f = run.fields;
  f.push_back({"input_lines", std::int64_t{post.lines}});
  // Parsed again because LinesOfArticle returns only the lines. The field carries the size as
  // asked, 500000 and not the rounded 499968.
  if (articleSize)
    f.push_back({"input_article_size", ParseSize("--article-size", *articleSize)});
  if (post.recovery)
    AddRecoveryInputs(f, *post.recovery, post.name);
  f.push_back({"input_raw", true});
  // Must come before CheckMadeNames, which looks through the fields for the names of the PAR2
  // files.
  AddRawPostFields(f, run.messages, post);
  if (post.recovery || shell)
    CheckMadeNames(f, post.name, {});
  return run;
}

// Works in stages that build on each other: options, operands, the volume, the post, the recovery
// set, then the switches and commands. Each stage raises on the first fault, so later ones can
// rely on what was checked before.
TRun Plan(const TArguments& args) {
  const TServerLimits limits = ServerLimitsOf(args);
  // Set only with --commands, so later tests of shell also mean that the commands were asked for.
  const std::optional<TShell> shell =
      args.Has(TOptionId::Commands) ? std::optional(ShellOf(args)) : std::nullopt;
  if (args.Has(TOptionId::Shell) && !shell)
    FailUsage(TTextId::CalcNeedsOption, {"--shell", "--commands"});
  if (args.Has(TOptionId::Raw))
    return PlanRaw(args, limits, shell);
  TRun run;
  const std::string* articleSize = args.Value(TOptionId::ArticleSize);
  const std::size_t fixed = articleSize ? 2 : 3;
  const std::string* postValue = args.Value(TOptionId::Post);
  // Decided from the text of the value alone, without looking at the disk. It also decides whether
  // operands beyond the fixed ones are PATHs or an error.
  const bool postOfPaths = postValue && !StartsLikeASize(*postValue);
  const std::vector<std::string> operands =
      postOfPaths ? VolumeOperandsFirst(args.operands, fixed) : SplitSizeAndUnit(args.operands);
  if (operands.size() < fixed || (operands.size() > fixed && !postOfPaths))
    FailOperandCount(articleSize ? "SIZE UNIT" : "SIZE UNIT LINES", fixed, operands.size());

  std::string note;
  // operands[2] is read only without --article-size, when fixed is 3 and the check above has made
  // sure that it exists.
  const std::int32_t lines =
      articleSize ? LinesOfArticle(*articleSize, note) : ParseLines(operands[2]);
  const TVolume v = Calculate(operands[0], operands[1], lines);
  if (!note.empty())
    run.messages.push_back(note);

  std::vector<std::string> paths;
  std::optional<std::int64_t> postBytes;
  if (postOfPaths) {
    paths.push_back(*postValue);
    paths.insert(paths.end(), operands.begin() + static_cast<std::ptrdiff_t>(fixed),
                 operands.end());
    // Goes to the disk only after the volume has been accepted, so a wrong SIZE or LINES is
    // reported without walking folders first.
    postBytes = PostSizeOfPaths(paths);
    if (*postBytes == 0)
      Fail(TTextId::CalcSizeZero, {"--post", Quoted(paths.front())});
  } else if (postValue) {
    postBytes = ParseSize("--post", *postValue);
  }
  // --commands implies the switches, since the commands are built from the same values.
  const bool switches = args.Has(TOptionId::Switches) || args.Has(TOptionId::Commands);
  const std::optional<TRecoveryRequest> recovery = RecoveryRequestOf(args, postBytes.has_value());
  if (args.Has(TOptionId::Name) && !recovery && !args.Has(TOptionId::Commands))
    FailUsage(TTextId::CalcNeedsOption,
              {"--name", "--commands / --redundancy / --recovery-blocks"});
  const std::string* givenName = args.Value(TOptionId::Name);
  const std::string name = givenName ? *givenName : PostNameOfPaths(paths);
  // A name given with --name cannot miss this check: without a recovery set or --commands the test
  // above has already refused it.
  if (recovery || args.Has(TOptionId::Commands))
    CheckName(name, args.Has(TOptionId::Json), shell);
  // A post or a switch needs at least one block in a volume, so zero is an error here. Without
  // them the same result is still a valid answer and only gets the warning below.
  if ((postBytes || switches) && v.blocks <= 0)
    Fail(TTextId::CalcVolumeHoldsNoBlock,
         {Quoted(operands[0] + " " + operands[1]), BlockFromText(v.lines, v.unit)});
  if (v.blocks == 0)
    run.messages.push_back(
        Substitute(Text(TTextId::CalcWarnNoBlock), {NoBlockText(v.lines, v.unit)}));

  TFields& f = run.fields;
  f.push_back({"input_size", std::int64_t{v.size}});
  f.push_back({"input_unit", FilesizeTypeName(v.unit)});
  f.push_back({"input_lines", std::int64_t{v.lines}});
  if (articleSize)
    f.push_back({"input_article_size", ParseSize("--article-size", *articleSize)});
  if (recovery)
    AddRecoveryInputs(f, *recovery, name);
  f.push_back({"rar_volume_size", std::int64_t{v.rarSize}});
  f.push_back({"par2_block_size", std::int64_t{v.blocksize}});
  f.push_back({"blocks_per_volume", std::int64_t{v.blocks}});
  f.push_back({"par2_source_block_limit", Par2SourceBlockLimit});
  f.push_back({"server_article_line_limit", std::int64_t{MaxServerArticleLines}});
  // One full article, its =y lines as wide as in the post's last volume.
  const std::int64_t articleBytes = std::int64_t{v.lines} * 128;
  // Without a post, or without a block to divide by, a single volume is assumed. The count matters
  // only for the name of the last volume, used for the article here and for the length check at
  // the end.
  const std::int64_t volumes =
      postBytes && v.blocks > 0 ? PlanPost(*postBytes, v.rarSize, v.blocksize).volumes : 1;
  const std::string frameName = RarVolumeName(name, volumes, volumes);
  // The most lines that the servers' limits allow for this name and volume size. It bounds the
  // advice and the "fits from lines" fields below, for the volume and for the post alike.
  const std::int32_t mostLines = MostLinesWithinServers(limits, frameName, v.rarSize);
  AddArticleFields(f, run.messages, ExpectedArticle(articleBytes, frameName, v.rarSize, limits),
                   limits, mostLines);

  const TPar2Advice volumeAdvice = AdviseVolume(v.bytes, v.blocks, mostLines);
  std::optional<std::int64_t> articles;
  // Blocks divided by the limit, rounded up. With a limit of 32768, 32768 blocks need 1 article
  // per PAR2 block and 32769 need 2. Without blocks it stays empty, as the formula would give 1
  // for zero.
  if (v.blocks > 0)
    articles = (v.blocks - 1) / Par2SourceBlockLimit + 1;
  f.push_back({"volume_exceeds_limit", ExceedsPar2Limit(v.blocks)});
  f.push_back(Field("volume_fits_from_lines",
                    WithinServerLimit(SmallestLinesForVolume(v.bytes), mostLines)));
  f.push_back(Field("volume_articles_per_par2_block", articles));
  if (volumeAdvice.kind != TPar2Advice::TKind::WithinLimit)
    run.messages.push_back(
        CountedText(TTextId::CalcWarnVolume, v.blocks,
                    {std::to_string(v.blocks), std::to_string(Par2SourceBlockLimit),
                     Par2AdviceText(volumeAdvice)}));

  const TVolumeSizes volume{v.bytes, v.lines, v.rarSize, v.blocksize, v.blocks};
  if (postBytes) {
    const TWholePost post = PlanWholePost(volume, *postBytes, mostLines);
    const TPostPlan& plan = post.plan;
    const TPar2Advice& postAdvice = post.advice;
    // Replaces the number found for the volume, so the switches and commands below use the post's
    // number when there is a post and the volume's otherwise.
    articles = post.articlesPerBlock;
    f.push_back({"post_size", *postBytes});
    f.push_back({"post_volumes", plan.volumes});
    f.push_back({"post_last_volume_size", plan.lastVolumeSize});
    f.push_back({"post_source_blocks", plan.sourceBlocks});
    f.push_back({"post_exceeds_limit", ExceedsPar2Limit(plan.sourceBlocks)});
    f.push_back(Field("post_fits_from_lines",
                      WithinServerLimit(SmallestLinesForPost(v.bytes, *postBytes), mostLines)));
    f.push_back(Field("post_articles_per_par2_block", articles));
    f.push_back(Field("post_fits_from_size", SmallestSizeForPost(v.lines, v.unit, *postBytes)));
    if (postAdvice.kind != TPar2Advice::TKind::WithinLimit)
      run.messages.push_back(
          CountedText(TTextId::CalcWarnPost, plan.sourceBlocks,
                      {std::to_string(plan.sourceBlocks), std::to_string(Par2SourceBlockLimit),
                       Par2AdviceText(postAdvice)}));
    std::optional<TRecoveryPlan> recoveryPlan;
    if (recovery) {
      // Any refusal by the planning is raised again with the wording for recovery sets; otherwise
      // main could only report it as a general failure.
      try {
        recoveryPlan = PlanWholePostRecovery(volume, post, *recovery, name);
      } catch (const Exception& error) {
        Fail(TTextId::CalcRecoveryRefused, {error.Message()});
      }
      AddRecoveryFields(f, *recoveryPlan);
    }
    // Comes after the recovery plan because its files count towards the upload; null stands for a
    // post without them.
    f.push_back(Field("upload_wire_bytes",
                      RarPostWireBytes(name, plan, v.rarSize, articleBytes, limits.headerBytes,
                                       recoveryPlan ? &*recoveryPlan : nullptr)));
  }

  if (switches) {
    // par2's block: whole articles, as many as par2's limit needs at the lines given.
    f.push_back({"rar_switch", RarVolumeSwitch(v.rarSize)});
    // The product is computed in 64 bits: 2 articles with a block size of 384000 make a PAR2 block
    // of 768000 bytes. Without a known number one article is used.
    f.push_back({"par2_switch", Par2BlockSizeSwitch(articles.value_or(1) * v.blocksize)});
    if (recovery)
      f.push_back({"par2_recovery_switches", Par2RecoverySwitches(*recovery)});
    if (shell)
      AddCommandFields(
          f, {name, articles.value_or(1) * v.blocksize, articleBytes, recovery, {}, {}, false},
          *shell);
  }
  // The name of the last volume is added by hand, since CheckMadeNames picks only the PAR2 names
  // out of the fields.
  if (recovery || shell)
    CheckMadeNames(f, name, {RarVolumeName(name, volumes, volumes)});
  return run;
}

void WriteStdout(const std::string& text) {
  // The flush is part of the test because output is buffered, and a full disk may show only when
  // the buffer is written. errno is read at once, before another call can change it.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
    Fail(TTextId::CalcWriteFailed, {SystemErrorText(errno)});
}

void PrintError(const std::string& message) {
  // The message is an argument and not the format, so a percent sign in a file name is printed as
  // it stands.
  std::fprintf(stderr, "korvanta-calc: %s\n", message.c_str());
}

} // namespace

int main(int argc, char* argv[]) {
  // Set before anything can fail, so that errors in the arguments are already in the user's
  // language.
  SetTextLanguage(UserLanguage());
  try {
    const TArguments args = ReadArguments(ProgramArguments(argc, argv));
    if (args.Has(TOptionId::Help)) {
      // The limits in the help come from the rules that enforce them.
      WriteStdout(
          Substitute(Text(TTextId::CalcUsage),
                     {std::to_string(MinYEncLines), std::to_string(MaxYEncLines),
                      std::to_string(Par2SourceBlockLimit), std::to_string(MaxServerArticleLines),
                      std::to_string(Max32), ShellName(PlatformShell())}) +
          Text(TTextId::CalcRecoveryUsage) + Text(TTextId::CalcArticleUsage));
      return 0;
    }
    if (args.Has(TOptionId::Version)) {
      WriteStdout("korvanta-calc " KORVANTA_VERSION "\n");
      return 0;
    }
    // The whole plan is made before the first byte is written, so a failure in it leaves stdout
    // empty.
    const TRun run = Plan(args);
    // The lines as the shell of the commands takes them, else as the platform's does.
    const TShell shell = args.Has(TOptionId::Shell) ? ShellOf(args) : PlatformShell();
    // The shell matters only for the plain lines; JSON is the same for every shell. ShellOf cannot
    // fail at this point, as Plan has already read the same value.
    WriteStdout(args.Has(TOptionId::Json) ? JsonText(run.fields) : PlainText(run.fields, shell));
    for (const std::string& message : run.messages)
      PrintError(message);
    return 0;
  } catch (const ECalcError& error) {
    // These messages are written for the user and printed as they are. The handlers below wrap
    // other errors in a general sentence, and they stand later because the first matching handler
    // is the one that runs.
    PrintError(error.Message());
  } catch (const Exception& error) {
    PrintError(Substitute(Text(TTextId::CalcFailed), {Quoted(error.Message())}));
  } catch (const std::exception& error) {
    PrintError(Substitute(Text(TTextId::CalcFailed), {Quoted(error.what())}));
  }
  return ExitFailure;
}
