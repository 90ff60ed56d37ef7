#include "CalcRarParUnit.h"

#include <cstdlib>

namespace korvanta {

namespace {

// A left shift in 32-bit two's complement. Sizes beyond the 32-bit range (2048 MB and more,
// say) wrap here as the window has always shown them; the shift is done unsigned so that the
// wrap is defined behaviour, and narrowed back (modular since C++20).
std::int32_t ShiftLeft32(std::int32_t value, int bits) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) << bits);
}

std::int32_t Multiply32(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// numerator / denominator rounded to the nearest integer, an exact half to the even one. Exact
// for all 32-bit operands (64-bit intermediates), and independent of the floating-point mode.
std::int64_t DivideRoundHalfEven(std::int64_t numerator, std::int64_t denominator) {
  std::int64_t quotient = numerator / denominator;
  const std::int64_t twiceRemainder = 2 * std::llabs(numerator % denominator);
  const std::int64_t divisor = std::llabs(denominator);
  const std::int64_t awayFromZero = (numerator < 0) != (denominator < 0) ? -1 : 1;
  if (twiceRemainder > divisor || (twiceRemainder == divisor && quotient % 2 != 0))
    quotient += awayFromZero;
  return quotient;
}

} // namespace

void TCalcRarPar::SetRarFilesize(std::int32_t value) {
  if (value == FRarFilesize)
    return;
  FRarFilesize = value;
  UpdateRarFilesizeBytes();
}

void TCalcRarPar::SetFilesizeType(TFilesizeType value) {
  if (value == FFilesizeType)
    return;
  FFilesizeType = value;
  UpdateRarFilesizeBytes();
}

void TCalcRarPar::UpdateRarFilesizeBytes() {
  switch (FFilesizeType) {
  case TFilesizeType::fstBytes: FRarFilesizeBytes = FRarFilesize; break;
  case TFilesizeType::fstKB: FRarFilesizeBytes = ShiftLeft32(FRarFilesize, 10); break;
  case TFilesizeType::fstMB: FRarFilesizeBytes = ShiftLeft32(FRarFilesize, 20); break;
  default: break; // a unit outside the three members leaves the byte count as it was
  }
}

void TCalcRarPar::Calculate(std::int32_t& meestEfficientRar, std::int32_t& parBlocksize,
                            std::int32_t& blocksPerRar) const {
  const std::int32_t blocksize = ShiftLeft32(FyEncLines, 7);
  if (blocksize == 0) {
    if (FRarFilesizeBytes == 0)
      throw EInvalidOp("Invalid floating point operation");
    throw EZeroDivide("Floating point division by zero");
  }
  // The block size is a multiple of 128, so the quotient's magnitude stays below 2^24 and the
  // narrowing keeps it whole. The product wraps in 32 bits only for the out-of-range sizes
  // within half a block of the 32-bit limits, as the window has always shown them.
  const auto blocks = static_cast<std::int32_t>(DivideRoundHalfEven(FRarFilesizeBytes, blocksize));
  meestEfficientRar = Multiply32(blocks, blocksize);
  parBlocksize = blocksize;
  blocksPerRar = blocks;
}

TFilesizeType TCalcRarPar::IntToFilesizeType(std::int32_t value) {
  switch (value) {
  case 0: return TFilesizeType::fstBytes;
  case 1: return TFilesizeType::fstKB;
  default: return TFilesizeType::fstMB;
  }
}

std::int32_t TCalcRarPar::FilesizeTypeToInt(TFilesizeType value) {
  switch (value) {
  case TFilesizeType::fstBytes: return 0;
  case TFilesizeType::fstKB: return 1;
  case TFilesizeType::fstMB: return 2;
  }
  throw EUnknownFilesizeType();
}

} // namespace korvanta
