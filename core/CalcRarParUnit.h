#pragma once
// The calculation at the heart of Korvanta. From a desired RAR volume size (a whole number in a
// unit) and the yEnc lines per Usenet article it gives:
//   - the PAR2 block size: lines x 128 bytes, the payload of one article;
//   - the blocks per RAR volume: the size in bytes / the block size, rounded half to even;
//   - the most efficient RAR volume size: blocks x block size.
// The object holds the inputs and the size in bytes; it computes the results on request and
// stores none of them. Every number is a 32-bit signed integer, as the window shows it.
#include "Exception.h"
#include "Texts.h"

#include <cstdint>

namespace korvanta {

// The unit of the desired size. The code of a member (its ordinal) is the unit's stored form and
// the item index of the window's unit box. Any byte is representable, so a value outside the
// three members can exist; FilesizeTypeToInt refuses it.
enum class TFilesizeType : std::uint8_t { fstBytes = 0, fstKB = 1, fstMB = 2 };

class EUnknownFilesizeType : public Exception {
public:
  EUnknownFilesizeType() : Exception(Text(TTextId::NoValidFilesize)) {}
};

class TCalcRarPar {
public:
  void SetRarFilesize(std::int32_t value);
  void SetFilesizeType(TFilesizeType value);
  void SetyEncLines(std::int32_t value) { FyEncLines = value; }

  std::int32_t RarFilesizeBytes() const { return FRarFilesizeBytes; }

  // Raises EZeroDivide, or EInvalidOp when the size is 0 as well, for a line count of 0 (a block
  // size of 0); the out-parameters are then left as they were.
  void Calculate(std::int32_t& meestEfficientRar, std::int32_t& parBlocksize,
                 std::int32_t& blocksPerRar) const;

  // Every code but 0 and 1 gives fstMB; never fails.
  static TFilesizeType IntToFilesizeType(std::int32_t value);
  // Raises EUnknownFilesizeType for a value outside the three members.
  static std::int32_t FilesizeTypeToInt(TFilesizeType value);

private:
  void UpdateRarFilesizeBytes();

  std::int32_t FRarFilesize = 0;
  TFilesizeType FFilesizeType = TFilesizeType::fstBytes;
  std::int32_t FRarFilesizeBytes = 0;
  std::int32_t FyEncLines = 0;
};

} // namespace korvanta
