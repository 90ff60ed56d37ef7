#pragma once
// What the posting tools make of the calculator's answer (TCalcRarPar): par2cmdline's limit on
// the source blocks of one recovery set, the smallest yEnc line count that keeps one volume or a
// whole post within it, how a post splits into RAR volumes, and the switches that give rar and
// par2 the computed sizes. Shared by korvanta-calc and the windows.
//
// Volume sizes are the calculator's 32-bit byte counts; a post is counted in 64 bits, as it can
// be many gigabytes. All arithmetic is exact integer arithmetic.
#include "CalcRarParUnit.h"
#include "Exception.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korvanta {

// par2cmdline refuses to create a recovery set of more source blocks than this.
inline constexpr std::int64_t Par2SourceBlockLimit = 32768;

// The most yEnc lines per article that news servers generally take: posting guides put the
// ceiling that most servers enforce at 5000 lines and advise never to post longer articles.
// Advice for par2's limit never asks for more lines than this.
inline constexpr std::int32_t MaxServerArticleLines = 5000;

// The yEnc line counts that the window's up-down and korvanta-calc accept.
inline constexpr std::int32_t MinYEncLines = 1;
inline constexpr std::int32_t MaxYEncLines = 10000;

// The most yEnc lines per article within the servers' limits in real terms (their 5000 lines of
// 128 encoded characters hold fewer than 5000 lines of 128 source bytes): at the default limits
// for articles of data like RAR volumes (PostArticles.h, which computes it for other limits).
std::int32_t MostLinesWithinServersByDefault();

// The first value from low to high for which exceeds is false, or none. exceeds must hold for a
// leading run of the values and for none after it. A bisection written out: the standard library
// of the WebAssembly build (emscripten's libc++ 14) has neither std::views::iota nor
// std::ranges::partition_point.
template <class T, class Predicate>
std::optional<T> FirstNotExceeding(T low, T high, Predicate exceeds) {
  T end = high + 1;
  while (low < end) {
    const T middle = low + (end - low) / 2;
    if (exceeds(middle))
      low = middle + 1;
    else
      end = middle;
  }
  if (low > high)
    return std::nullopt;
  return low;
}

inline bool ExceedsPar2Limit(std::int64_t sourceBlocks) {
  return sourceBlocks > Par2SourceBlockLimit;
}

// A post that cannot be split: no bytes to post, or volumes that hold no whole block.
class EInvalidPost : public Exception {
  using Exception::Exception;
};

// A post split into RAR volumes of the calculator's most efficient size: every volume but the
// last is full, and each is protected in whole PAR2 blocks, the last one's rounded up.
struct TPostPlan {
  std::int64_t volumes = 0;
  std::int64_t lastVolumeSize = 0; // in bytes, 1 to the volume size
  std::int64_t sourceBlocks = 0;   // of the whole post, as par2 counts them
};

// Splits postBytes into volumes of rarVolumeSize bytes, a whole number of blocks of
// par2BlockSize bytes (the calculator's first two results). Raises EInvalidPost when postBytes
// is not positive or the volume does not hold one block or more.
TPostPlan PlanPost(std::int64_t postBytes, std::int32_t rarVolumeSize, std::int32_t par2BlockSize);

// Whether the calculator's RAR volume size for the desired size (in bytes) at this line count
// is the true one: it wraps in 32 bits for sizes within half a block of 2 GiB, where the window
// shows a negative size and korvanta-calc refuses the input.
bool VolumeSizeWraps(std::int32_t rarFilesizeBytes, std::int32_t lines);

// The smallest line count from MinYEncLines to MaxYEncLines at which one volume of the desired
// size (in bytes, as the calculator holds it) holds a block or more, stays within the limit and
// its size does not wrap; none if there is no such line count.
std::optional<std::int32_t> SmallestLinesForVolume(std::int32_t rarFilesizeBytes);

// The same for a whole post of postBytes, split into the volumes that the desired size gives at
// each line count (which must hold a block or more).
std::optional<std::int32_t> SmallestLinesForPost(std::int32_t rarFilesizeBytes,
                                                 std::int64_t postBytes);

// par2's source blocks for the post when each PAR2 block is articlesPerBlock whole articles
// (par2's -s is that many times the calculator's block size): each volume of blocksPerVolume
// articles, the last one of its own, rounded up to whole PAR2 blocks.
std::int64_t SourceBlocksOfArticles(const TPostPlan& plan, std::int32_t blocksPerVolume,
                                    std::int64_t articlesPerBlock);

