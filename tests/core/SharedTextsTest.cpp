// The texts both front-ends show: the error box's "." rule, the Info dialog's title, version
// line and links, the link label's caption rules and a caption as a label draws it.
#include "CaptionText.h"
#include "ErrorBoxText.h"
#include "InfoTexts.h"
#include "SysStuff.h"
#include "UrlCaption.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <string>

using namespace korvanta;

namespace {

struct TErrorCase {
  const char* name;
  std::string message;
  std::string shown;
};

// The fixture has the same name as the function it tests and hides it inside this namespace, so
// the call below has to be qualified with korvanta.
class ErrorBoxText : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(ErrorBoxText, AppendsAFullStopAfterCharactersBeyondIt) {
  EXPECT_EQ(korvanta::ErrorBoxText(GetParam().message), GetParam().shown);
}

// The last byte decides: one above '.' in the character table gets a full stop, '.' itself and
// those below it do not. So "a/" (0x2F) becomes "a/." while "a-" (0x2D) and "a " (0x20) stay. The
// last byte of the highByte row is 0xAB, which must be compared as unsigned; as a negative char it
// would count as lower. An empty message stays empty.
INSTANTIATE_TEST_SUITE_P(
    Shared, ErrorBoxText,
    ::testing::Values(TErrorCase{"letter", "Geen geldige bestandsgrootte",
                                 "Geen geldige bestandsgrootte."},
                      TErrorCase{"conversion", "'abc' is not a valid integer value",
                                 "'abc' is not a valid integer value."},
                      TErrorCase{"fullStop", "Klaar.", "Klaar."},
                      TErrorCase{"quote", "for 'x'", "for 'x'"},
                      TErrorCase{"parenthesis", "(x)", "(x)"},
                      TErrorCase{"exclamation", "Fout!", "Fout!"}, TErrorCase{"comma", "a,", "a,"},
                      TErrorCase{"hyphen", "a-", "a-"}, TErrorCase{"blank", "a ", "a "},
                      TErrorCase{"slash", "a/", "a/."}, TErrorCase{"digit", "a1", "a1."},
                      TErrorCase{"question", "a?", "a?."}, TErrorCase{"colon", "a:", "a:."},
                      TErrorCase{"highByte", "\xc3\xab", "\xc3\xab."}, TErrorCase{"empty", "", ""}),
    RowName());

TEST(InfoTexts, TitleAndVersionLineAppendTheRunningProgramsVersionAfterOneBlank) {
  const std::string full = GetFileVersionStr("", 3);
  // Without this the test would also pass for a program that carries no version, because both
  // sides would then end in the bare blank.
  ASSERT_FALSE(full.empty());
  // The title is compared with the version asked for with 1, the version line with the one asked
  // for with 3.
  EXPECT_EQ(InfoTitle("Korvanta", ExeName()), "Korvanta " + GetFileVersionStr("", 1));
  EXPECT_EQ(InfoVersionLine("Versie:", ExeName()), "Versie: " + full);
}

// The blank is added whether or not a version follows, so both texts end in one when the file
// cannot supply it.
TEST(InfoTexts, FileWithoutVersionLeavesTheBlank) {
  EXPECT_EQ(InfoTitle("Korvanta", "no-such-file"), "Korvanta ");
  EXPECT_EQ(InfoVersionLine("Versie:", "no-such-file"), "Versie: ");
}

TEST(InfoTexts, LinksOpenWithTheirSchemeAndShowTheBareAddress) {
  EXPECT_EQ(MakerEmailLink().URL, std::string("mailto:") + KORVANTA_MAKER_EMAIL);
  EXPECT_EQ(MakerEmailLink().Caption, KORVANTA_MAKER_EMAIL);
  EXPECT_EQ(MakerWebLink().URL, std::string("http://") + KORVANTA_MAKER_HOST);
  EXPECT_EQ(MakerWebLink().Caption, KORVANTA_MAKER_HOST);
}

// A step on a label: set the URL or the caption; then the caption and whether it changed.
struct TCaptionStep {
  // True passes the value to SetURL, false to SetCaption; the constants Url and Caption below make
  // the rows readable.
  bool url;
  std::string value;
  std::string caption;
  // Whether the shown caption changed, not whether the property did: a new URL under a caption of
  // its own gives false.
  bool changed;
};

struct TCaptionCase {
  const char* name;
  std::vector<TCaptionStep> steps;
};

class UrlCaption : public ::testing::TestWithParam<TCaptionCase> {};

// One label goes through all steps of a row, so each step starts from the state the previous one
// left, and the order of the steps is part of the case.
TEST_P(UrlCaption, FollowsTheRules) {
  TUrlCaption label;
  for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
    const TCaptionStep& step = GetParam().steps[i];
    const bool changed = step.url ? label.SetURL(step.value) : label.SetCaption(step.value);
    EXPECT_EQ(label.Caption(), step.caption) << "step " << i;
    EXPECT_EQ(changed, step.changed) << "step " << i;
  }
}

