// The main window's shared rules against a recording window: the order in which the calculation
// reads the inputs, what it shows and when it leaves a field alone.
#include "MainRules.h"

#include "Conversions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace korvanta;
using ::testing::ElementsAre;

namespace {

class TRecordingWindow final : public TCalcWindow {
public:
  std::int32_t Lines = 3000;
  TFilesizeType Unit = TFilesizeType::fstMB;
  std::string Size = "15";
  std::vector<std::string> Calls;

  std::int32_t GetYEncLines() override {
    Calls.push_back("GetYEncLines");
    return Lines;
  }
  TFilesizeType GetFilesizeTypeIndex() override {
    Calls.push_back("GetFilesizeTypeIndex");
    return Unit;
  }
  std::int32_t GetGewensteRar() override {
    Calls.push_back("GetGewensteRar");
    return StrToInt(Size);
  }
  void ShowMeestEfficientRar(const std::string& text) override { Calls.push_back("Rar " + text); }
  void ShowMeestEfficientPar(const std::string& text) override { Calls.push_back("Par " + text); }
  void ShowSegmentenPerBlock(const std::string& text) override {
    Calls.push_back("Blocks " + text);
  }
};

TEST(MainRules, CalculationReadsLinesUnitSizeInOrderThenShowsTheThreeResults) {
  TRecordingWindow window;
  TCalcRarPar calculator;
  TMainResults results;
  results.StartCalc(calculator, window);
  EXPECT_THAT(window.Calls, ElementsAre("GetYEncLines", "GetFilesizeTypeIndex", "GetGewensteRar",
                                        "Rar 15744000", "Par 384000", "Blocks 41"));
  EXPECT_EQ(results.MeestEfficientRar(), 15744000);
  EXPECT_EQ(results.MeestEfficientPar(), 384000);
  EXPECT_EQ(results.SegmentenPerBlock(), 41);
}

TEST(MainRules, UnchangedResultsRewriteOnlyTheBlockCount) {
  TRecordingWindow window;
  TCalcRarPar calculator;
  TMainResults results;
  results.StartCalc(calculator, window);
  window.Calls.clear();
  results.StartCalc(calculator, window);
  EXPECT_THAT(window.Calls,
              ElementsAre("GetYEncLines", "GetFilesizeTypeIndex", "GetGewensteRar", "Blocks 41"));
}

TEST(MainRules, FirstZeroResultLeavesItsFieldEmptyALaterOneShowsZero) {
  TRecordingWindow window;
  window.Size = "0";
  TCalcRarPar calculator;
  TMainResults results;
  results.StartCalc(calculator, window);
  EXPECT_THAT(window.Calls, ElementsAre("GetYEncLines", "GetFilesizeTypeIndex", "GetGewensteRar",
                                        "Par 384000", "Blocks ---"));
  window.Size = "15";
  results.StartCalc(calculator, window);
  window.Size = "0";
  window.Calls.clear();
  results.StartCalc(calculator, window);
  EXPECT_THAT(window.Calls, ElementsAre("GetYEncLines", "GetFilesizeTypeIndex", "GetGewensteRar",
                                        "Rar 0", "Blocks ---"));
}

TEST(MainRules, SizeThatIsNoNumberShowsNothingAndKeepsTheLastResults) {
  TRecordingWindow window;
  TCalcRarPar calculator;
  TMainResults results;
  results.StartCalc(calculator, window);
  window.Size = "99999999999";
  window.Lines = 5000;
  window.Calls.clear();
  EXPECT_THROW(results.StartCalc(calculator, window), EConvertError);
  EXPECT_THAT(window.Calls, ElementsAre("GetYEncLines", "GetFilesizeTypeIndex", "GetGewensteRar"));
  EXPECT_EQ(results.MeestEfficientRar(), 15744000);
  EXPECT_EQ(results.MeestEfficientPar(), 384000);
  EXPECT_EQ(results.SegmentenPerBlock(), 41);
}

TEST(MainRules, CopiedValuesAreZeroBeforeAnyCalculation) {
  const TMainResults results;
  EXPECT_EQ(results.MeestEfficientRar(), 0);
  EXPECT_EQ(results.MeestEfficientPar(), 0);
}

struct TBlocksCase {
  const char* name;
  std::int32_t blocks;
  const char* shown;
};

class SegmentenPerBlockText : public ::testing::TestWithParam<TBlocksCase> {};

TEST_P(SegmentenPerBlockText, Shows) {
  EXPECT_EQ(korvanta::SegmentenPerBlockText(GetParam().blocks), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(MainRules, SegmentenPerBlockText,
                         ::testing::Values(TBlocksCase{"none", 0, "---"},
                                           TBlocksCase{"one", 1, "1"},
                                           TBlocksCase{"negative", -41, "-41"},
                                           TBlocksCase{"largest", 2147483647, "2147483647"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TLinesCase {
  const char* name;
  std::int32_t stored;
  std::int16_t position;
};

class YEncLinesPosition : public ::testing::TestWithParam<TLinesCase> {};

TEST_P(YEncLinesPosition, TakesTheLow16BitsSigned) {
  EXPECT_EQ(korvanta::YEncLinesPosition(GetParam().stored), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(MainRules, YEncLinesPosition,
                         ::testing::Values(TLinesCase{"plain", 3000, 3000},
                                           TLinesCase{"above65536", 68536, 3000},
                                           TLinesCase{"wrapsPast32767", 70000, 4464},
                                           TLinesCase{"highBitNegative", 40000, -25536},
                                           TLinesCase{"minusOne", -1, -1},
                                           TLinesCase{"zero", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainRules, HelpPageIsTheMakersAppPage) {
  EXPECT_EQ(HelpPageAddress(),
            std::string("http://") + KORVANTA_MAKER_HOST + "/exe/app.php?id=4&action=1");
}

} // namespace
