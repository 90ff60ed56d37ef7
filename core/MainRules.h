#pragma once
// The main window's rules that a user can observe, below both front-ends (ui/ for Qt, win/ for
// Win32): the calculation's call sequence, how its results are shown and which of them the copy
// buttons copy, the line count the up-down takes from a stored number, and the help page. A
// front-end lends its controls through TCalcWindow and keeps only its toolkit's glue.
#include "CalcRarParUnit.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvanta {

// The window as the calculation sees it: the three inputs through the window's accessors, the
// three results as the texts to show.
class TCalcWindow {
public:
  virtual std::int32_t GetYEncLines() = 0;
  virtual TFilesizeType GetFilesizeTypeIndex() = 0;
  virtual std::int32_t GetGewensteRar() = 0; // may raise EConvertError
  virtual void ShowMeestEfficientRar(const std::string& text) = 0;
  virtual void ShowMeestEfficientPar(const std::string& text) = 0;
  virtual void ShowSegmentenPerBlock(const std::string& text) = 0;

protected:
  ~TCalcWindow() = default;
};

// The results last shown. Both start at 0, so a first result of 0 leaves its field empty, and
// copying before any calculation gives "0".
class TMainResults {
public:
  // Reads the line count, the unit and the size, in this order, into the calculator, calculates
  // and shows the three results. When reading the size raises, nothing is shown and the error
  // goes on; the calculator keeps the line count and unit it already took.
  void StartCalc(TCalcRarPar& calculator, TCalcWindow& window);

  std::int32_t MeestEfficientRar() const { return FMeestEfficientRar; }
  std::int32_t MeestEfficientPar() const { return FMeestEfficientPar; }
  // The block count of the last calculation (0 before the first), for the par2 limit hint.
  std::int32_t SegmentenPerBlock() const { return FSegmentenPerBlock; }

  // The two result fields are rewritten only when their value changed; the block count is
  // rewritten every time.
  void SetMeestEfficientRar(TCalcWindow& window, std::int32_t value);
  void SetMeestEfficientPar(TCalcWindow& window, std::int32_t value);
  void SetSegmentenPerBlock(TCalcWindow& window, std::int32_t value);

private:
  std::int32_t FMeestEfficientRar = 0;
  std::int32_t FMeestEfficientPar = 0;
  std::int32_t FSegmentenPerBlock = 0;
};

// The block count as shown: "---" for none, the decimal number otherwise (negative included).
std::string SegmentenPerBlockText(std::int32_t blocks);

// The up-down position for a stored line count: its low 16 bits read as a signed number. The
// up-down itself keeps the position within its range.
std::int16_t YEncLinesPosition(std::int32_t stored);

// The drop-down lists: desired sizes, line counts, and the units in the order of their codes.
inline constexpr std::array<std::string_view, 10> GewensteRarPresets = {
    "5", "10", "15", "20", "25", "30", "35", "40", "45", "50"};
inline constexpr std::array<std::string_view, 3> YEncLinesPresets = {"3000", "4000", "5000"};
inline constexpr std::array<std::string_view, 3> FilesizeTypeNames = {"Bytes", "KB", "MB"};

// The up-down on the line count: its range and its step per click.
inline constexpr int YEncLinesMin = 1;
inline constexpr int YEncLinesMax = 10000;
inline constexpr int YEncLinesIncrement = 1000;

// The address that Help opens.
std::string HelpPageAddress();

} // namespace korvanta
