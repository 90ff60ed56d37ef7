#include "PostPlan.h"

#include "CalcRarParUnit.h"
#include "Texts.h"

namespace korvanta {

namespace {

struct TVolume {
  std::int32_t size = 0, blocksize = 0, blocks = 0;
};

// The calculator's answer for a desired size in bytes at a line count, so that every rule here
// rounds exactly as the window and korvanta-calc show it.
TVolume VolumeAt(std::int32_t rarFilesizeBytes, std::int32_t lines) {
  TCalcRarPar calc;
  calc.SetFilesizeType(TFilesizeType::fstBytes);
  calc.SetRarFilesize(rarFilesizeBytes);
  calc.SetyEncLines(lines);
  TVolume volume;
  calc.Calculate(volume.size, volume.blocksize, volume.blocks);
  return volume;
}

// The first line count for which exceeds is false, or none. exceeds must hold for a leading run
// of the line counts and for none after it.
// A bisection written out: the standard library of the WebAssembly build (emscripten's libc++ 14)
// has neither std::views::iota nor std::ranges::partition_point.
template <class Predicate> std::optional<std::int32_t> FirstLinesNotExceeding(Predicate exceeds) {
  std::int32_t low = MinYEncLines;
  std::int32_t high = MaxYEncLines + 1;
  while (low < high) {
    const std::int32_t middle = low + (high - low) / 2;
    if (exceeds(middle))
      low = middle + 1;
    else
      high = middle;
  }
  if (low > MaxYEncLines)
    return std::nullopt;
  return low;
}

} // namespace

TPostPlan PlanPost(std::int64_t postBytes, std::int32_t rarVolumeSize, std::int32_t par2BlockSize) {
  if (postBytes <= 0)
    throw EInvalidPost("a post has at least 1 byte");
  if (par2BlockSize <= 0 || rarVolumeSize < par2BlockSize || rarVolumeSize % par2BlockSize != 0)
    throw EInvalidPost("a RAR volume must hold 1 or more whole PAR2 blocks");
  TPostPlan plan;
  // Rounded up without forming postBytes + rarVolumeSize, which could overflow.
  plan.volumes = (postBytes - 1) / rarVolumeSize + 1;
  plan.lastVolumeSize = postBytes - (plan.volumes - 1) * rarVolumeSize;
  plan.sourceBlocks = (plan.volumes - 1) * (rarVolumeSize / par2BlockSize) +
                      (plan.lastVolumeSize - 1) / par2BlockSize + 1;
  return plan;
}

std::optional<std::int32_t> SmallestLinesForVolume(std::int32_t rarFilesizeBytes) {
  // Larger blocks make fewer of them, and rounding keeps that order: the line counts at which a
  // volume exceeds the limit come first.
  return FirstLinesNotExceeding([rarFilesizeBytes](std::int32_t lines) {
    return ExceedsPar2Limit(VolumeAt(rarFilesizeBytes, lines).blocks);
  });
}

std::optional<std::int32_t> SmallestLinesForPost(std::int32_t rarFilesizeBytes,
                                                 std::int64_t postBytes) {
  if (postBytes <= 0)
    throw EInvalidPost("a post has at least 1 byte");
  // The post's block count falls as the line count grows, as long as a volume holds a block at
  // all; from the line count at which it holds none, no plan exists. Counting those as not
  // exceeding keeps the exceeding ones a leading run; the first after it may be planless.
  const auto exceeds = [rarFilesizeBytes, postBytes](std::int32_t lines) {
    const TVolume volume = VolumeAt(rarFilesizeBytes, lines);
    return volume.blocks > 0 &&
           ExceedsPar2Limit(PlanPost(postBytes, volume.size, volume.blocksize).sourceBlocks);
  };
  const std::optional<std::int32_t> lines = FirstLinesNotExceeding(exceeds);
  if (!lines || VolumeAt(rarFilesizeBytes, *lines).blocks <= 0)
    return std::nullopt;
  return lines;
}

std::string RarVolumeSwitch(std::int32_t rarVolumeSize) {
  return "-v" + std::to_string(rarVolumeSize) + "b";
}

std::string Par2BlockSizeSwitch(std::int32_t par2BlockSize) {
  return "-s" + std::to_string(par2BlockSize);
}

std::string Par2LimitHint(std::int32_t blocksPerVolume, std::int32_t rarFilesizeBytes) {
  if (!ExceedsPar2Limit(blocksPerVolume))
    return {};
  const std::string refused =
      Substitute(Text(TTextId::Par2VolumeRefused), {std::to_string(Par2SourceBlockLimit)}) + '\n';
  const std::optional<std::int32_t> lines = SmallestLinesForVolume(rarFilesizeBytes);
  if (!lines)
    return refused + Substitute(Text(TTextId::Par2VolumeNeverFits), {std::to_string(MaxYEncLines)});
  return refused + Substitute(Text(TTextId::Par2VolumeFitsFrom), {std::to_string(*lines)});
}

} // namespace korvanta
