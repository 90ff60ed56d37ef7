/*
 * Runs one calculation from a window's inputs to its result texts. StartCalc loads the calculator,
 * then hands each result to a setter that remembers it and shows it. The remembered sizes decide
 * on the next run whether a field is rewritten.
 */
#include "MainRules.h"

#include "Conversions.h"

namespace korvanta {

void TMainResults::StartCalc(TCalcRarPar& calculator, TCalcWindow& window) {
  const std::int32_t lines = window.GetYEncLines();
  calculator.SetyEncLines(lines);
  calculator.SetFilesizeType(window.GetFilesizeTypeIndex());
  calculator.SetRarFilesize(window.GetGewensteRar());
  // Calculate fills locals, so when it raises, the remembered results and the window stay
  // unchanged.
  std::int32_t rar = 0;
  std::int32_t par = 0;
  std::int32_t blocks = 0;
  calculator.Calculate(rar, par, blocks);
  SetMeestEfficientRar(window, rar);
  SetMeestEfficientPar(window, par);
  SetSegmentenPerBlock(window, blocks);
}

void TMainResults::SetMeestEfficientRar(TCalcWindow& window, std::int32_t value) {
  if (value == FMeestEfficientRar)
    return;
  // Remembered before it is shown, so a repeat of the same value returns above without touching
  // the window.
  FMeestEfficientRar = value;
  window.ShowMeestEfficientRar(IntToStr(value));
}

void TMainResults::SetMeestEfficientPar(TCalcWindow& window, std::int32_t value) {
  if (value == FMeestEfficientPar)
    return;
  FMeestEfficientPar = value;
  window.ShowMeestEfficientPar(IntToStr(value));
}

void TMainResults::SetSegmentenPerBlock(TCalcWindow& window, std::int32_t value) {
  FSegmentenPerBlock = value;
  window.ShowSegmentenPerBlock(SegmentenPerBlockText(value));
}

std::string SegmentenPerBlockText(std::int32_t blocks) {
  return blocks == 0 ? "---" : IntToStr(blocks);
}

// Keeps only 16 bits: 65535 gives -1 and 65536 gives 0.
std::int16_t YEncLinesPosition(std::int32_t stored) {
  return static_cast<std::int16_t>(
      static_cast<std::uint16_t>(static_cast<std::uint32_t>(stored) & 0xFFFFu));
}

std::string HelpPageAddress() {
  return std::string("http://") + KORVANTA_MAKER_HOST + "/exe/app.php?id=4&action=1";
}

} // namespace korvanta
