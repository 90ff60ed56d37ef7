#include "PostPlan.h"

#include "CalcRarParUnit.h"
#include "Figures.h"
#include "Texts.h"

#include <limits>

namespace korvanta {

namespace {

struct TVolume {
  std::int64_t size = 0; // blocks x blocksize, as it would be without the 32-bit wrap
  std::int32_t blocksize = 0, blocks = 0;
  bool wraps = false; // the calculator's 32-bit size is not the true one
};

// The calculator's answer for a desired size in bytes at a line count, so that every rule here
// rounds exactly as the window and korvanta-calc show it.
TVolume VolumeAt(std::int32_t rarFilesizeBytes, std::int32_t lines) {
  TCalcRarPar calc;
  calc.SetFilesizeType(TFilesizeType::fstBytes);
  calc.SetRarFilesize(rarFilesizeBytes);
  calc.SetyEncLines(lines);
  TVolume volume;
  std::int32_t size = 0;
  calc.Calculate(size, volume.blocksize, volume.blocks);
  volume.size = static_cast<std::int64_t>(volume.blocks) * volume.blocksize;
  volume.wraps = volume.size != size;
  return volume;
}

template <class Predicate> std::optional<std::int32_t> FirstLinesNotExceeding(Predicate exceeds) {
  return FirstNotExceeding(MinYEncLines, MaxYEncLines, exceeds);
}

// From the line count 'from' on, the first whose answer is usable (usable holds for it); none.
template <class Predicate>
std::optional<std::int32_t> FirstUsableFrom(std::optional<std::int32_t> from, Predicate usable) {
  for (std::int32_t lines = from.value_or(MaxYEncLines + 1); lines <= MaxYEncLines; ++lines)
    if (usable(lines))
      return lines;
  return std::nullopt;
}

TPostPlan PlanPost64(std::int64_t postBytes, std::int64_t rarVolumeSize,
                     std::int64_t par2BlockSize) {
  if (postBytes <= 0)
    throw EInvalidPost(Text(TTextId::PostNoBytes));
  if (par2BlockSize <= 0 || rarVolumeSize < par2BlockSize || rarVolumeSize % par2BlockSize != 0)
    throw EInvalidPost(Text(TTextId::PostVolumeHoldsNoBlock));
  TPostPlan plan;
  // Rounded up without forming postBytes + rarVolumeSize, which could overflow.
  plan.volumes = (postBytes - 1) / rarVolumeSize + 1;
  plan.lastVolumeSize = postBytes - (plan.volumes - 1) * rarVolumeSize;
  plan.sourceBlocks = (plan.volumes - 1) * (rarVolumeSize / par2BlockSize) +
                      (plan.lastVolumeSize - 1) / par2BlockSize + 1;
  return plan;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return (a - 1) / b + 1; }

} // namespace

TPostPlan PlanPost(std::int64_t postBytes, std::int32_t rarVolumeSize, std::int32_t par2BlockSize) {
  return PlanPost64(postBytes, rarVolumeSize, par2BlockSize);
}

bool VolumeSizeWraps(std::int32_t rarFilesizeBytes, std::int32_t lines) {
  return VolumeAt(rarFilesizeBytes, lines).wraps;
}

std::optional<std::int32_t> SmallestLinesForVolume(std::int32_t rarFilesizeBytes) {
  // Larger blocks make fewer of them, and rounding keeps that order: the line counts at which a
  // volume exceeds the limit come first. Whether the size wraps follows no order: the first
  // line count within the limit whose size does not wrap is searched for one by one. A volume
  // that holds no block there holds none at more lines either: nothing fits.
  const std::optional<std::int32_t> fits =
      FirstLinesNotExceeding([rarFilesizeBytes](std::int32_t lines) {
        return ExceedsPar2Limit(VolumeAt(rarFilesizeBytes, lines).blocks);
      });
  return FirstUsableFrom(fits, [rarFilesizeBytes](std::int32_t lines) {
    const TVolume volume = VolumeAt(rarFilesizeBytes, lines);
    return volume.blocks > 0 && !volume.wraps;
  });
}

std::optional<std::int32_t> SmallestLinesForPost(std::int32_t rarFilesizeBytes,
                                                 std::int64_t postBytes) {
  if (postBytes <= 0)
    throw EInvalidPost(Text(TTextId::PostNoBytes));
  // The post's block count falls as the line count grows, as long as a volume holds a block at
  // all; from the line count at which it holds none, no plan exists. Counting those as not
  // exceeding keeps the exceeding ones a leading run; after it, the first line count whose
  // volume holds a block and whose size does not wrap is the answer.
  const auto exceeds = [rarFilesizeBytes, postBytes](std::int32_t lines) {
    const TVolume volume = VolumeAt(rarFilesizeBytes, lines);
    return volume.blocks > 0 &&
           ExceedsPar2Limit(PlanPost64(postBytes, volume.size, volume.blocksize).sourceBlocks);
  };
  return FirstUsableFrom(FirstLinesNotExceeding(exceeds), [rarFilesizeBytes](std::int32_t lines) {
    const TVolume volume = VolumeAt(rarFilesizeBytes, lines);
    return volume.blocks > 0 && !volume.wraps;
  });
}

std::int64_t SourceBlocksOfArticles(const TPostPlan& plan, std::int32_t blocksPerVolume,
                                    std::int64_t articlesPerBlock) {
  const std::int64_t lastArticles = plan.sourceBlocks - (plan.volumes - 1) * blocksPerVolume;
  return (plan.volumes - 1) * CeilDiv(blocksPerVolume, articlesPerBlock) +
         CeilDiv(lastArticles, articlesPerBlock);
}

std::optional<std::int64_t> ArticlesPerBlockForPost(const TPostPlan& plan,
                                                    std::int32_t blocksPerVolume) {
  // More articles per block never make more blocks; beyond a whole volume per block they make
  // no fewer.
  return FirstNotExceeding(std::int64_t{1}, std::int64_t{blocksPerVolume},
                           [&plan, blocksPerVolume](std::int64_t articles) {
                             return ExceedsPar2Limit(
                                 SourceBlocksOfArticles(plan, blocksPerVolume, articles));
                           });
}

namespace {

// More lines while within the servers' limit, else whole articles per block at the lines given.
TPar2Advice Advise(std::optional<std::int32_t> lines, std::int32_t mostLines,
                   std::int64_t sourceBlocksAtLines, std::optional<std::int64_t> articlesPerBlock,
                   std::int64_t sourceBlocksWithArticles) {
  TPar2Advice advice;
  if (lines && *lines <= mostLines) {
    advice.kind = TPar2Advice::TKind::MoreLines;
    advice.lines = *lines;
    advice.sourceBlocks = sourceBlocksAtLines;
  } else if (articlesPerBlock) {
    advice.kind = TPar2Advice::TKind::ArticlesPerBlock;
    advice.articlesPerBlock = *articlesPerBlock;
    advice.sourceBlocks = sourceBlocksWithArticles;
  } else {
    advice.kind = TPar2Advice::TKind::None;
  }
  return advice;
}

} // namespace

TPar2Advice AdviseVolume(std::int32_t rarFilesizeBytes, std::int32_t blocksPerVolume,
                         std::int32_t mostLines) {
  if (!ExceedsPar2Limit(blocksPerVolume))
    return {};
  const std::optional<std::int32_t> lines = SmallestLinesForVolume(rarFilesizeBytes);
  const std::int64_t articles = CeilDiv(blocksPerVolume, Par2SourceBlockLimit);
  return Advise(lines, mostLines, lines ? VolumeAt(rarFilesizeBytes, *lines).blocks : 0, articles,
                CeilDiv(blocksPerVolume, articles));
}

TPar2Advice AdvisePost(std::int32_t rarFilesizeBytes, std::int32_t lines, std::int64_t postBytes,
                       std::int32_t mostLines) {
  const TVolume volume = VolumeAt(rarFilesizeBytes, lines);
  const TPostPlan plan = PlanPost64(postBytes, volume.size, volume.blocksize);
  if (!ExceedsPar2Limit(plan.sourceBlocks))
    return {};
  const std::optional<std::int32_t> fitting = SmallestLinesForPost(rarFilesizeBytes, postBytes);
  std::int64_t blocksAtFitting = 0;
  if (fitting) {
    const TVolume there = VolumeAt(rarFilesizeBytes, *fitting);
    blocksAtFitting = PlanPost64(postBytes, there.size, there.blocksize).sourceBlocks;
  }
  const std::optional<std::int64_t> articles = ArticlesPerBlockForPost(plan, volume.blocks);
  return Advise(fitting, mostLines, blocksAtFitting, articles,
                articles ? SourceBlocksOfArticles(plan, volume.blocks, *articles) : 0);
}

std::optional<std::int32_t> SmallestSizeForPost(std::int32_t lines, TFilesizeType unit,
                                                std::int64_t postBytes) {
  if (postBytes <= 0)
    throw EInvalidPost(Text(TTextId::PostNoBytes));
  const std::int32_t unitBytes = unit == TFilesizeType::fstKB   ? 1024
                                 : unit == TFilesizeType::fstMB ? 1048576
                                                                : 1;
  // Bigger desired sizes never make smaller RAR files, so the sizes of too many files (or of no
  // block) are a leading run. The sizes that wrap lie at the top, above every one that does not.
  // Searched in 64 bits: in Bytes the highest size is the largest 32-bit number itself.
  const std::optional<std::int64_t> size = FirstNotExceeding(
      std::int64_t{1}, std::int64_t{std::numeric_limits<std::int32_t>::max() / unitBytes},
      [lines, unitBytes, postBytes](std::int64_t desired) {
        const TVolume volume = VolumeAt(static_cast<std::int32_t>(desired * unitBytes), lines);
        return volume.blocks == 0 ||
               ExceedsPar2Limit(PlanPost64(postBytes, volume.size, volume.blocksize).volumes);
      });
  if (!size || VolumeAt(static_cast<std::int32_t>(*size * unitBytes), lines).wraps)
    return std::nullopt;
  return static_cast<std::int32_t>(*size);
}

std::string RarVolumeSwitch(std::int32_t rarVolumeSize) {
  return "-v" + std::to_string(rarVolumeSize) + "b";
}

std::string Par2BlockSizeSwitch(std::int64_t par2BlockSize) {
  return "-s" + std::to_string(par2BlockSize);
}

std::string PlainFigure(std::int64_t value) { return std::to_string(value); }

std::string Par2AdviceText(const TPar2Advice& advice, TFigureText figure) {
  switch (advice.kind) {
  case TPar2Advice::TKind::WithinLimit: return {};
  case TPar2Advice::TKind::MoreLines:
    return Substitute(PluralText(TTextId::Par2VolumeFitsFrom, advice.lines),
                      {figure(advice.lines)});
  case TPar2Advice::TKind::ArticlesPerBlock:
    return Substitute(PluralText(TTextId::Par2FitsWithArticlesPerBlock, advice.articlesPerBlock),
                      {figure(MaxServerArticleLines), figure(advice.articlesPerBlock)});
  case TPar2Advice::TKind::None: break;
  }
  return Substitute(PluralText(TTextId::Par2NeverFits, MaxServerArticleLines),
                    {figure(MaxServerArticleLines)});
}

std::string Par2LimitHint(std::int32_t blocksPerVolume, std::int32_t rarFilesizeBytes) {
  const TPar2Advice advice = AdviseVolume(rarFilesizeBytes, blocksPerVolume);
  if (advice.kind == TPar2Advice::TKind::WithinLimit)
    return {};
  return Substitute(PluralText(TTextId::Par2VolumeRefused, Par2SourceBlockLimit),
                    {GroupedFigure(Par2SourceBlockLimit)}) +
         '\n' + Par2AdviceText(advice, GroupedFigure);
}

std::string FilesizeTypeName(TFilesizeType unit) {
  switch (unit) {
  case TFilesizeType::fstKB: return "KB";
  case TFilesizeType::fstMB: return "MB";
  default: return "Bytes";
  }
}

std::int32_t SmallestSizeHoldingABlock(std::int32_t lines, TFilesizeType unit) {
  const std::int64_t unitBytes = unit == TFilesizeType::fstKB   ? 1024
                                 : unit == TFilesizeType::fstMB ? 1048576
                                                                : 1;
  const std::int64_t bytes = std::int64_t{lines} * 128 / 2 + 1;
  return static_cast<std::int32_t>(CeilDiv(bytes, unitBytes));
}

std::string BlockFromText(std::int32_t lines, TFilesizeType unit, TFigureText figure) {
  return Substitute(
      PluralText(TTextId::NoBlockFrom, lines),
      {figure(lines), figure(SmallestSizeHoldingABlock(lines, unit)), FilesizeTypeName(unit)});
}

std::string NoBlockText(std::int32_t lines, TFilesizeType unit, char separator,
                        TFigureText figure) {
  return Text(TTextId::NoBlockUseless) + separator + BlockFromText(lines, unit, figure);
}

std::string BlockCountHint(std::int32_t blocksPerVolume, std::int32_t rarFilesizeBytes,
                           std::int32_t lines, TFilesizeType unit) {
  if (blocksPerVolume == 0)
    return NoBlockText(lines, unit, '\n', GroupedFigure);
  return Par2LimitHint(blocksPerVolume, rarFilesizeBytes);
}

} // namespace korvanta
