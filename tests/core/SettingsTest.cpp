// Loading and saving the window's settings against the real per-user store: the file in a
// temporary XDG_CONFIG_HOME on Linux, the registry of the Wine prefix on Windows. How each kind
// of value reads lies with the store (tests/sys/RegistryTest.cpp), how the window shows the
// settings with the windows' tests; here: all five or nothing, the unit code and the size text,
// the order of the writes and the first failure.
#include "Settings.h"

#include "Exception.h"
#include "StoreSandbox.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>
#include <string>

namespace korvanta {
// Found by GoogleTest next to the type.
void PrintTo(const TPostSettings& s, std::ostream* out) {
  *out << '"' << s.PostSize << "\" unit " << s.PostSizeType << ", \"" << s.PostName << "\", "
       << s.Redundancy << "%, tool " << s.RecoveryTool;
}
void PrintTo(const TSettings& s, std::ostream* out) {
  *out << '"' << s.GewensteRar << "\", " << s.YEncLines << " lines, unit " << int(s.FilesizeType)
       << ", top " << s.Top << ", left " << s.Left;
}
} // namespace korvanta

using namespace korvanta;
using namespace korvanta::test;

namespace {

using TValues = std::map<std::string, TStored>;

// The names in the order in which SaveSettings writes them. Five() pairs its arguments with them
// by index, and the failure test counts along them to tell written values from untouched ones, so
// a changed order here changes what that test claims.
const char* const Order[] = {"RarFilesize", "yEncLines", "RarFilesizeType", "MainWindowPosTop",
                             "MainWindowPosLeft"};

// The store holds unsigned 32-bit values, so a negative number is passed as its two's complement
// bits: -5 is 0xFFFFFFFB.
TValues Five(std::uint32_t size, std::uint32_t lines, std::uint32_t unit, std::uint32_t top,
             std::uint32_t left) {
  return {{Order[0], TStored::Dword(size)},
          {Order[1], TStored::Dword(lines)},
          {Order[2], TStored::Dword(unit)},
          {Order[3], TStored::Dword(top)},
          {Order[4], TStored::Dword(left)}};
}

// Takes the map by value, so a row can be derived from Valid without altering it for the rows that
// follow. No value means the name is removed, which is different from storing an empty one.
TValues With(TValues values, const std::string& name, std::optional<TStored> value) {
  if (value)
    values[name] = *value;
  else
    values.erase(name);
  return values;
}

// An empty map makes no call to the store at all, so the key stays absent. The first-start rows
// rely on that.
void PutAll(TStoreSandbox& store, const TValues& values) {
  for (const auto& [name, value] : values)
    store.Put(ProgramKey, name, value);
}

// GoogleTest builds a new fixture object for each test, and with it a new sandbox, so nothing
// stored by one test or row reaches the next. The parameterised suites derive from it for the same
// reason.
class SettingsStore : public testing::Test {
protected:
  TStoreSandbox Store;
};

// Shared by the tables for LoadSettings and LoadInputSettings; Expected is the result of whichever
// of the two the suite calls.
struct TLoadCase {
  const char* Name;
  TValues Stored;
  std::optional<TSettings> Expected; // nothing: the window takes the defaults
};

void PrintTo(const TLoadCase& c, std::ostream* out) { *out << c.Name; }

// Must stay above the tables that use it: objects at namespace scope are initialised from top to
// bottom within a file, and a table built first would copy a map that does not exist yet.
const TValues Valid = Five(20, 5000, 1, 100, 200);

// Unit 0 is bytes, 1 is KB, and the other codes tried, 7 and 0xFFFFFFFF, come back as MB. The size
// is read as signed before it becomes text, so 0xFFFFFFFB gives "-5". 68536 is 65536 + 3000: cut
// to 16 bits it would turn into a plausible 3000, which is why the row expects the whole number.
const TLoadCase LoadCases[] = {
    {"FirstStartWithNoKey", {}, std::nullopt},
    {"AllFiveStored", Valid, TSettings{"20", 5000, TFilesizeType::fstKB, 100, 200}},
    {"LeftMissingGivesNothing", With(Valid, "MainWindowPosLeft", std::nullopt), std::nullopt},
    {"SizeMissingGivesNothing", With(Valid, "RarFilesize", std::nullopt), std::nullopt},
    {"LinesAsTheString5000", With(Valid, "yEncLines", TStored::String("5000")), std::nullopt},
    {"UnitSevenMeansMB", With(Valid, "RarFilesizeType", TStored::Dword(7)),
     TSettings{"20", 5000, TFilesizeType::fstMB, 100, 200}},
    {"UnitMinusOneMeansMB", With(Valid, "RarFilesizeType", TStored::Dword(0xFFFFFFFF)),
     TSettings{"20", 5000, TFilesizeType::fstMB, 100, 200}},
    {"UnitZeroMeansBytes", With(Valid, "RarFilesizeType", TStored::Dword(0)),
     TSettings{"20", 5000, TFilesizeType::fstBytes, 100, 200}},
    {"SizeMinusFiveAsItsText", With(Valid, "RarFilesize", TStored::Dword(0xFFFFFFFB)),
     TSettings{"-5", 5000, TFilesizeType::fstKB, 100, 200}},
    {"Lines68536PassWholeToTheWindow", With(Valid, "yEncLines", TStored::Dword(68536)),
     TSettings{"20", 68536, TFilesizeType::fstKB, 100, 200}},
};

class SettingsLoad : public SettingsStore, public testing::WithParamInterface<TLoadCase> {};

TEST_P(SettingsLoad, GivesAllStoredValuesOrNothingAndWritesNothing) {
  PutAll(Store, GetParam().Stored);
  // Taken after the preparation and before the load, so that a difference can only come from
  // LoadSettings.
  const std::string before = Store.Snapshot();
  EXPECT_EQ(LoadSettings(), GetParam().Expected);
  EXPECT_EQ(Store.Snapshot(), before);
  // The key may exist only where PutAll created it; a load that opened it in a creating way would
  // show up in the row without values.
  EXPECT_EQ(Store.KeyExists(ProgramKey), !GetParam().Stored.empty());
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsLoad, testing::ValuesIn(LoadCases), RowName());

// A window without a place on a screen (the page) stores its three inputs alone: they come
// back whatever is or is not stored as a position.
const TValues Inputs =
    With(With(Valid, "MainWindowPosTop", std::nullopt), "MainWindowPosLeft", std::nullopt);

// TSettings still has its position fields, and they come back as 0 even where 100 and 200 are
// stored. A string in place of the top position does no harm here, while a wrong type in one of
// the three inputs still gives nothing.
const TLoadCase InputLoadCases[] = {
    {"FirstStartWithNoKey", {}, std::nullopt},
    {"TheThreeInputsWithoutAPosition", Inputs, TSettings{"20", 5000, TFilesizeType::fstKB, 0, 0}},
    {"AStoredPositionIsNotTaken", Valid, TSettings{"20", 5000, TFilesizeType::fstKB, 0, 0}},
    {"APositionOfAnotherTypeIsNoHindrance", With(Valid, "MainWindowPosTop", TStored::String("x")),
     TSettings{"20", 5000, TFilesizeType::fstKB, 0, 0}},
    {"LinesMissingGivesNothing", With(Inputs, "yEncLines", std::nullopt), std::nullopt},
    {"UnitAsAStringGivesNothing", With(Valid, "RarFilesizeType", TStored::String("1")),
     std::nullopt},
};

class InputSettingsLoad : public SettingsStore, public testing::WithParamInterface<TLoadCase> {};

TEST_P(InputSettingsLoad, GivesTheThreeStoredInputsOrNothingAndWritesNothing) {
  PutAll(Store, GetParam().Stored);
  const std::string before = Store.Snapshot();
  EXPECT_EQ(LoadInputSettings(), GetParam().Expected);
  EXPECT_EQ(Store.Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Settings, InputSettingsLoad, testing::ValuesIn(InputLoadCases), RowName());

// Top stands before Left, as in TSettings, although the sizes are given width first.
struct TCentringCase {
  const char* Name;
  std::int32_t ScreenWidth, ScreenHeight, Width, Height, Top, Left;
};

void PrintTo(const TCentringCase& c, std::ostream* out) { *out << c.Name; }

// Screen and window are halved separately with integer division and then subtracted: 1024 / 2 -
// 305 / 2 = 512 - 152 = 360. A window larger than the screen gets a negative position, 240 - 499 =
// -259, and is not held at 0.
const TCentringCase CentringCases[] = {
    {"EachHalfTruncatedOnItsOwn", 1280, 1024, 334, 305, 512 - 152,
     640 - 167}, // (1024 - 305) / 2 would be 359
    {"EvenSizes", 1920, 1080, 328, 280, 540 - 140, 960 - 164},
    {"WindowLargerThanTheScreen", 640, 480, 1001, 999, 240 - 499, 320 - 500},
};

class SettingsDefaults : public testing::TestWithParam<TCentringCase> {};

TEST_P(SettingsDefaults, AreFifteenMBAnd3000LinesCentredOnTheScreen) {
  const TCentringCase& c = GetParam();
  EXPECT_EQ(DefaultSettings(c.ScreenWidth, c.ScreenHeight, c.Width, c.Height),
            (TSettings{"15", 3000, TFilesizeType::fstMB, c.Top, c.Left}));
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsDefaults, testing::ValuesIn(CentringCases), RowName());

// The conversion to unsigned is modulo 2^32, giving 4294965296, the form in which the store holds
// a position left of or above the origin.
constexpr std::uint32_t Minus2000 = static_cast<std::uint32_t>(-2000);

TEST_F(SettingsStore, FirstCloseCreatesTheKeyWithAllFive) {
  SaveSettings({"20", 5000, TFilesizeType::fstKB, -2000, 200});
  for (const auto& [name, value] : Five(20, 5000, 1, Minus2000, 200))
    EXPECT_EQ(Store.Get(ProgramKey, name), value) << name;
}

// A string under yEncLines makes the load give nothing, so the save has to replace the type along
// with the value. The other two entries, one in the same key and one in another, show that the key
// is not cleared first.
TEST_F(SettingsStore, SaveKeepsOtherValuesAndKeysAndReplacesAStringByADword) {
  Store.Put(ProgramKey, "yEncLines", TStored::String("5000"));
  Store.Put(ProgramKey, "SomethingElse", TStored::String("kept"));
  Store.Put("Software\\Huvelstam\\Other", "Other", TStored::Dword(42));
  SaveSettings({"15", 3000, TFilesizeType::fstMB, 0, 0});
  EXPECT_EQ(Store.Get(ProgramKey, "yEncLines"), TStored::Dword(3000));
  EXPECT_EQ(Store.Get(ProgramKey, "SomethingElse"), TStored::String("kept"));
  EXPECT_EQ(Store.Get("Software\\Huvelstam\\Other", "Other"), TStored::Dword(42));
}

// Size, lines and position return with the same bits, the size by way of the text "-5". Only the
// unit changes: 7 is loaded as MB and written back as 2.
TEST_F(SettingsStore, LoadThenSaveWritesWhatWasLoadedWithTheUnitAsOneOfTheThree) {
  PutAll(Store, Five(0xFFFFFFFB, 68536, 7, Minus2000, Minus2000));
  const std::optional<TSettings> loaded = LoadSettings();
  // An assertion that ends the test, because the next line dereferences the optional.
  ASSERT_TRUE(loaded);
  SaveSettings(*loaded);
  for (const auto& [name, value] : Five(0xFFFFFFFB, 68536, 2, Minus2000, Minus2000))
    EXPECT_EQ(Store.Get(ProgramKey, name), value) << name;
}

// The inputs' save writes the three and leaves the position as it was: absent, or what a
// window with a place stored there.
TEST_F(SettingsStore, InputsSaveWritesTheThreeInputsAndNoPosition) {
  // The case without a position must come first: all rounds share one sandbox and nothing removes
  // a value, so after a round that stores a position there is no way back to an absent one.
  const std::optional<TStored> positions[] = {std::nullopt, TStored::Dword(Minus2000),
                                              TStored::String("x")};
  for (const std::optional<TStored>& position : positions) {
    SCOPED_TRACE(position ? testing::PrintToString(*position) : "no position");
    for (const char* name : {"MainWindowPosTop", "MainWindowPosLeft"}) {
      if (position)
        Store.Put(ProgramKey, name, *position);
    }
    // The 100 and 200 are there to be ignored; if they reached the store, the two position checks
    // below would find them in place of the prepared value.
    SaveInputSettings({"25", 4000, TFilesizeType::fstBytes, 100, 200});
    EXPECT_EQ(Store.Get(ProgramKey, "RarFilesize"), TStored::Dword(25));
    EXPECT_EQ(Store.Get(ProgramKey, "yEncLines"), TStored::Dword(4000));
    EXPECT_EQ(Store.Get(ProgramKey, "RarFilesizeType"), TStored::Dword(0));
    EXPECT_EQ(Store.Get(ProgramKey, "MainWindowPosTop"), position);
    EXPECT_EQ(Store.Get(ProgramKey, "MainWindowPosLeft"), position);
    EXPECT_EQ(LoadInputSettings(), (TSettings{"25", 4000, TFilesizeType::fstBytes, 0, 0}));
  }
}

// A value that cannot be written ends the writing in the same way; the store's tests make one
// fail (tests/sys/RegistryFileTest.cpp).
struct TSaveFailure {
  // ValuesWritten is an index into Order: entries below it must hold the new values, the others
  // the old ones.
  const char* Name;
  std::string SizeText;
  TFilesizeType Unit;
  std::string Message;
  int ValuesWritten; // before the failure, in the order of the table
};

void PrintTo(const TSaveFailure& c, std::ostream* out) { *out << c.Name; }

// The size text is converted before anything is written, so "abc" leaves all five as they were.
// The unit is turned into its code only when its turn comes, so with an invalid one the size and
// the lines are already stored: 2 values.
const TSaveFailure SaveFailures[] = {
    {"SizeTextNotANumber", "abc", TFilesizeType::fstKB, "'abc' is not a valid integer value", 0},
    {"UnitOutsideTheThree", "20", TFilesizeType{3}, "Geen geldige bestandsgrootte", 2},
};

class SettingsSaveFailure : public SettingsStore,
                            public testing::WithParamInterface<TSaveFailure> {};

TEST_P(SettingsSaveFailure, TheFirstErrorEndsTheWritingAndLeavesTheRestAsTheyWere) {
  const TValues old = Five(15, 3000, 2, 10, 10);
  PutAll(Store, old);
  // A try block instead of EXPECT_THROW, since the message is compared too. FAIL returns from the
  // test if the save goes through.
  try {
    SaveSettings({GetParam().SizeText, 5000, GetParam().Unit, 100, 200});
    FAIL() << "saved";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), GetParam().Message);
  }
  // Differs from the old set in each of the five values, so every position in the order shows
  // whether it was written. For the invalid unit, indexes 0 and 1 must be new and 2 to 4 old.
  const TValues saved = Five(20, 5000, 1, 100, 200);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Store.Get(ProgramKey, Order[i]),
              (i < GetParam().ValuesWritten ? saved : old).at(Order[i]))
        << Order[i];
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsSaveFailure, testing::ValuesIn(SaveFailures), RowName());

