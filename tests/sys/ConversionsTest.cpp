/*
 * Checks the conversions between text and 32-bit integers: a table for the form check alone, then
 * tests for the value, the range and the error message. Form and range are separate questions:
 * 99999999999 passes as integer text, yet StrToInt must refuse it.
 */
#include "Conversions.h"
#include "Exception.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <limits>

using namespace korvanta;

namespace {

struct TextCase {
  const char* name;
  const char* text;
  bool integer;
};

// GoogleTest finds this through the argument's namespace and prints the case's name instead of its
// raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// The names become parts of test names, so they must be unique and consist of letters, digits or
// underscores.
const TextCase IntegerTexts[] = {
    {"Zero", "0", true},           {"Plain", "15", true},
    {"Plus", "+5", true},          {"Minus", "-5", true},
    {"LeadingZeros", "007", true}, {"ElevenNines", "99999999999", true},
    {"Empty", "", false},          {"LonePlus", "+", false},
    {"LoneMinus", "-", false},     {"BlankBefore", " 5", false},
    {"BlankAfter", "5 ", false},   {"Point", "1.5", false},
    {"Comma", "1,5", false},       {"Exponent", "1e5", false},
    {"TwoSigns", "+-5", false},    {"SignBehind", "5-", false},
    {"HexPrefix", "0x1F", false},  {"DollarHex", "$1F", false},
    {"Letters", "abc", false},     {"NonAsciiDigit", "\xd9\xa3", false},
};

class IsIntegerTextCase : public testing::TestWithParam<TextCase> {};

TEST_P(IsIntegerTextCase, ChecksTheForm) {
  EXPECT_EQ(IsIntegerText(GetParam().text), GetParam().integer) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Conversions, IsIntegerTextCase, testing::ValuesIn(IntegerTexts),
                         RowName());

TEST(StrToInt, ConvertsWholeNumbersWithinTheRange) {
  EXPECT_EQ(StrToInt("15"), 15);
  EXPECT_EQ(StrToInt("+5"), 5);
  EXPECT_EQ(StrToInt("-5"), -5);
  EXPECT_EQ(StrToInt("007"), 7);
  EXPECT_EQ(StrToInt("2147483647"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(StrToInt("-2147483648"), std::numeric_limits<std::int32_t>::min());
}

TEST(StrToInt, RaisesConvertErrorNamingTheText) {
  // These fail either by form or by range; 2147483648 and -2147483649 lie just one beyond the
  // limits accepted above.
  for (const char* text :
       {"abc", "", "99999999999", "2147483648", "-2147483649", " 5", "0x10", "+"}) {
    try {
      StrToInt(text);
      // Reached only when nothing was thrown; without it a wrongly accepted text would pass
      // unnoticed.
      ADD_FAILURE() << text << " converted";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), std::string("'") + text + "' is not a valid integer value");
    }
  }
}

TEST(IntToStr, WritesPlainDecimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(10000), "10000");
  EXPECT_EQ(IntToStr(-15744000), "-15744000");
  // The magnitude 2147483648 does not fit in 32 signed bits, so a conversion that negates first
  // would overflow here.
  EXPECT_EQ(IntToStr(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

} // namespace
