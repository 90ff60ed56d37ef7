// Loading and saving the window's settings against the real per-user store: the file in a
// temporary XDG_CONFIG_HOME on Linux, the registry of the Wine prefix on Windows.
#include "Settings.h"

#include "Conversions.h"
#include "Exception.h"
#include "StoreSandbox.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace korvanta;
using namespace korvanta::test;

namespace {

// The window as the store sees it: a size text converted as the real window converts it, a
// 334 x 305 window on a 1280 x 1024 screen, and a log of the calls.
class TFakeWindow final : public TSettingsWindow {
public:
  std::string SizeText = "0";
  std::int32_t Lines = 0;
  TFilesizeType Unit = TFilesizeType::fstBytes;
  std::int32_t TopPos = 0, LeftPos = 0;
  std::string FailingAccessor; // this accessor raises, the first time it is called
  std::vector<std::string> Log;

  void SetGewensteRar(std::int32_t v) override { Call("SetGewensteRar", v), SizeText = IntToStr(v); }
  std::int32_t GetGewensteRar() override { return Call("GetGewensteRar"), StrToInt(SizeText); }
  void SetYEncLines(std::int32_t v) override { Call("SetYEncLines", v), Lines = v; }
  std::int32_t GetYEncLines() override { return Call("GetYEncLines"), Lines; }
  void SetFilesizeTypeIndex(TFilesizeType v) override { Call("SetFilesizeTypeIndex", int(v)), Unit = v; }
  TFilesizeType GetFilesizeTypeIndex() override { return Call("GetFilesizeTypeIndex"), Unit; }
  std::int32_t Top() override { return Call("Top"), TopPos; }
  void SetTop(std::int32_t v) override { Call("SetTop", v), TopPos = v; }
  std::int32_t Left() override { return Call("Left"), LeftPos; }
  void SetLeft(std::int32_t v) override { Call("SetLeft", v), LeftPos = v; }
  std::int32_t Width() override { return 334; }
  std::int32_t Height() override { return 305; }
  std::int32_t ScreenWidth() override { return 1280; }
  std::int32_t ScreenHeight() override { return 1024; }

private:
  void Call(const std::string& name, std::int64_t argument = 0) {
    Log.push_back(name == "Top" || name.starts_with("Get") || name == "Left" ? name
                                                                              : name + ' ' + std::to_string(argument));
    if (name == FailingAccessor) {
      FailingAccessor.clear();
      throw Exception("failing " + name);
    }
  }
};

struct TSettings {
  std::string SizeText;
  std::int32_t Lines;
  TFilesizeType Unit;
  std::int32_t Top, Left;
  bool operator==(const TSettings&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TSettings& s) {
  return out << '"' << s.SizeText << "\", " << s.Lines << " lines, unit " << int(s.Unit) << ", top " << s.Top
             << ", left " << s.Left;
}

TSettings Shown(const TFakeWindow& w) { return {w.SizeText, w.Lines, w.Unit, w.TopPos, w.LeftPos}; }

const TSettings Defaults{"15", 3000, TFilesizeType::fstMB, 360, 473};

using TValues = std::map<std::string, TStored>;

TValues Five(std::uint32_t size, std::uint32_t lines, std::uint32_t unit, std::uint32_t top, std::uint32_t left) {
  return {{"RarFilesize", TStored::Dword(size)},
          {"yEncLines", TStored::Dword(lines)},
          {"RarFilesizeType", TStored::Dword(unit)},
          {"MainWindowPosTop", TStored::Dword(top)},
          {"MainWindowPosLeft", TStored::Dword(left)}};
}

TValues With(TValues values, const std::string& name, std::optional<TStored> value) {
  if (value)
    values[name] = *value;
  else
    values.erase(name);
  return values;
}

void PutAll(TStoreSandbox& store, const TValues& values) {
  for (const auto& [name, value] : values)
    store.Put(ProgramKey, name, value);
}

class SettingsStore : public testing::Test {
protected:
  TStoreSandbox Store;
};

struct TLoadCase {
  const char* Name;
  TValues Stored;
  TSettings Expected;
};

void PrintTo(const TLoadCase& c, std::ostream* out) { *out << c.Name; }

const TValues Valid = Five(20, 5000, 1, 100, 200);
constexpr std::uint32_t Minus2000 = static_cast<std::uint32_t>(-2000);

const TLoadCase LoadCases[] = {
    {"FirstStartWithNoKey", {}, Defaults},
    {"AllFiveStored", Valid, {"20", 5000, TFilesizeType::fstKB, 100, 200}},
    {"LeftMissingGivesAllDefaults", With(Valid, "MainWindowPosLeft", std::nullopt), Defaults},
    {"SizeMissingGivesAllDefaults", With(Valid, "RarFilesize", std::nullopt), Defaults},
    {"LinesAsTheString5000", With(Valid, "yEncLines", TStored::String("5000")), Defaults},
    {"LinesAsAStringThatFitsFourBytes", With(Valid, "yEncLines", TStored::String("5")), Defaults},
    {"TopAsEightBinaryBytes", With(Valid, "MainWindowPosTop", TStored{3, {1, 0, 0, 0, 0, 0, 0, 0}}), Defaults},
    {"LeftAsFourBinaryBytes", With(Valid, "MainWindowPosLeft", TStored{3, {1, 0, 0, 0}}), Defaults},
    {"UnitSevenMeansMB", With(Valid, "RarFilesizeType", TStored::Dword(7)), {"20", 5000, TFilesizeType::fstMB, 100, 200}},
    {"UnitMinusOneMeansMB", With(Valid, "RarFilesizeType", TStored::Dword(0xFFFFFFFF)), {"20", 5000, TFilesizeType::fstMB, 100, 200}},
    {"UnitZeroMeansBytes", With(Valid, "RarFilesizeType", TStored::Dword(0)), {"20", 5000, TFilesizeType::fstBytes, 100, 200}},
    {"SizeMinusFive", With(Valid, "RarFilesize", TStored::Dword(0xFFFFFFFB)), {"-5", 5000, TFilesizeType::fstKB, 100, 200}},
    {"Lines68536PassWholeToTheWindow", With(Valid, "yEncLines", TStored::Dword(68536)), {"20", 68536, TFilesizeType::fstKB, 100, 200}},
    {"PositionsOffEveryScreen", Five(15, 3000, 2, Minus2000, Minus2000), {"15", 3000, TFilesizeType::fstMB, -2000, -2000}},
};

class SettingsLoad : public SettingsStore, public testing::WithParamInterface<TLoadCase> {};

TEST_P(SettingsLoad, AppliesAllStoredValuesOrAllDefaultsAndWritesNothing) {
  PutAll(Store, GetParam().Stored);
  const std::string before = Store.Snapshot();
  TFakeWindow window;
  LoadSettings(window);
  EXPECT_EQ(Shown(window), GetParam().Expected);
  EXPECT_EQ(Store.Snapshot(), before);
  EXPECT_EQ(Store.KeyExists(ProgramKey), !GetParam().Stored.empty());
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsLoad, testing::ValuesIn(LoadCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SettingsStore, AFailureApplyingOneValueStillReadsTheRestThenAppliesAllDefaults) {
  PutAll(Store, Valid);
  TFakeWindow window;
  window.FailingAccessor = "SetFilesizeTypeIndex";
  LoadSettings(window);
  const std::vector<std::string> expected{
      "SetGewensteRar 20", "SetYEncLines 5000", "SetFilesizeTypeIndex 1", "SetTop 100", "SetLeft 200",
      "SetGewensteRar 15", "SetYEncLines 3000", "SetFilesizeTypeIndex 2", "SetTop 360", "SetLeft 473"};
  EXPECT_EQ(window.Log, expected);
}

TEST_F(SettingsStore, FirstCloseCreatesTheKeyWithAllFive) {
  TFakeWindow window;
  window.SizeText = "20";
  window.Lines = 5000;
  window.Unit = TFilesizeType::fstKB;
  window.TopPos = -2000;
  window.LeftPos = 200;
  SaveSettings(window);
  for (const auto& [name, value] : Five(20, 5000, 1, Minus2000, 200))
    EXPECT_EQ(Store.Get(ProgramKey, name), value) << name;
  const std::vector<std::string> order{"GetGewensteRar", "GetYEncLines", "GetFilesizeTypeIndex", "Top", "Left"};
  EXPECT_EQ(window.Log, order);
}

TEST_F(SettingsStore, SaveKeepsOtherValuesAndKeysAndReplacesAStringByADword) {
  Store.Put(ProgramKey, "yEncLines", TStored::String("5000"));
  Store.Put(ProgramKey, "SomethingElse", TStored::String("kept"));
  Store.Put("Software\\Huvelstam\\Other", "Other", TStored::Dword(42));
  TFakeWindow window;
  window.SizeText = "15";
  window.Lines = 3000;
  SaveSettings(window);
  EXPECT_EQ(Store.Get(ProgramKey, "yEncLines"), TStored::Dword(3000));
  EXPECT_EQ(Store.Get(ProgramKey, "SomethingElse"), TStored::String("kept"));
  EXPECT_EQ(Store.Get("Software\\Huvelstam\\Other", "Other"), TStored::Dword(42));
}

TEST_F(SettingsStore, LoadThenSaveWritesWhatTheWindowShows) {
  PutAll(Store, Five(0xFFFFFFFB, 3000, 7, Minus2000, Minus2000));
  TFakeWindow window;
  LoadSettings(window);
  SaveSettings(window);
  for (const auto& [name, value] : Five(0xFFFFFFFB, 3000, 2, Minus2000, Minus2000))
    EXPECT_EQ(Store.Get(ProgramKey, name), value) << name;
}

struct TSaveFailure {
  const char* Name;
  const char* FailingAccessor; // empty: the size text "abc" or an impossible unit raise by themselves
  std::string SizeText;
  TFilesizeType Unit;
  std::string Message;
  int ValuesWritten; // before the failure, in the order of the table
};

void PrintTo(const TSaveFailure& c, std::ostream* out) { *out << c.Name; }

const TSaveFailure SaveFailures[] = {
    {"SizeTextNotANumber", "", "abc", TFilesizeType::fstKB, "'abc' is not a valid integer value", 0},
    {"LinesUnreadable", "GetYEncLines", "20", TFilesizeType::fstKB, "failing GetYEncLines", 1},
    {"UnitOutsideTheThree", "", "20", TFilesizeType{3}, "Geen geldige bestandsgrootte", 2},
    {"TopUnreadable", "Top", "20", TFilesizeType::fstKB, "failing Top", 3},
    {"LeftUnreadable", "Left", "20", TFilesizeType::fstKB, "failing Left", 4},
};

class SettingsSaveFailure : public SettingsStore, public testing::WithParamInterface<TSaveFailure> {};

TEST_P(SettingsSaveFailure, TheFirstErrorEndsTheWritingAndLeavesTheRestAsTheyWere) {
  const TValues old = Five(15, 3000, 2, 10, 10);
  PutAll(Store, old);
  TFakeWindow window;
  window.SizeText = GetParam().SizeText;
  window.Lines = 5000;
  window.Unit = GetParam().Unit;
  window.TopPos = 100;
  window.LeftPos = 200;
  window.FailingAccessor = GetParam().FailingAccessor;
  try {
    SaveSettings(window);
    FAIL() << "saved";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), GetParam().Message);
  }
  const TValues saved = Five(20, 5000, 1, 100, 200);
  const char* order[] = {"RarFilesize", "yEncLines", "RarFilesizeType", "MainWindowPosTop", "MainWindowPosLeft"};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Store.Get(ProgramKey, order[i]), (i < GetParam().ValuesWritten ? saved : old).at(order[i])) << order[i];
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsSaveFailure, testing::ValuesIn(SaveFailures),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SettingsStore, ACloseThatFailedCanBeRepeatedAndThenSavesAllFive) {
  TFakeWindow window;
  window.SizeText = "abc";
  EXPECT_THROW(SaveSettings(window), EConvertError);
  window.SizeText = "25";
  SaveSettings(window);
  TFakeWindow next;
  LoadSettings(next);
  EXPECT_EQ(Shown(next), (TSettings{"25", 0, TFilesizeType::fstBytes, 0, 0}));
}

} // namespace