// The post dialog's values beside the five: each loads on its own, and none of them changes
// whether the five load.
struct TPostLoadCase {
  const char* Name;
  TValues Stored;
  TPostSettings Expected;
};

void PrintTo(const TPostLoadCase& c, std::ostream* out) { *out << c.Name; }

const TValues Post = {{"PostSize", TStored::String("4,7")},
                      {"PostSizeType", TStored::Dword(4)},
                      {"PostName", TStored::String("holiday 2026")},
                      {"Redundancy", TStored::Dword(0)},
                      {"RecoveryTool", TStored::Dword(2)}};

TValues FiveAndPost() {
  TValues values = Valid;
  values.insert(Post.begin(), Post.end());
  return values;
}

const TPostLoadCase PostLoadCases[] = {
    {"NoKeyGivesTheDefaults", {}, TPostSettings{"4", 3, "post", 10}},
    {"AnOlderFileWithTheFiveOnly", Valid, TPostSettings{"4", 3, "post", 10}},
    {"AllFive", FiveAndPost(), TPostSettings{"4,7", 4, "holiday 2026", 0, 2}},
    {"WithoutTheFive", Post, TPostSettings{"4,7", 4, "holiday 2026", 0, 2}},
    {"SizeAsADwordGivesItsDefaultOnly", With(FiveAndPost(), "PostSize", TStored::Dword(7)),
     TPostSettings{"4", 4, "holiday 2026", 0, 2}},
    {"UnitBeyondTBGivesItsDefaultOnly", With(FiveAndPost(), "PostSizeType", TStored::Dword(5)),
     TPostSettings{"4,7", 3, "holiday 2026", 0, 2}},
    {"UnitAsAStringGivesItsDefaultOnly", With(FiveAndPost(), "PostSizeType", TStored::String("4")),
     TPostSettings{"4,7", 3, "holiday 2026", 0, 2}},
    {"EmptyNameGivesItsDefaultOnly", With(FiveAndPost(), "PostName", TStored::String("")),
     TPostSettings{"4,7", 4, "post", 0, 2}},
    {"Redundancy101GivesItsDefaultOnly", With(FiveAndPost(), "Redundancy", TStored::Dword(101)),
     TPostSettings{"4,7", 4, "holiday 2026", 10, 2}},
    {"RedundancyMinusOneGivesItsDefaultOnly",
     With(FiveAndPost(), "Redundancy", TStored::Dword(0xFFFFFFFF)),
     TPostSettings{"4,7", 4, "holiday 2026", 10, 2}},
    {"Redundancy100", With(FiveAndPost(), "Redundancy", TStored::Dword(100)),
     TPostSettings{"4,7", 4, "holiday 2026", 100, 2}},
    {"RecoveryToolBeyondPar2jGivesItsDefaultOnly",
     With(FiveAndPost(), "RecoveryTool", TStored::Dword(3)),
     TPostSettings{"4,7", 4, "holiday 2026", 0, 0}},
    {"RecoveryToolAsAStringGivesItsDefaultOnly",
     With(FiveAndPost(), "RecoveryTool", TStored::String("1")),
     TPostSettings{"4,7", 4, "holiday 2026", 0, 0}},
};

