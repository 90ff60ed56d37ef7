// Inline completion of the editable boxes from their presets, with the window's own lists.
#include "InlineCompletion.h"
#include "MainPresenter.h"

#include <gtest/gtest.h>

#include <array>

using namespace korvanta;

namespace {

// Static storage matters here: the test cases keep only a span over this array, which does not own
// the strings.
const std::array<std::string_view, 3> Units = {"Bytes", "KB", "MB"};

struct TCompletionCase {
  const char* name;
  std::span<const std::string_view> presets;
  std::string typed;
  std::string shown; // the completed part is what lies beyond the typed text
};

class InlineCompletionTest : public ::testing::TestWithParam<TCompletionCase> {};

// Presets are tried in list order and the first match wins, so "1" becomes "10" and not "15".
// Without a match the typed text comes back unchanged.
TEST_P(InlineCompletionTest, CompletesFromTheFirstPresetThatBeginsWithTheText) {
  EXPECT_EQ(InlineCompletion(GetParam().typed, GetParam().presets), GetParam().shown);
}

// The match ignores case but keeps the typed letters and appends only the rest of the preset: "by"
// with "Bytes" gives "bytes". Empty text stays empty although every preset begins with it, and "5"
// stays "5" because that preset stands before "50".
INSTANTIATE_TEST_SUITE_P(
    Presets, InlineCompletionTest,
    ::testing::Values(
        TCompletionCase{"sizeTwoBecomesTwenty", GewensteRarPresets, "2", "20"},
        TCompletionCase{"sizeOneTakesTheFirstOfTenAndFifteen", GewensteRarPresets, "1", "10"},
        TCompletionCase{"sizeFiveIsAPresetItself", GewensteRarPresets, "5", "5"},
        TCompletionCase{"sizeWholePresetStays", GewensteRarPresets, "45", "45"},
        TCompletionCase{"sizeNoPresetBeginsWithIt", GewensteRarPresets, "7", "7"},
        TCompletionCase{"sizeLongerThanEveryPreset", GewensteRarPresets, "500", "500"},
        TCompletionCase{"sizeNothingTyped", GewensteRarPresets, "", ""},
        TCompletionCase{"linesFour", YEncLinesPresets, "4", "4000"},
        TCompletionCase{"linesThreeThousandAndOne", YEncLinesPresets, "3001", "3001"},
        TCompletionCase{"linesNotANumber", YEncLinesPresets, "abc", "abc"},
        TCompletionCase{"lettersWithoutCaseKeepWhatWasTyped", Units, "by", "bytes"},
        TCompletionCase{"lettersSecondPreset", Units, "K", "KB"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
