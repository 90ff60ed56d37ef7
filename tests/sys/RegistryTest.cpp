// TRegistry against the real per-user store of the platform it is built for.
#include "Registry.h"

#include "Exception.h"
#include "StoreSandbox.h"
#include "RowName.h"

#include <gtest/gtest.h>

using namespace korvanta;
using namespace korvanta::test;

namespace {

// Base of the tests below. GoogleTest builds a new fixture object for each test, so Store exists
// before the body runs and outlives the TRegistry objects declared inside it.
class Registry : public testing::Test {
protected:
  TStoreSandbox Store;
};

// One row of the integer table. Message picks the branch: when it is null the test compares
// Result, otherwise Result is ignored and the error text is compared.
struct TReadCase {
  const char* Name;
  std::optional<TStored> Stored; // the value "V"; nothing: missing
  std::int32_t Result;
  const char* Message; // nullptr: no error
};

// GoogleTest finds this overload by argument-dependent lookup and shows the row's name in failures
// instead of a dump of its bytes.
void PrintTo(const TReadCase& c, std::ostream* out) { *out << c.Name; }

// Bytes are read low byte first and as two's complement: 0xFFFFF830 is 4294965296, and less 2^32
// that is -2000. The two messages separate size from type. "5000" takes ten bytes as UTF-16 with
// its terminator, too many for an integer, so getting the data fails; "5" takes exactly four, so
// it fits and is refused for its type instead.
const TReadCase ReadCases[] = {
    {"Dword", TStored::Dword(15), 15, nullptr},
    {"DwordTwosComplement", TStored::Dword(0xFFFFF830), -2000, nullptr},
    {"DwordHighestBit", TStored::Dword(0x80000000), INT32_MIN, nullptr},
    {"ShortDwordIsZeroExtended", TStored{4, {0x34, 0x12}}, 0x1234, nullptr},
    {"Missing", std::nullopt, 0, "Failed to get data for 'V'"},
    {"StringLongerThanFourBytes", TStored::String("5000"), 0, "Failed to get data for 'V'"},
    {"StringOfFourBytes", TStored::String("5"), 0, "Invalid data type for 'V'"},
    {"EmptyString", TStored::String(""), 0, "Invalid data type for 'V'"},
    {"BinaryOfFourBytes", TStored{3, {1, 0, 0, 0}}, 0, "Invalid data type for 'V'"},
    {"BigEndianDword", TStored{5, {0, 0, 0, 1}}, 0, "Invalid data type for 'V'"},
    {"Qword", TStored{11, {1, 0, 0, 0, 0, 0, 0, 0}}, 0, "Failed to get data for 'V'"},
};

// Registry already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RegistryRead : public Registry, public testing::WithParamInterface<TReadCase> {};

TEST_P(RegistryRead, GivesTheIntegerOrTheErrorNamingTheValue) {
  // Keeps the key in existence for the row without "V"; otherwise OpenKey would fail and the
  // missing value would never be tried.
  Store.Put(ProgramKey, "Other", TStored::Dword(1));
  if (GetParam().Stored)
    Store.Put(ProgramKey, "V", *GetParam().Stored);
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(ProgramKey, false));
  if (!GetParam().Message) {
    EXPECT_EQ(registry.ReadInteger("V"), GetParam().Result);
    return;
  }
  try {
    registry.ReadInteger("V");
    FAIL() << "no error";
  } catch (const ERegistryException& e) {
    EXPECT_EQ(e.Message(), GetParam().Message);
  }
}

// GoogleTest needs the names from the last argument to be unique within the suite and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Registry, RegistryRead, testing::ValuesIn(ReadCases), RowName());

TEST_F(Registry, StartsAtTheCurrentUserWithFullAccess) {
  // Checked on an untouched object, because the other tests open keys without setting a root or
  // access first.
  TRegistry registry;
  EXPECT_EQ(registry.RootKey(), TRootKey::CurrentUser);
  EXPECT_EQ(registry.Access(), KeyAllAccess);
}

TEST_F(Registry, OpeningWithoutCreatingAMissingKeyFailsAndCreatesNothing) {
  // A sibling key makes the parent exist, so only the last part of the path is missing.
  Store.Put("Software\\Huvelstam\\Other", "V", TStored::Dword(1));
  const std::string before = Store.Snapshot();
  TRegistry registry;
  EXPECT_FALSE(registry.OpenKey(ProgramKey, false));
  EXPECT_FALSE(Store.KeyExists(ProgramKey));
  // Comparing the whole snapshot also catches a change outside ProgramKey.
  EXPECT_EQ(Store.Snapshot(), before);
}

TEST_F(Registry, AKeyWithOnlyAKeyBelowItExists) {
  Store.Put(ProgramKey, "V", TStored::Dword(1));
  TRegistry registry;
  EXPECT_TRUE(registry.OpenKey("Software\\Huvelstam", false));
  // Opened on the same object without closing the first key: the path still counts from the root,
  // not from the key already open.
  EXPECT_TRUE(registry.OpenKey("SOFTWARE\\huvelstam\\KORVANTA", false))
      << "key names ignore letter case";
  EXPECT_EQ(registry.ReadInteger("v"), 1) << "value names ignore letter case";
}

TEST_F(Registry, WritingCreatesTheKeyAndTheKeysAboveIt) {
  {
    // The inner block destroys the registry before the store is inspected, so the write must be
    // complete without a CloseKey call.
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(ProgramKey, true));
    registry.WriteInteger("V", -5);
  }
  EXPECT_TRUE(Store.KeyExists("Software\\Huvelstam"));
  // -5 is kept as its 32-bit two's complement, 2^32 - 5 = 0xFFFFFFFB.
  EXPECT_EQ(Store.Get(ProgramKey, "V"), TStored::Dword(0xFFFFFFFB));
}