constexpr bool Url = true;
constexpr bool Caption = false;

// A caption equal to the current URL moves along with it; any other caption stays. After "x@y" is
// set over "mailto:x@y", the next URL leaves "x@y" in place. A new label has both empty, hence
// equal, so its first URL is shown. Setting an empty caption falls back to the URL, and to empty
// text when there is none.
INSTANTIATE_TEST_SUITE_P(
    Shared, UrlCaption,
    ::testing::Values(
        TCaptionCase{"newLabelShowsItsUrl", {{Url, "http://a", "http://a", true}}},
        TCaptionCase{"captionEqualToUrlFollowsIt",
                     {{Url, "http://a", "http://a", true}, {Url, "http://b", "http://b", true}}},
        TCaptionCase{"ownCaptionStays",
                     {{Url, "mailto:x@y", "mailto:x@y", true},
                      {Caption, "x@y", "x@y", true},
                      {Url, "mailto:z@y", "x@y", false}}},
        TCaptionCase{"sameUrlChangesNothing",
                     {{Url, "http://a", "http://a", true}, {Url, "http://a", "http://a", false}}},
        TCaptionCase{"emptiedCaptionShowsTheUrl",
                     {{Url, "http://a", "http://a", true},
                      {Caption, "eigen", "eigen", true},
                      {Caption, "", "http://a", true}}},
        TCaptionCase{"emptiedCaptionWithoutUrlStaysEmpty",
                     {{Caption, "eigen", "eigen", true}, {Caption, "", "", true}}},
        TCaptionCase{"emptyUrlEmptiesAFollowingCaption",
                     {{Url, "http://a", "http://a", true}, {Url, "", "", true}}},
        TCaptionCase{"emptyUrlKeepsAnOwnCaption",
                     {{Url, "http://a", "http://a", true},
                      {Caption, "eigen", "eigen", true},
                      {Url, "", "eigen", false}}},
        TCaptionCase{"ownCaptionReplacesTheUrl",
                     {{Url, "http://a", "http://a", true}, {Caption, "Site", "Site", true}}},
        TCaptionCase{"urlsDifferingInCaseDiffer",
                     {{Url, "http://a", "http://a", true}, {Url, "HTTP://A", "HTTP://A", true}}},
        TCaptionCase{"mnemonicMarkerIsKeptForTheDrawing", {{Caption, "R&&D", "R&&D", true}}}),
    RowName());

} // namespace

namespace {

struct TDrawnCase {
  const char* name;
  std::string caption;
  std::string drawn;
};

// This fixture hides the function of the same name as well, hence the qualified call in the test.
class CaptionAsDrawn : public ::testing::TestWithParam<TDrawnCase> {};

TEST_P(CaptionAsDrawn, HidesMnemonicMarkersAndHalvesDoubledOnes) {
  EXPECT_EQ(korvanta::CaptionAsDrawn(GetParam().caption), GetParam().drawn);
}

// A doubled marker has to be taken as a pair: "R&&D" gives "R&D", where dropping each marker by
// itself would leave "RD". A single one disappears and the character after it stays, and one at
// the very end disappears with nothing after it. The last row checks that a character outside
// ASCII passes through whole.
INSTANTIATE_TEST_SUITE_P(
    Shared, CaptionAsDrawn,
    ::testing::Values(TDrawnCase{"plain", "www.example.org", "www.example.org"},
                      TDrawnCase{"mnemonic", "&Website", "Website"},
                      TDrawnCase{"doubled", "R&&D", "R&D"},
                      TDrawnCase{"both", "R&&D &site", "R&D site"},
                      TDrawnCase{"finalMarker", "Site&", "Site"},
                      TDrawnCase{"nonAscii", "&Meest efficiënte", "Meest efficiënte"}),
    RowName());

} // namespace