class PostSettingsLoad : public SettingsStore, public testing::WithParamInterface<TPostLoadCase> {};

TEST_P(PostSettingsLoad, GivesEachStoredValueOrItsDefaultAndLeavesTheFiveAlone) {
  PutAll(Store, GetParam().Stored);
  const std::string before = Store.Snapshot();
  EXPECT_EQ(LoadPostSettings(), GetParam().Expected);
  EXPECT_EQ(LoadSettings().has_value(), GetParam().Stored.contains("MainWindowPosLeft"));
  EXPECT_EQ(Store.Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Settings, PostSettingsLoad, testing::ValuesIn(PostLoadCases), RowName());

TEST_F(SettingsStore, PostSaveWritesTheFourBesideTheFiveAndReadsThemBack) {
  PutAll(Store, Valid);
  SavePostSettings({"20", 0, "holiday 2026", 25, 1});
  EXPECT_EQ(Store.Get(ProgramKey, "PostSize"), TStored::String("20"));
  EXPECT_EQ(Store.Get(ProgramKey, "PostSizeType"), TStored::Dword(0));
  EXPECT_EQ(Store.Get(ProgramKey, "PostName"), TStored::String("holiday 2026"));
  EXPECT_EQ(Store.Get(ProgramKey, "Redundancy"), TStored::Dword(25));
  EXPECT_EQ(Store.Get(ProgramKey, "RecoveryTool"), TStored::Dword(1));
  EXPECT_EQ(LoadSettings(), (TSettings{"20", 5000, TFilesizeType::fstKB, 100, 200}));
  // A name outside ASCII comes back as it was typed.
  SavePostSettings({"not a number", 4, "\xce\xa9mega \xe4\xb8\xad", 100});
  EXPECT_EQ(LoadPostSettings(),
            (TPostSettings{"not a number", 4, "\xce\xa9mega \xe4\xb8\xad", 100}));
}

// The control characters, which the store refuses in a text: U+0000 to U+001F and DEL.
std::vector<char> ControlCharacters() {
  std::vector<char> characters;
  for (int c = 0; c < 0x20; ++c)
    characters.push_back(static_cast<char>(c));
  characters.push_back('\x7F');
  return characters;
}

// A text that the store cannot hold is left out of the save without a word: the values after it
// are written all the same, and the store keeps the text it held.
TEST_F(SettingsStore, PostSaveLeavesOutATextWithAControlCharacterAndWritesTheRest) {
  for (const char c : ControlCharacters()) {
    SCOPED_TRACE(testing::Message() << "character " << int(c));
    PutAll(Store, Post);
    const std::string text = std::string("two") + c + "parts";
    EXPECT_NO_THROW(SavePostSettings({text, 1, text, 50}));
    EXPECT_EQ(LoadPostSettings(), (TPostSettings{"4,7", 1, "holiday 2026", 50, 0}));
  }
}

// A stored text with a control character in it reads as missing, so that a close writes the
// default where the store would refuse the text itself, and the values after it are written.
// The registry's reader takes a text up to its first zero, as Windows reads a REG_SZ; the
// store's file keeps the zero, which makes that text missing too. A line break cannot stand in
// a line of the store's file: that file is damaged, every value missing.
TEST_F(SettingsStore, AStoredTextWithAControlCharacterReadsAsMissingAndTheCloseGoesThrough) {
  for (const char* name : {"PostSize", "PostName"}) {
    for (const char c : ControlCharacters()) {
      SCOPED_TRACE(testing::Message() << name << " with character " << int(c));
      const std::string text = std::string("my") + c + "post";
      PutAll(Store, With(FiveAndPost(), name, TStored::String(text)));
      TPostSettings loaded = LoadPostSettings();
      const bool isSize = std::string_view(name) == "PostSize";
      const std::string& read = isSize ? loaded.PostSize : loaded.PostName;
#ifdef _WIN32
      const std::string expected = c == 0 ? "my" : isSize ? "4" : "post";
#else
      const std::string expected = isSize ? "4" : "post";
#endif
      EXPECT_EQ(read, expected);
      if (c != '\n') {
        EXPECT_EQ(isSize ? loaded.PostName : loaded.PostSize, isSize ? "holiday 2026" : "4,7");
      }
      loaded.Redundancy = 25;
      EXPECT_NO_THROW(SavePostSettings(loaded));
      EXPECT_EQ(Store.Get(ProgramKey, name), TStored::String(expected));
      EXPECT_EQ(Store.Get(ProgramKey, "Redundancy"), TStored::Dword(25));
    }
  }
}

// The size is the first value written, so after the failed conversion the store still has none.
// Correcting the text alone must be enough for the same settings to be saved in full.
TEST_F(SettingsStore, ACloseThatFailedCanBeRepeatedAndThenSavesAllFive) {
  TSettings settings{"abc", 4000, TFilesizeType::fstBytes, 7, 8};
  EXPECT_THROW(SaveSettings(settings), EConvertError);
  EXPECT_EQ(Store.Get(ProgramKey, "RarFilesize"), std::nullopt);
  settings.GewensteRar = "25";
  SaveSettings(settings);
  EXPECT_EQ(LoadSettings(), (TSettings{"25", 4000, TFilesizeType::fstBytes, 7, 8}));
}

} // namespace