struct TStringReadCase {
  const char* Name;
  std::optional<TStored> Stored; // the value "V"; nothing: missing
  std::string Result;
  const char* Message; // nullptr: no error
};

void PrintTo(const TStringReadCase& c, std::ostream* out) { *out << c.Name; }

// Results are UTF-8 without the stored terminator: the bytes A9 03 are U+03A9 and come back as CE
// A9, while 2D 4E are U+4E2D and come back as E4 B8 AD.
const TStringReadCase StringReadCases[] = {
    {"Text", TStored::String("holiday 2026"), "holiday 2026", nullptr},
    {"Empty", TStored::String(""), "", nullptr},
    // UTF-16LE of "Ωmega" and a CJK character, as the registry editor stores them.
    {"OutsideAscii", TStored{1, {0xA9, 0x03, 'm', 0, 'e', 0, 'g', 0, 'a', 0, 0x2D, 0x4E, 0, 0}},
     "\xce\xa9mega\xe4\xb8\xad", nullptr},
    {"Missing", std::nullopt, "", "Failed to get data for 'V'"},
    {"Dword", TStored::Dword(15), "", "Invalid data type for 'V'"},
};

class RegistryReadString : public Registry, public testing::WithParamInterface<TStringReadCase> {};

TEST_P(RegistryReadString, GivesTheTextOrTheErrorNamingTheValue) {
  // Both branches write something under ProgramKey, since OpenKey is told not to create it.
  if (GetParam().Stored)
    Store.Put(ProgramKey, "V", *GetParam().Stored);
  else
    Store.Put(ProgramKey, "Other", TStored::Dword(1));
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(ProgramKey, false));
  if (!GetParam().Message) {
    EXPECT_EQ(registry.ReadString("V"), GetParam().Result);
    return;
  }
  try {
    registry.ReadString("V");
    FAIL() << "no error";
  } catch (const ERegistryException& e) {
    EXPECT_EQ(e.Message(), GetParam().Message);
  }
}

INSTANTIATE_TEST_SUITE_P(Registry, RegistryReadString, testing::ValuesIn(StringReadCases),
                         RowName());

// A text is stored as REG_SZ in the value's place; one with a line break or a control character
// is refused and leaves what was stored.
TEST_F(Registry, WritingATextReplacesAValueAndRefusesControlCharacters) {
  Store.Put(ProgramKey, "V", TStored::Dword(5));
  Store.Put(ProgramKey, "W", TStored::String("kept"));
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(ProgramKey, true));
  registry.WriteString("V", "a \"quoted\" \\ text");
  EXPECT_EQ(registry.ReadString("V"), "a \"quoted\" \\ text");
  // 0x7F lies above the printable ASCII characters, so a check only for codes below 0x20 would let
  // the last text through.
  for (const char* text : {"two\nlines", "a\rb", "tab\there", "del\x7f"}) {
    SCOPED_TRACE(testing::PrintToString(text));
    try {
      registry.WriteString("W", text);
      FAIL() << "written";
    } catch (const ERegistryException& e) {
      EXPECT_EQ(e.Message(), "Failed to set data for 'W'");
    }
  }
  registry.CloseKey();
  EXPECT_EQ(Store.Get(ProgramKey, "V"), TStored::String("a \"quoted\" \\ text"));
  EXPECT_EQ(Store.Get(ProgramKey, "W"), TStored::String("kept"));
}

TEST_F(Registry, WritingReplacesAValueOfAnyTypeAndLeavesTheOthers) {
  Store.Put(ProgramKey, "V", TStored::String("5000"));
  Store.Put(ProgramKey, "W", TStored{3, {1, 2, 3}});
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(ProgramKey, true));
  registry.WriteInteger("V", 7);
  registry.CloseKey();
  EXPECT_EQ(Store.Get(ProgramKey, "V"), TStored::Dword(7));
  // The extra parentheses keep the macro from splitting the braced list at its commas; the
  // preprocessor does not treat braces as grouping.
  EXPECT_EQ(Store.Get(ProgramKey, "W"), (TStored{3, {1, 2, 3}}));
}

TEST_F(Registry, AKeyOpenedForReadingCanBeWritten) {
  Store.Put(ProgramKey, "V", TStored::Dword(1));
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(ProgramKey, false));
  // The false passed to OpenKey only forbids creating the key; it does not make the access
  // read-only.
  registry.WriteInteger("W", 2);
  EXPECT_EQ(registry.ReadInteger("W"), 2);
  registry.CloseKey();
  EXPECT_EQ(Store.Get(ProgramKey, "V"), TStored::Dword(1));
  EXPECT_EQ(Store.Get(ProgramKey, "W"), TStored::Dword(2));
}

TEST_F(Registry, WithoutAnOpenKeyReadingAndWritingFail) {
  Store.Put(ProgramKey, "V", TStored::Dword(1));
  TRegistry registry;
  // Opening first and then closing shows that CloseKey really ends access to a key that was usable
  // a moment before.
  ASSERT_TRUE(registry.OpenKey(ProgramKey, false));
  registry.CloseKey();
  EXPECT_THROW(registry.ReadInteger("V"), ERegistryException);
  try {
    registry.WriteInteger("V", 2);
    FAIL() << "written";
  } catch (const ERegistryException& e) {
    EXPECT_EQ(e.Message(), "Failed to set data for 'V'");
  }
  EXPECT_EQ(Store.Get(ProgramKey, "V"), TStored::Dword(1));
}

} // namespace
