// The registry editor's export format: what is read, what is refused, what is written.
#include "RegFile.h"
#include "RowName.h"

#include <gtest/gtest.h>

using namespace korvanta;
using namespace std::string_literals;

namespace {

// Feeds byte strings to ParseRegFile and checks either that the whole text is refused or that
// FormatRegFile gives back the expected bytes. Each row of the table takes the same path: parse,
// format, compare, parse again. The tests after it look inside the parsed TRegDocument, or build
// one by hand and format it. They share only constants, so they can run in any order.
const std::string Key = "HKEY_CURRENT_USER\\Software\\Huvelstam\\Korvanta";

// UTF-16LE with its byte-order mark, from ASCII text.
std::string Utf16(std::string_view ascii) {
  // Low byte first: the mark U+FEFF is stored as FF FE, and each character below gets a zero high
  // byte, so K becomes 4B 00.
  std::string bytes = "\xFF\xFE";
  for (char c : ascii) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

// Bytes and Written are std::string because UTF-16 rows hold zero bytes, which would end a C
// string.
struct TReadCase {
  const char* Name;
  std::string Bytes;
  std::string Written; // the text written back; empty: the bytes are refused
};

void PrintTo(const TReadCase& c, std::ostream* out) { *out << c.Name; }

const std::string Plain = "REGEDIT4\n\n[" + Key + "]\n\"RarFilesize\"=dword:0000000f\n";
const std::string Exported =
    "Windows Registry Editor Version 5.00\r\n\r\n[" + Key +
    "]\r\n\"RarFilesize\"=dword:0000000f\r\n\"Path\"=hex(2):25,00,54,00,\\\r\n  00,00\r\n\r\n";

// Accepted rows come first, refused ones after. The writer puts a blank line before each section,
// drops comments and adds a missing final line end, but keeps a value's spelling, such as DWORD:F.
// Names match without regard to case: in the merging row [k] joins [K], A=2 takes the place of
// a=1, and b goes behind it, ahead of [L]. A deletion between two sections of one key keeps them
// apart. Nine digits are refused even though the number, 1, would fit.
const TReadCase ReadCases[] = {
    {"Regedit4", Plain, Plain},
    {"Version5HeaderKept",
     "Windows Registry Editor Version 5.00\n\n[" + Key + "]\n\"RarFilesize\"=dword:0000000f\n",
     "Windows Registry Editor Version 5.00\n\n[" + Key + "]\n\"RarFilesize\"=dword:0000000f\n"},
    {"Utf8ByteOrderMarkKept", "\xEF\xBB\xBF" + Plain, "\xEF\xBB\xBF" + Plain},
    {"ExportOfTheWindowsRegistryEditorKeptWhole", Utf16(Exported), Utf16(Exported)},
    {"CrlfKept", "REGEDIT4\r\n\r\n[" + Key + "]\r\n\"RarFilesize\"=dword:0000000f\r\n",
     "REGEDIT4\r\n\r\n[" + Key + "]\r\n\"RarFilesize\"=dword:0000000f\r\n"},
    {"NoFinalLineEnd", "REGEDIT4\n[" + Key + "]\n\"RarFilesize\"=dword:0000000f", Plain},
    {"ValueLinesKeptAsWritten", "REGEDIT4\n[" + Key + "]\n  \"RarFilesize\" = DWORD:F  \n",
     "REGEDIT4\n\n[" + Key + "]\n  \"RarFilesize\" = DWORD:F  \n"},
    {"Comments",
     "REGEDIT4\n; exported\n[" + Key + "]\n  ; the size\n\"RarFilesize\"=dword:0000000f\n", Plain},
    {"StringWithEscapes", "REGEDIT4\n[K]\n\"Path\"=\"C:\\\\Temp \\\"x\\\"\"\n",
     "REGEDIT4\n\n[K]\n\"Path\"=\"C:\\\\Temp \\\"x\\\"\"\n"},
    {"DefaultValueAndEscapedName", "REGEDIT4\n[K]\n@=\"d\"\n\"a\\\"b\"=dword:1\n",
     "REGEDIT4\n\n[K]\n@=\"d\"\n\"a\\\"b\"=dword:1\n"},
    {"HexWithContinuationLines",
     "REGEDIT4\n[K]\n\"B\"=hex:01,02,\\\n  03,\\\n  FF\n\"Q\"=hex(b):01,00,00,00,00,00,00,00\n",
     "REGEDIT4\n\n[K]\n\"B\"=hex:01,02,\\\n  03,\\\n  FF\n\"Q\"=hex(b):01,00,00,00,00,00,00,00\n"},
    {"EmptyHexAndTypeZero", "REGEDIT4\n[K]\n\"E\"=hex:\n\"N\"=hex(0):00\n",
     "REGEDIT4\n\n[K]\n\"E\"=hex:\n\"N\"=hex(0):00\n"},
    {"RepeatedSectionsAndValuesMerge",
     "REGEDIT4\n[K]\n\"a\"=dword:1\n[L]\n[k]\n\"A\"=dword:2\n\"b\"=dword:3\n",
     "REGEDIT4\n\n[K]\n\"A\"=dword:2\n\"b\"=dword:3\n\n[L]\n"},
    {"DeletedValue", "REGEDIT4\n[K]\n\"V\"=-\n@=-\n", "REGEDIT4\n\n[K]\n\"V\"=-\n@=-\n"},
    {"DeletedKeyBetweenTwoOfItsSections",
     "REGEDIT4\n[K]\n\"a\"=dword:1\n[-K]\n[K]\n\"b\"=dword:2\n",
     "REGEDIT4\n\n[K]\n\"a\"=dword:1\n\n[-K]\n\n[K]\n\"b\"=dword:2\n"},
    {"NonAsciiTextFromUtf16", Utf16("REGEDIT4\n[K]\n\"T\"=\"") + "\xE9\x00\"\x00\n\x00"s,
     Utf16("REGEDIT4\n\n[K]\n\"T\"=\"") + "\xE9\x00\"\x00\n\x00"s},
    {"EmptyFile", "", ""},
    {"NoHeader", "[" + Key + "]\n\"RarFilesize\"=dword:0000000f\n", ""},
    {"OtherHeader", "REGEDIT5\n", ""},
    {"ValueBeforeAnySection", "REGEDIT4\n\"RarFilesize\"=dword:0000000f\n", ""},
    {"UnknownEscape", "REGEDIT4\n[K]\n\"T\"=\"a\\nb\"\n", ""},
    {"UnterminatedString", "REGEDIT4\n[K]\n\"T\"=\"abc\n", ""},
    {"TextAfterTheString", "REGEDIT4\n[K]\n\"T\"=\"abc\" x\n", ""},
    {"NineHexDigits", "REGEDIT4\n[K]\n\"V\"=dword:000000001\n", ""},
    {"EmptyDword", "REGEDIT4\n[K]\n\"V\"=dword:\n", ""},
    {"DecimalDword", "REGEDIT4\n[K]\n\"V\"=dword:12g\n", ""},
    {"ThreeDigitHexByte", "REGEDIT4\n[K]\n\"B\"=hex:123\n", ""},
    {"EmptyHexItem", "REGEDIT4\n[K]\n\"B\"=hex:01,,02\n", ""},
    {"ContinuationAtTheEnd", "REGEDIT4\n[K]\n\"B\"=hex:01,\\\n", ""},
    {"DeletionWithMore", "REGEDIT4\n[K]\n\"V\"=-x\n", ""},
    {"MissingEqualsSign", "REGEDIT4\n[K]\n\"V\" dword:1\n", ""},
    {"UnquotedName", "REGEDIT4\n[K]\nV=dword:1\n", ""},
    {"UnclosedSection", "REGEDIT4\n[K\n", ""},
    {"EmptySection", "REGEDIT4\n[]\n", ""},
    {"EmptyDeletedSection", "REGEDIT4\n[-]\n", ""},
    {"Utf16OddLength", Utf16("REGEDIT4\n") + "x", ""},
    {"Utf16LoneSurrogate", Utf16("REGEDIT4\n[K]\n\"T\"=\"") + "\x00\xD8\"\x00"s, ""},
    {"Utf16WithoutByteOrderMark", Utf16("REGEDIT4\n").substr(2), ""},
};

class RegFileRead : public testing::TestWithParam<TReadCase> {};

TEST_P(RegFileRead, ReadsTheFormatOrRefusesTheWholeText) {
  std::optional<TRegDocument> document = ParseRegFile(GetParam().Bytes);
  // A refused text yields no document at all, not even the part before the bad line.
  if (GetParam().Written.empty()) {
    EXPECT_FALSE(document);
    return;
  }
  ASSERT_TRUE(document);
  const std::string written = FormatRegFile(*document);
  EXPECT_EQ(written, GetParam().Written);
  // Both sides are optionals, so a written text that cannot be read fails here too.
  EXPECT_EQ(ParseRegFile(written), document) << "what is written reads back the same";
}

INSTANTIATE_TEST_SUITE_P(RegFile, RegFileRead, testing::ValuesIn(ReadCases), RowName());

// S has four characters: 4 * 2 + 2 = 10 bytes. H is a dword by type but was read as hex(4) and
// keeps that form. X lists 35,00 and counts just those two bytes, since a hex list gets no
// terminating zero added.
TEST(RegFile, KeepsEachValueInTheFormAndTypeItWasReadIn) {
  std::optional<TRegDocument> document =
      ParseRegFile("REGEDIT4\n[K]\n\"S\"=\"5000\"\n\"D\"=dword:1\n\"H\"=hex(4):01,00,00,00\n\"X\"="
                   "hex(1):35,00\n");
  ASSERT_TRUE(document);
  const TRegSection& section = document->Sections().at(0);
  EXPECT_EQ(section.Find("S")->Type, RegTypeString);
  EXPECT_EQ(section.Find("S")->DataSize(), 10u)
      << "four UTF-16 characters and the terminating zero";
  EXPECT_EQ(section.Find("D")->Type, RegTypeDword);
  EXPECT_EQ(section.Find("H")->Type, RegTypeDword);
  EXPECT_EQ(section.Find("H")->Form, TRegValue::TForm::Hex);
  EXPECT_EQ(section.Find("X")->Type, RegTypeString);
  EXPECT_EQ(section.Find("X")->DataSize(), 2u);
}

// Sizes count UTF-16 units plus one for the terminating zero: C3 A9 is one unit, (1 + 1) * 2 = 4;
// F0 9F 98 80 is two, (2 + 1) * 2 = 6.
TEST(RegFile, CountsStringSizesInUtf16) {
  auto sizeOf = [](std::string text) {
    TRegValue value;
    value.Form = TRegValue::TForm::String;
    value.Text = std::move(text);
    return value.DataSize();
  };
  EXPECT_EQ(sizeOf(""), 2u);
  EXPECT_EQ(sizeOf("5"), 4u);
  EXPECT_EQ(sizeOf("\xC3\xA9"), 4u) << "one character of two UTF-8 bytes";
  EXPECT_EQ(sizeOf("\xF0\x9F\x98\x80"), 6u) << "a surrogate pair";
}

TEST(RegFile, WritesDwordsAsEightLowerCaseDigitsOfTheTwosComplement) {
  TRegDocument document;
  TRegSection& section = document.FindOrAdd(Key);
  section.Set(TRegValue::Dword("RarFilesize", 15));
  // 2^32 - 2000 = 4294965296, which is fffff830 in hex.
  section.Set(TRegValue::Dword("MainWindowPosTop", static_cast<std::uint32_t>(-2000)));
  // Setting a name again replaces the value where it stands, so RarFilesize stays ahead of
  // MainWindowPosTop.
  section.Set(TRegValue::Dword("RarFilesize", 0xABCDEF01));
  EXPECT_EQ(FormatRegFile(document),
            "REGEDIT4\n\n[" + Key +
                "]\n\"RarFilesize\"=dword:abcdef01\n\"MainWindowPosTop\"=dword:fffff830\n");
}

TEST(RegFile, WrapsLongHexListsAsTheRegistryEditorDoes) {
  TRegValue value;
  value.Name = "Blob";
  value.Form = TRegValue::TForm::Hex;
  value.Type = RegTypeBinary;
  for (int i = 0; i < 100; ++i)
    value.Data.push_back(static_cast<std::uint8_t>(i));
  TRegDocument document;
  document.FindOrAdd("K").Set(value);
  const std::string text = FormatRegFile(document);
  std::size_t start = 0, lines = 0;
  // The limit of 80 includes the continuation backslash. Unwrapped, the text would have four lines
  // (header, blank, section, value), so more than five shows that the list was broken up.
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1, ++lines)
    EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
  EXPECT_GT(lines, 5u);
  EXPECT_NE(text.find("\"Blob\"=hex:00,01,02,"), std::string::npos);
  std::optional<TRegDocument> again = ParseRegFile(text);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Find("K")->Find("Blob")->Data, value.Data);
}

