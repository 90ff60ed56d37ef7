#pragma once
// What the posting tools make of the calculator's answer (TCalcRarPar): par2cmdline's limit on
// the source blocks of one recovery set, the smallest yEnc line count that keeps one volume or a
// whole post within it, how a post splits into RAR volumes, and the switches that give rar and
// par2 the computed sizes. Shared by korvanta-calc and the windows.
//
// Volume sizes are the calculator's 32-bit byte counts; a post is counted in 64 bits, as it can
// be many gigabytes. All arithmetic is exact integer arithmetic.
#include "Exception.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korvanta {

// par2cmdline refuses to create a recovery set of more source blocks than this.
inline constexpr std::int64_t Par2SourceBlockLimit = 32768;

// The yEnc line counts that the window's up-down and korvanta-calc accept.
inline constexpr std::int32_t MinYEncLines = 1;
inline constexpr std::int32_t MaxYEncLines = 10000;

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

// The smallest line count from MinYEncLines to MaxYEncLines at which one volume of the desired
// size (in bytes, as the calculator holds it) stays within the limit; none if there is no such
// line count.
std::optional<std::int32_t> SmallestLinesForVolume(std::int32_t rarFilesizeBytes);

// The same for a whole post of postBytes, split into the volumes that the desired size gives at
// each line count.
std::optional<std::int32_t> SmallestLinesForPost(std::int32_t rarFilesizeBytes,
                                                 std::int64_t postBytes);

// rar's switch for volumes of this many bytes ("-v15744000b") and par2cmdline's for blocks of
// this many bytes ("-s384000").
std::string RarVolumeSwitch(std::int32_t rarVolumeSize);
std::string Par2BlockSizeSwitch(std::int32_t par2BlockSize);

// The windows' hint on the block count (in the texts' language, ASCII only): why par2 will refuse
// such a volume and from which line count it fits. Empty when the block count is within the limit.
std::string Par2LimitHint(std::int32_t blocksPerVolume, std::int32_t rarFilesizeBytes);

} // namespace korvanta