// How to keep a volume or a post within par2's limit. More lines per article while that stays
// within the servers' limits (mostLines, the real ones by default); past it, a PAR2 block of
// several whole articles at the lines given, at the cost that a lost article then costs that whole
// block.
struct TPar2Advice {
  enum class TKind {
    WithinLimit,      // nothing to change
    MoreLines,        // lines: the smallest line count that fits
    ArticlesPerBlock, // articlesPerBlock: the fewest whole articles per PAR2 block that fit
    None,             // neither fits
  };
  TKind kind = TKind::WithinLimit;
  std::int32_t lines = 0;
  std::int64_t articlesPerBlock = 0;
  std::int64_t sourceBlocks = 0; // par2's count with the advice followed
};

// The advice for one volume of the desired size (in bytes), blocksPerVolume being the
// calculator's block count at the lines given.
TPar2Advice AdviseVolume(std::int32_t rarFilesizeBytes, std::int32_t blocksPerVolume,
                         std::int32_t mostLines = MostLinesWithinServersByDefault());

// The advice for a whole post, at the lines given; the volume there must hold a block or more
// (EInvalidPost otherwise).
TPar2Advice AdvisePost(std::int32_t rarFilesizeBytes, std::int32_t lines, std::int64_t postBytes,
                       std::int32_t mostLines = MostLinesWithinServersByDefault());

// The fewest whole articles per PAR2 block at which the post fits par2's limit; none when even
// one PAR2 block per volume is too many. 1 when it fits as it is.
std::optional<std::int64_t> ArticlesPerBlockForPost(const TPostPlan& plan,
                                                    std::int32_t blocksPerVolume);

// The smallest desired size, a whole number in the unit, whose RAR files at this line count let
// par2 take the post at all (at whole articles per PAR2 block): no more RAR files than par2's
// limit, as each needs a block of its own. None when no RAR file that the calculator makes without
// wrapping is that big. Bigger RAR files change nothing else: at one article per PAR2 block the
// post has as many blocks whatever their size.
std::optional<std::int32_t> SmallestSizeForPost(std::int32_t lines, TFilesizeType unit,
                                                std::int64_t postBytes);

// rar's switch for volumes of this many bytes ("-v15744000b") and par2cmdline's for blocks of
// this many bytes ("-s384000").
std::string RarVolumeSwitch(std::int32_t rarVolumeSize);
std::string Par2BlockSizeSwitch(std::int64_t par2BlockSize);

// How a text shows its figures: plain for korvanta-calc, whose output scripts read
// (PlainFigure), grouped as the language groups them in the windows (GroupedFigure, Figures.h).
using TFigureText = std::string (*)(std::int64_t value);
std::string PlainFigure(std::int64_t value);

// The advice in words (in the texts' language, ASCII only), for the windows' hint and
// korvanta-calc's warning alike; empty when within the limit.
std::string Par2AdviceText(const TPar2Advice& advice, TFigureText figure = PlainFigure);

// The windows' hint on the block count (in the texts' language, ASCII only, figures grouped): why
// par2 will refuse such a volume and how it fits (AdviseVolume). Empty when the block count is
// within the limit.
std::string Par2LimitHint(std::int32_t blocksPerVolume, std::int32_t rarFilesizeBytes);

// A unit's name as the windows' unit box shows it: Bytes, KB, MB.
std::string FilesizeTypeName(TFilesizeType unit);

// The smallest desired size, a whole number in the unit, whose RAR file holds a PAR2 block at
// this line count (MinYEncLines to MaxYEncLines): more than half a block, as blocks round half
// to even.
std::int32_t SmallestSizeHoldingABlock(std::int32_t lines, TFilesizeType unit);

// From which desired size in the unit a RAR file holds a PAR2 block, in words (the texts'
// language, ASCII only).
std::string BlockFromText(std::int32_t lines, TFilesizeType unit, TFigureText figure = PlainFigure);

// Why a RAR file of no PAR2 block is of no use and from which desired size in the unit it holds
// one (in the texts' language, ASCII only), the two sentences apart by the separator: a line
// break in the windows' hint, a blank in korvanta-calc's one-line warning.
std::string NoBlockText(std::int32_t lines, TFilesizeType unit, char separator = ' ',
                        TFigureText figure = PlainFigure);

// The windows' hint on the block count, figures grouped: NoBlockText for a RAR file of no block,
// else Par2LimitHint.
std::string BlockCountHint(std::int32_t blocksPerVolume, std::int32_t rarFilesizeBytes,
                           std::int32_t lines, TFilesizeType unit);

} // namespace korvanta