// Only the deepest key has a section. Its parents exist because a section name continues them
// after a backslash; Huvel ends inside a name and does not count.
TEST(RegFile, AKeyExistsThroughTheKeysBelowIt) {
  TRegDocument document;
  document.FindOrAdd("HKEY_CURRENT_USER\\Software\\Huvelstam\\Korvanta");
  EXPECT_TRUE(document.HasKey("HKEY_CURRENT_USER\\Software\\Huvelstam"));
  EXPECT_TRUE(document.HasKey("hkey_current_user\\software\\huvelstam\\korvanta"));
  EXPECT_FALSE(document.HasKey("HKEY_CURRENT_USER\\Software\\Huvel"));
  EXPECT_FALSE(document.HasKey("HKEY_CURRENT_USER\\Software\\Huvelstam\\Korvanta\\Sub"));
}

// [-a] covers A\B and the first A\C whatever the case, but the sections stay listed: two before
// it, the deletion itself and the new A\C make four. Find gives the later A\C. There x is set to 3
// and then deleted, and remains as an entry of the form Deleted.
TEST(RegFile, ADeletedKeyTakesTheKeysBelowItAndADeletedValueIsGone) {
  std::optional<TRegDocument> document =
      ParseRegFile("REGEDIT4\n[A\\B]\n\"v\"=dword:1\n[A\\C]\n\"w\"=dword:2\n[-a]\n[A\\C]\n\"x\"="
                   "dword:3\n\"x\"=-\n");
  ASSERT_TRUE(document);
  EXPECT_FALSE(document->Find("A\\B"));
  EXPECT_FALSE(document->HasKey("A\\B"));
  EXPECT_TRUE(document->HasKey("A")) << "through A\\C after the deletion";
  const TRegSection* section = document->Find("A\\C");
  ASSERT_TRUE(section);
  EXPECT_FALSE(section->Find("w")) << "a value of the section before the deletion";
  ASSERT_TRUE(section->Find("x"));
  EXPECT_EQ(section->Find("x")->Form, TRegValue::TForm::Deleted);
  EXPECT_EQ(document->Sections().size(), 4u) << "every section kept in its place";
}

} // namespace
