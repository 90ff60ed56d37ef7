// The version that a package metadata note's JSON text gives, including texts that the linker
// would refuse to write but a file from elsewhere may carry.
#include "PackageNote.h"
#include "RowName.h"

#include <gtest/gtest.h>

using namespace korvanta;

namespace {

// An empty version means that the parser must refuse the note.
struct NoteCase {
  const char* name;
  const char* json;
  std::optional<TFileVersion> version;
};

// Keeps GoogleTest's listing of a parameter to the case's name.
void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.name; }

// One to four decimal numbers from 0 to 65535 are expected to pass, with missing ones taken as
// zero: "1.2.3" gives 1, 2, 3, 0. The text counts as a whole, so "1.0.0-1" is refused rather than
// cut to 1.0.0, and 65536 is refused rather than wrapped.
const NoteCase NoteCases[] = {
    {"FourNumbers", R"({"type":"deb","name":"korvanta","version":"2.5.3.17"})",
     TFileVersion{2, 5, 3, 17}},
    {"OneNumber", R"({"version":"7"})", TFileVersion{7, 0, 0, 0}},
    {"ThreeNumbers", R"({"version":"1.2.3"})", TFileVersion{1, 2, 3, 0}},
    {"Largest", R"({"version":"65535.65535.65535.65535"})",
     TFileVersion{65535, 65535, 65535, 65535}},
    {"LeadingZeros", R"({"version":"01.002"})", TFileVersion{1, 2, 0, 0}},
    {"WhitespaceAroundJson", " { \"version\" : \"1.0\" } ", TFileVersion{1, 0, 0, 0}},
    {"FiveNumbers", R"({"version":"1.2.3.4.5"})", std::nullopt},
    {"Beyond65535", R"({"version":"1.65536"})", std::nullopt},
    {"ManyDigits", R"({"version":"99999999999999999999"})", std::nullopt},
    {"EmptyVersion", R"({"version":""})", std::nullopt},
    {"TrailingDot", R"({"version":"1.2."})", std::nullopt},
    {"LeadingDot", R"({"version":".1"})", std::nullopt},
    {"DoubleDot", R"({"version":"1..2"})", std::nullopt},
    {"Sign", R"({"version":"+1.2"})", std::nullopt},
    {"Blank", R"({"version":"1.2 "})", std::nullopt},
    {"DebianRevision", R"({"version":"1.0.0-1"})", std::nullopt},
    {"NumberNotText", R"({"version":1})", std::nullopt},
    {"NoVersion", R"({"type":"deb"})", std::nullopt},
    {"ArrayNotObject", R"(["1.0"])", std::nullopt},
    {"BrokenJson", R"({"version":"1.0")", std::nullopt},
    {"Empty", "", std::nullopt},
};

class PackageNote : public testing::TestWithParam<NoteCase> {};

TEST_P(PackageNote, GivesTheVersionOfWellFormedNotesOnly) {
  // Comparing optionals covers both outcomes at once: equal versions, or no version on either
  // side.
  EXPECT_EQ(ParsePackageVersion(GetParam().json), GetParam().version) << GetParam().json;
}

// A row is then called, for example,
// SysStuff/PackageNote.GivesTheVersionOfWellFormedNotesOnly/FourNumbers, which can be used as a
// test filter.
INSTANTIATE_TEST_SUITE_P(SysStuff, PackageNote, testing::ValuesIn(NoteCases), RowName());

} // namespace
