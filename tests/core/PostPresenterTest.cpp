// The post dialog's behaviour, once for the three front-ends: the presenter against a recording
// view that holds the controls' state and logs what the presenter asks of it. The figures are
// korvanta-calc's for the same inputs (--post SIZE --redundancy R --name NAME --commands ...);
// the end-to-end scenarios compare the windows with korvanta-calc itself.
#include "PostPresenter.h"

#include "RecordingPostView.h"

#include "CalcErrors.h"
#include "Figures.h"
#include "RowName.h"
#include "Texts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace korvanta;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The main window's RAR file and PAR2 block, as korvanta-calc calculates them.
const TVolumeSizes Mb15At3000{15728640, 3000, 15744000, 384000, 41};
const TVolumeSizes Mb100At3000{104857600, 3000, 104832000, 384000, 273};
const TVolumeSizes Kb50At3000{51200, 3000, 0, 384000, 0}; // holds no block
const TVolumeSizes Kb10At1{10240, 1, 10240, 128, 80};
// 2147483647 Bytes at 10000 lines: 1678 blocks of 1280000 bytes, which wrap in 32 bits.
const TVolumeSizes Wrapped{2147483647, 10000, -2147127296, 1280000, 1678};

class PostPresenterTest : public ::testing::Test {
protected:
  void SetUp() override { SetTextLanguage(Language("en")); }
  void TearDown() override { SetTextLanguage(Dutch); }

  TPostPresenter& Open(const TVolumeSizes& volume, TShell shell = TShell::Posix,
                       TFilesizeType unit = TFilesizeType::fstMB) {
    View.Red.clear(); // a dialog opened again starts with its boxes unpainted
    View.Reasons.clear();
    Presenter.emplace(View, volume, unit, Settings, shell, [this] { return Now; });
    Presenter->FormCreate();
    return *Presenter;
  }

  // The inputs as a user types them, each change forwarded as the control reports it.
  void Type(TPostBox box, const std::string& text) {
    View.Boxes[box] = text;
    switch (box) {
    case TPostBox::PostSize: Presenter->CbPostSizeChange(); break;
    case TPostBox::PostName: Presenter->EPostNameChange(); break;
    case TPostBox::Redundancy: Presenter->ERedundancyChange(); break;
    case TPostBox::PostSizeType: break;
    }
  }
  void PickUnit(int index) {
    View.Unit = index;
    Presenter->CbPostSizeTypeChange();
  }

  TRecordingPostView View;
  TPostSettings Settings;
  std::optional<TPostPresenter> Presenter;
  std::chrono::steady_clock::time_point Now{};
};

TEST_F(PostPresenterTest, OpensWithTheUnitsTheRangeTheStoredValuesAndTheirPlan) {
  Settings = {"4", 3, "post", 10};
  Open(Mb15At3000);
  EXPECT_THAT(View.UnitList, ElementsAre("Bytes", "KB", "MB", "GB", "TB"));
  EXPECT_EQ(View.Min, 0);
  EXPECT_EQ(View.Max, 100);
  EXPECT_EQ(View.Boxes[TPostBox::PostSize], "4");
  EXPECT_EQ(View.Unit, 3);
  EXPECT_EQ(View.Boxes[TPostBox::PostName], "post");
  EXPECT_EQ(View.Boxes[TPostBox::Redundancy], "10");
  EXPECT_EQ(View.Results[TPostResult::Volume],
            "RAR files of 15,744,000 bytes (15.0\302\240MB), PAR2 blocks of 384,000 bytes");
  EXPECT_EQ(View.Results[TPostResult::RarFiles],
            "273 files, the last one 12,599,296 bytes (12.0\302\240MB)");
  EXPECT_EQ(View.Results[TPostResult::Par2Blocks], "11,185");
  EXPECT_EQ(View.Results[TPostResult::Recovery],
            "11 files, 1,119 blocks, 447,861,396 bytes (427.1\302\240MB)");
  EXPECT_EQ(View.Results[TPostResult::Upload],
            "12,357 articles, 4,907,442,110 bytes (4.6\302\240GB) on the wire; payload "
            "4,742,828,692 bytes (4.4\302\240GB)");
  EXPECT_EQ(View.Hint, "");
  EXPECT_EQ(View.Commands[TPostCommand::Rar], "rar a -v15744000b -- post.rar");
  EXPECT_EQ(View.Commands[TPostCommand::Par2],
            "par2 create -s384000 -r10 -- post.par2 post.part*.rar");
  EXPECT_THAT(View.RedBoxes(), IsEmpty());
  EXPECT_THAT(View.Calls, IsEmpty());
}

// What the user types, as korvanta-calc takes it; "---" and the red box for what it refuses.
struct TPlanCase {
  const char* name;
  TVolumeSizes volume;
  TShell shell;
  std::string size;
  int unit;
  std::string postName;
  std::string redundancy;
  std::vector<std::string> red;
  std::string rarFiles, blocks, recovery, upload, rarCommand, par2Command;
  // The words beneath the blocks: none, why no par2 command can be made (red), or how the
  // command fits par2's limit (not red).
  enum THint { None, Red, Note } hint;
};

void PrintTo(const TPlanCase& c, std::ostream* out) { *out << c.name; }

const TPlanCase PlanCases[] = {
    {"DecimalComma",
     Mb15At3000,
     TShell::Posix,
     "4,7",
     3,
     "my post",
     "5",
     {},
     "321 files, the last one 8,506,573 bytes (8.1\302\240MB)",
     "13,143",
     "10 files, 657 blocks, 270,623,188 bytes (258.1\302\240MB)",
     "13,853 articles, 5,501,792,422 bytes (5.1\302\240GB) on the wire; payload 5,317,209,761 "
     "bytes (5.0\302\240GB)",
     "rar a -v15744000b -- 'my post.rar'",
     "par2 create -s384000 -r5 -- 'my post'.par2 'my post'.part*.rar",
     TPlanCase::None},
    {"DecimalPointAndBlanksAround",
     Mb15At3000,
     TShell::Posix,
     " 4.7 ",
     3,
     "my post",
     "5",
     {},
     "321 files, the last one 8,506,573 bytes (8.1\302\240MB)",
     "13,143",
     "10 files, 657 blocks, 270,623,188 bytes (258.1\302\240MB)",
     "13,853 articles, 5,501,792,422 bytes (5.1\302\240GB) on the wire; payload 5,317,209,761 "
     "bytes (5.0\302\240GB)",
     "rar a -v15744000b -- 'my post.rar'",
     "par2 create -s384000 -r5 -- 'my post'.par2 'my post'.part*.rar",
     TPlanCase::None},
    // Beyond par2's limit: red with the advice, and par2's block of two whole articles.
    {"BeyondPar2sLimit",
     Mb100At3000,
     TShell::Posix,
     "20",
     3,
     "post",
     "10",
     {},
     "205 files, the last one 89,108,480 bytes (85.0\302\240MB)",
     "28,065",
     "12 files, 2,807 blocks, 2,202,856,300 bytes (2.1\302\240GB)",
     "61,667 articles, 24,499,758,819 bytes (22.8\302\240GB) on the wire; payload 23,677,692,780 "
     "bytes (22.1\302\240GB)",
     "rar a -v104832000b -- post.rar",
     "par2 create -s768000 -r10 -- post.par2 post.part*.rar",
     TPlanCase::Note},
    {"NoRecoveryAtAll",
     Mb15At3000,
     TShell::Posix,
     "1000",
     0,
     "post",
     "0",
     {},
     "1 file of 1,000 bytes",
     "1",
     "0 files, 0 blocks, 432 bytes",
     "2 articles, 3,805 bytes on the wire; payload 1,432 bytes",
     "rar a -v15744000b -- post.rar",
     "par2 create -s384000 -c0 -- post.par2 post.part*.rar",
     TPlanCase::None},
    {"ForCmd",
     Mb15At3000,
     TShell::Cmd,
     "1000",
     0,
     "my post",
     "0",
     {},
     "1 file of 1,000 bytes",
     "1",
     "0 files, 0 blocks, 436 bytes",
     "2 articles, 3,815 bytes on the wire; payload 1,436 bytes",
     "rar a -v15744000b -- \"my post.rar\"",
     "par2 create -s384000 -c0 -- \"my post.par2\" \"my post.part*.rar\"",
     TPlanCase::None},
    {"SizeNoNumber",
     Mb15At3000,
     TShell::Posix,
     "abc",
     3,
     "post",
     "10",
     {"Size"},
     "---",
     "---",
     "---",
     "---",
     "rar a -v15744000b -- post.rar",
     "---",
     TPlanCase::None},
    {"SizeEmpty",
     Mb15At3000,
     TShell::Posix,
     "",
     3,
     "post",
     "10",
     {"Size"},
     "---",
     "---",
     "---",
     "---",
     "rar a -v15744000b -- post.rar",
     "---",
     TPlanCase::None},
    {"SizeZero",
     Mb15At3000,
     TShell::Posix,
     "0",
     3,
     "post",
     "10",
     {"Size"},
     "---",
     "---",
     "---",
     "---",
     "rar a -v15744000b -- post.rar",
     "---",
     TPlanCase::None},
    {"SizeNegative",
     Mb15At3000,
     TShell::Posix,
     "-5",
     3,
     "post",
     "10",
     {"Size"},
     "---",
     "---",
     "---",
     "---",
     "rar a -v15744000b -- post.rar",
     "---",
     TPlanCase::None},
    {"AFractionOfAByte",
     Mb15At3000,
     TShell::Posix,
     "1.5",
     0,
     "post",
     "10",
     {"Size"},
     "---",
     "---",
     "---",
     "---",
     "rar a -v15744000b -- post.rar",
     "---",
     TPlanCase::None},
    // A unit typed in the box wins over the list's.
    {"TheUnitTypedToo",
     Mb15At3000,
     TShell::Posix,
     "4.7 GB",
     0,
     "post",
     "10",
     {},
     "321 files, the last one 8,506,573 bytes (8.1\u00A0MB)",
     "13,143",
     "11 files, 1,314 blocks, 526,598,120 bytes (502.2\u00A0MB)",
     "14,519 articles, 5,766,616,745 bytes (5.4\u00A0GB) on the wire; payload 5,573,184,693 bytes "
     "(5.2\u00A0GB)",
     "rar a -v15744000b -- post.rar",
     "par2 create -s384000 -r10 -- post.par2 post.part*.rar",
     TPlanCase::None},
    // Exabytes: the plan says how many RAR files, and the recovery set that par2 cannot make is
    // none, without raising while the user types.
    {"ThreeExabytes",
     Mb15At3000,
     TShell::Posix,
     "3000001000",
     3,
     "post",
     "10",
     {},
     "204,600,263,323 files, the last one 256,000 bytes",
     "8,388,610,796,203",
     "---",
     "---",
     "rar a -v15744000b -- post.rar",
     "---",
     TPlanCase::Red},
    {"RedundancyAbove100",
     Mb15At3000,
     TShell::Posix,
     "1000",
     0,
     "post",
     "101",
     {"Redundancy"},
     "1 file of 1,000 bytes",
     "1",
     "---",
     "---",
     "rar a -v15744000b -- post.rar",
     "---",
     TPlanCase::None},
    {"RedundancyNoNumber",
     Mb15At3000,
     TShell::Posix,
     "1000",
     0,
     "post",
     "10%",
     {"Redundancy"},
     "1 file of 1,000 bytes",
     "1",
     "---",
     "---",
     "rar a -v15744000b -- post.rar",
     "---",
     TPlanCase::None},
    {"NameWithAFolder",
     Mb15At3000,
     TShell::Posix,
     "1000",
     0,
     "a/b",
     "10",
     {"Name"},
     "1 file of 1,000 bytes",
     "1",
     "---",
     "---",
     "---",
     "---",
     TPlanCase::None},
    {"NameEmpty",
     Mb15At3000,
     TShell::Posix,
     "1000",
     0,
     "",
     "10",
     {"Name"},
     "1 file of 1,000 bytes",
     "1",
     "---",
     "---",
     "---",
     "---",
     TPlanCase::None},
    {"NameWithAWildcard",
     Mb15At3000,
     TShell::Posix,
     "1000",
     0,
     "a*",
     "10",
     {"Name"},
     "1 file of 1,000 bytes",
     "1",
     "---",
     "---",
     "---",
     "---",
     TPlanCase::None},
    {"NameThatCmdCannotQuote",
     Mb15At3000,
     TShell::Cmd,
     "1000",
     0,
     "100%",
     "10",
     {"Name"},
     "1 file of 1,000 bytes",
     "1",
     "---",
     "---",
     "---",
     "---",
     TPlanCase::None},
    {"RarFileOfNoBlock",
     Kb50At3000,
     TShell::Posix,
     "4",
     3,
     "post",
     "10",
     {},
     "---",
     "---",
     "---",
     "---",
     "---",
     "---",
     TPlanCase::Red},
    // par2 sees the blocks of the command it is given: 2 articles each, within its limit.
    {"Par2SeesTheCommandsBlocks",
     Kb10At1,
     TShell::Posix,
     "5",
     2,
     "post",
     "3",
     {},
     "512 files, the last one 10,240 bytes",
     "20,480",
     "10 files, 614 blocks, 28,208,460 bytes (26.9\302\240MB)",
     "261,344 articles, 342,595,400 bytes (326.7\302\240MB) on the wire; payload 33,451,340 bytes "
     "(31.9\302\240MB)",
     "rar a -v10240b -- post.rar",
     "par2 create -s256 -r3 -- post.par2 post.part*.rar",
     TPlanCase::Note},
    // The main window's RAR size wrapped: nothing stands on it.
    {"RarSizeWrapped",
     Wrapped,
     TShell::Posix,
     "4",
     3,
     "post",
     "10",
     {},
     "---",
     "---",
     "---",
     "---",
     "---",
     "---",
     TPlanCase::Red},
};

class PostPresenterPlan : public PostPresenterTest,
                          public ::testing::WithParamInterface<TPlanCase> {};

TEST_P(PostPresenterPlan, FollowsTheInputsAsTyped) {
  const TPlanCase& row = GetParam();
  Open(row.volume, row.shell,
       row.volume.blocksPerVolume > 0 ? TFilesizeType::fstMB : TFilesizeType::fstKB);
  PickUnit(row.unit);
  Type(TPostBox::PostName, row.postName);
  Type(TPostBox::Redundancy, row.redundancy);
  Type(TPostBox::PostSize, row.size);
  EXPECT_EQ(View.RedBoxes(), row.red);
  EXPECT_EQ(View.Results[TPostResult::RarFiles], row.rarFiles);
  EXPECT_EQ(View.Results[TPostResult::Par2Blocks], row.blocks);
  EXPECT_EQ(View.Results[TPostResult::Recovery], row.recovery);
  EXPECT_EQ(View.Results[TPostResult::Upload], row.upload);
  EXPECT_EQ(View.Commands[TPostCommand::Rar], row.rarCommand);
  EXPECT_EQ(View.Commands[TPostCommand::Par2], row.par2Command);
  EXPECT_EQ(View.Hint.empty() ? TPlanCase::None
            : View.HintRed    ? TPlanCase::Red
                              : TPlanCase::Note,
            row.hint)
      << View.Hint;
  // No beep while typing.
  EXPECT_THAT(View.Calls, IsEmpty());
  // What is copied is what is shown, and nothing for "---".
  Presenter->BnCopyRarCommandClick();
  Presenter->BnCopyPar2CommandClick();
  std::vector<std::string> copied;
  for (const std::string& command : {row.rarCommand, row.par2Command})
    if (command != "---")
      copied.push_back("Copy " + command);
  EXPECT_EQ(View.Calls, copied);
}

INSTANTIATE_TEST_SUITE_P(PostPresenter, PostPresenterPlan, ::testing::ValuesIn(PlanCases),
                         RowName());

// Where the command takes PAR2 blocks of whole articles, the line at the top names both sizes and
// the words beneath the count say what a lost article costs and the other ways to fit, in each
// language; red only where no command can be made.
TEST_F(PostPresenterTest, TheWordsBeneathTheBlocksSayHowTheCommandFits) {
  struct {
    const char* language;
    std::string volume, hint;
  } const cases[] = {
      {"en", "RAR files of 10,240 bytes, PAR2 blocks of 256 bytes (2 articles of 128 bytes)",
       "The par2 command takes PAR2 blocks of 2 whole articles (par2 -s = 2 x the PAR2 block "
       "size), since with one article per block the set has more than 32,768 PAR2 blocks; a lost "
       "article then costs a block of 2 articles.\nWith one article per PAR2 block it fits from 2 "
       "yEnc lines per article on (servers take at most %1)."},
      {"nl",
       "RAR bestanden van 10.240 bytes, PAR2 blocks van 256 bytes (2 artikelen van 128 bytes)",
       "De par2 opdracht neemt PAR2 blocks van 2 hele artikelen (par2 -s = 2 x de PAR2 block "
       "size), want met een artikel per block heeft de set meer dan 32.768 PAR2 blocks; een "
       "verloren artikel kost dan een block van 2 artikelen.\nMet een artikel per PAR2 block past "
       "het vanaf 2 yEnc lines per artikel (servers nemen er hoogstens %1 aan)."},
      {"de", "RAR-Dateien zu 10.240 Bytes, PAR2-Blöcke zu 256 Bytes (2 Artikel zu 128 Bytes)",
       "Der par2-Befehl nimmt PAR2-Blöcke aus 2 ganzen Artikeln (par2 -s = 2 x die "
       "PAR2-Blockgröße), da der Satz mit einem Artikel pro Block mehr als 32.768 PAR2-Blöcke hat; "
       "ein verlorener Artikel kostet dann einen Block aus 2 Artikeln.\nMit einem Artikel pro "
       "PAR2-Block passt es ab 2 yEnc-Zeilen pro Artikel (Server nehmen höchstens %1 an)."},
  };
  // %1: the most lines that servers take for these articles, korvanta-calc's bound.
  const std::int32_t mostLines = MostLinesForPost(Kb10At1, 5242880, "post");
  for (const auto& c : cases) {
    SetTextLanguage(Language(c.language));
    Settings = {"5", 2, "post", 3};
    Open(Kb10At1);
    EXPECT_EQ(View.Results[TPostResult::Volume], c.volume);
    EXPECT_EQ(View.Hint, Substitute(c.hint, {GroupedFigure(mostLines)}));
    EXPECT_FALSE(View.HintRed);
  }
  SetTextLanguage(Language("en"));
  // Beyond the servers' lines no line count fits, and bigger RAR files make as many blocks.
  Settings = {"20", 3, "post", 10};
  Open(Mb100At3000);
  EXPECT_THAT(View.Hint, ::testing::EndsWith(Substitute(
                             "With one article per PAR2 block it fits at no line count that "
                             "servers take (at most %1 yEnc lines per article), whatever the size "
                             "of the RAR files.",
                             {GroupedFigure(MostLinesForPost(Mb100At3000, 21474836480, "post"))})));
  // Within par2's limit: one article per block, nothing beneath, the plain line at the top.
  Type(TPostBox::PostSize, "2");
  EXPECT_EQ(View.Hint, "");
  EXPECT_EQ(View.Results[TPostResult::Volume],
            "RAR files of 104,832,000 bytes (100.0\302\240MB), PAR2 blocks of 384,000 bytes");
  // More RAR files than par2 takes blocks: no command, and why, in red.
  Open(Mb15At3000);
  PickUnit(3);
  Type(TPostBox::PostSize, "3000001000");
  EXPECT_TRUE(View.HintRed);
  EXPECT_THAT(View.Hint, ::testing::StartsWith(
                             "More than 32768 PAR2 blocks in the set: par2 refuses such a post."));
  // The main window's hint on a RAR file of no block, for want of any plan.
  Open(Kb50At3000, TShell::Posix, TFilesizeType::fstKB);
  EXPECT_THAT(View.Hint, ::testing::StartsWith("A RAR file of 0 PAR2 blocks protects nothing."));
  EXPECT_TRUE(View.HintRed);
}

// A RAR size that wrapped in the calculator: no line at the top, no plan, no command to copy,
// and why.
TEST_F(PostPresenterTest, ARarSizeThatIsNotPositiveGivesNoPlanButTheReason) {
  Settings = {"4", 3, "post", 10};
  Open(Wrapped);
  EXPECT_EQ(View.Results[TPostResult::Volume], "---");
  EXPECT_EQ(View.Results[TPostResult::RarFiles], "---");
  EXPECT_EQ(View.Commands[TPostCommand::Rar], "---");
  EXPECT_EQ(View.Commands[TPostCommand::Par2], "---");
  EXPECT_TRUE(View.HintRed);
  EXPECT_EQ(View.Hint, "The window calculated a RAR file size of -2,147,127,296 bytes, which is "
                       "not positive: this close to 2 GiB the calculation wraps. No plan and no "
                       "commands; choose a smaller desired size in the window.");
  Presenter->BnCopyRarCommandClick();
  Presenter->BnCopyPar2CommandClick();
  EXPECT_THAT(View.Calls, IsEmpty());
  EXPECT_THAT(View.RedBoxes(), IsEmpty());
}

// Every count in the form its number takes; one RAR file without "the last one".
TEST_F(PostPresenterTest, CountsOfOneAreSaidInTheSingular) {
  struct {
    const char* language;
    std::string rarFiles, recovery, upload;
  } const cases[] = {
      {"en", "1 file of 1,000 bytes", "1 file, 1 block, 384,932 bytes",
       "4 articles, 402,812 bytes on the wire; payload 385,932 bytes"},
      {"nl", "1 bestand van 1.000 bytes", "1 bestand, 1 block, 384.932 bytes",
       "4 artikelen, 402.812 bytes over de lijn; inhoud 385.932 bytes"},
      {"de", "1 Datei mit 1.000 Bytes", "1 Datei, 1 Block, 384.932 Bytes",
       "4 Artikel, 402.812 Bytes über die Leitung; Nutzdaten 385.932 Bytes"},
  };
  for (const auto& c : cases) {
    SetTextLanguage(Language(c.language));
    Settings = {"1000", 0, "post", 100};
    Open(Mb15At3000);
    EXPECT_EQ(View.Results[TPostResult::RarFiles], c.rarFiles);
    EXPECT_EQ(View.Results[TPostResult::Recovery], c.recovery);
    EXPECT_EQ(View.Results[TPostResult::Upload], c.upload);
  }
}

// Every red box says why beside it, in korvanta-calc's words for the same input (the size with
// the unit it is read in); the box turns back with no reason once mended.
struct TReasonCase {
  const char* name;
  TPostBox box;
  std::string text;
  int unit;
  TShell shell;
  std::string reason;
};

void PrintTo(const TReasonCase& c, std::ostream* out) { *out << c.name; }

const TReasonCase ReasonCases[] = {
    {"SizeAmbiguousComma", TPostBox::PostSize, "4,700", 3, TShell::Posix,
     "'4,700 GB' is ambiguous: write '4.700 GB' for decimals or '4700 GB' for thousands"},
    {"SizeZero", TPostBox::PostSize, "0", 3, TShell::Posix, "'0 GB' is not 1 byte or more"},
    {"SizeNegative", TPostBox::PostSize, "-3", 3, TShell::Posix, "'-3 GB' is negative"},
    {"SizeNoNumber", TPostBox::PostSize, "abc", 3, TShell::Posix,
     "'abc' is not a size: a number with B, KB, MB, GB, TB, KiB, MiB, GiB, TiB, K, M, G or T"},
    {"SizeUnknownUnit", TPostBox::PostSize, "4 XB", 3, TShell::Posix,
     "'4 XB' is not a size: a number with B, KB, MB, GB, TB, KiB, MiB, GiB, TiB, K, M, G or T"},
    {"SizeEmpty", TPostBox::PostSize, " ", 3, TShell::Posix,
     "Type the post's size, or pick files or a folder"},
    {"SizeBeyond", TPostBox::PostSize, "8589934592", 4, TShell::Posix,
     "'8589934592 TB' is more than 9223372036854775807 bytes"},
    // In the list's Bytes, as after a pick: what to do.
    {"FractionInBytes", TPostBox::PostSize, "4.7", 0, TShell::Posix,
     "'4.7' is a fraction of a byte: choose KB, MB, GB or TB in the list, or type the unit with "
     "it, as in '4.7 GB'"},
    {"FractionOfAByteTyped", TPostBox::PostSize, "1.5B", 0, TShell::Posix,
     "'1.5B' is a fraction of a byte: bytes are whole"},
    {"NameWildcard", TPostBox::PostName, "a*", 3, TShell::Posix,
     "'a*' holds a * or ?, which par2 reads as wildcards"},
    {"NameFolder", TPostBox::PostName, "a/b", 3, TShell::Posix,
     "'a/b' holds a / or \\, but rar and par2 write in the folder itself"},
    {"NameEmpty", TPostBox::PostName, "", 3, TShell::Posix,
     "The name is empty, but rar and par2 name their files after it"},
    {"NameForCmd", TPostBox::PostName, "100%", 3, TShell::Cmd,
     "'100%' holds a '%', which cmd does not take literally in a command"},
    {"NameTab", TPostBox::PostName, "a\tb", 3, TShell::Posix,
     "'a\\tb' holds a tab or another control character"},
    {"RedundancyAbove100", TPostBox::Redundancy, "150", 3, TShell::Posix,
     "'150' is not from 0 to 100"},
    {"RedundancyNoNumber", TPostBox::Redundancy, "10%", 3, TShell::Posix,
     "'10%' is not a whole number"},
    {"RedundancyEmpty", TPostBox::Redundancy, "", 3, TShell::Posix,
     "Type a whole number from 0 to 100"},
};

class PostPresenterReason : public PostPresenterTest,
                            public ::testing::WithParamInterface<TReasonCase> {};

TEST_P(PostPresenterReason, StandsBesideTheRedBoxUntilMended) {
  const TReasonCase& row = GetParam();
  Settings = {"4", row.unit, "post", 10};
  Open(Mb15At3000, row.shell);
  EXPECT_THAT(View.RedBoxes(), IsEmpty());
  Type(row.box, row.text);
  EXPECT_THAT(View.RedBoxes(), ElementsAre(BoxName(row.box)));
  EXPECT_EQ(View.Reasons[row.box], row.reason);
  for (const auto& [box, reason] : View.Reasons) {
    if (box != row.box) {
      EXPECT_EQ(reason, "") << BoxName(box);
    }
  }
  Type(row.box, row.box == TPostBox::PostSize   ? "4"
                : row.box == TPostBox::PostName ? "post"
                                                : "10");
  EXPECT_THAT(View.RedBoxes(), IsEmpty());
  EXPECT_EQ(View.Reasons[row.box], "");
  EXPECT_THAT(View.Calls, IsEmpty()); // no beep, and the focus is not held
}

INSTANTIATE_TEST_SUITE_P(PostPresenter, PostPresenterReason, ::testing::ValuesIn(ReasonCases),
                         RowName());

// The reasons are in the user's language; a stored size that is no number is red from the start.
TEST_F(PostPresenterTest, ReasonsAreInTheUsersLanguageFromTheStart) {
  SetTextLanguage(Language("de"));
  Settings = {"abc", 3, "post", 150};
  Open(Mb15At3000);
  EXPECT_THAT(View.RedBoxes(), ElementsAre("Size", "Redundancy"));
  EXPECT_EQ(View.Reasons[TPostBox::PostSize],
            "'abc' ist keine Größe: eine Zahl mit B, KB, MB, GB, TB, KiB, MiB, GiB, TiB, K, M, G "
            "oder T");
  EXPECT_EQ(View.Reasons[TPostBox::Redundancy], "'150' liegt nicht zwischen 0 und 100");
  SetTextLanguage(Dutch);
  Open(Mb15At3000);
  EXPECT_EQ(View.Reasons[TPostBox::Redundancy], "'150' ligt niet tussen 0 en 100");
}

// A unit typed in the size box is read with it and the list follows; a unit picked in the list
// then replaces the typed one, keeping the number and the blank as typed.
TEST_F(PostPresenterTest, AUnitTypedInTheBoxWinsAndTheListFollows) {
  struct TTyped {
    std::string text;
    int unit;
    std::string rarFiles;
  };
  Settings = {"4", 2, "post", 10};
  Open(Mb15At3000);
  for (const TTyped& typed :
       {TTyped{"4.7GB", 3, "321 files, the last one 8,506,573 bytes (8.1\u00A0MB)"},
        TTyped{"4.7 GB", 3, "321 files, the last one 8,506,573 bytes (8.1\u00A0MB)"},
        TTyped{"4,7 GiB", 3, "321 files, the last one 8,506,573 bytes (8.1\u00A0MB)"},
        TTyped{"700k", 1, "1 file of 716,800 bytes"},
        TTyped{"1 TB", 4, "69,837 files, the last one 13,643,776 bytes (13.0\u00A0MB)"},
        TTyped{"1000 bytes", 0, "1 file of 1,000 bytes"}, TTyped{"3", 0, "1 file of 3 bytes"}}) {
    Type(TPostBox::PostSize, typed.text);
    EXPECT_EQ(View.Unit, typed.unit) << typed.text;
    EXPECT_EQ(View.Results[TPostResult::RarFiles], typed.rarFiles) << typed.text;
    EXPECT_THAT(View.RedBoxes(), IsEmpty()) << typed.text;
  }
  Type(TPostBox::PostSize, "4.7 GB");
  PickUnit(2);
  EXPECT_EQ(View.Boxes[TPostBox::PostSize], "4.7 MB");
  EXPECT_EQ(View.Results[TPostResult::RarFiles], "1 file of 4,928,307 bytes (4.7\u00A0MB)");
  Type(TPostBox::PostSize, "20gb");
  PickUnit(4);
  EXPECT_EQ(View.Boxes[TPostBox::PostSize], "20TB");
  Presenter->FormClose();
  EXPECT_EQ(Settings, (TPostSettings{"20TB", 4, "post", 10}));
  // Opened again, the stored text and unit agree.
  Open(Mb15At3000);
  EXPECT_EQ(View.Unit, 4);
}

// After a pick the unit is Bytes; a fraction typed then says what to do, and a unit typed with
// it or picked in the list mends it.
TEST_F(PostPresenterTest, AFractionAfterAPickSaysHowToGiveItAUnit) {
  Settings = {"4", 3, "post", 10};
  Open(Mb15At3000);
  View.Files = {"/home/user/holiday/one.mkv"};
  Presenter->BnChooseFilesClick();
  Presenter->WalkDone(View.Walks.back().first, {5000000007, 1});
  EXPECT_EQ(View.Unit, 0);
  Type(TPostBox::PostSize, "4.7");
  EXPECT_THAT(View.RedBoxes(), ElementsAre("Size"));
  EXPECT_THAT(View.Reasons[TPostBox::PostSize], ::testing::HasSubstr("'4.7 GB'"));
  PickUnit(3);
  EXPECT_THAT(View.RedBoxes(), IsEmpty());
  EXPECT_EQ(View.Results[TPostResult::RarFiles],
            "321 files, the last one 8,506,573 bytes (8.1\u00A0MB)");
  Presenter->BnChooseFilesClick();
  Presenter->WalkDone(View.Walks.back().first, {5000000007, 1});
  Type(TPostBox::PostSize, "4.7 GB");
  EXPECT_EQ(View.Unit, 3);
  EXPECT_THAT(View.RedBoxes(), IsEmpty());
}

// The whole plan as one text, each line as the dialog shows it: the inputs, every figure with
// its label, the advice, every command; a red box's reason under its input.
TEST_F(PostPresenterTest, CopyPlanPutsTheWholePlanAsShownOnTheClipboard) {
  Settings = {"20", 3, "post", 10};
  Open(Mb100At3000);
  const auto shown = [this](const std::string& size, const std::string& redundancy,
                            const std::string& reason, const std::string& tool = "par2") {
    return "Copy Size of the post: " + size + "\nName: post\nRecovery (%): " + redundancy + "\n" +
           reason + View.Results[TPostResult::Volume] +
           "\nRAR files: " + View.Results[TPostResult::RarFiles] +
           "\nPAR2 blocks in the set: " + View.Results[TPostResult::Par2Blocks] + "\n" +
           (View.Hint.empty() ? "" : View.Hint + "\n") +
           "Recovery files: " + View.Results[TPostResult::Recovery] +
           "\nTo upload: " + View.Results[TPostResult::Upload] +
           "\nrar: " + View.Commands[TPostCommand::Rar] + "\nRecovery tool: " + tool + "\n" +
           View.ToolLabel + " " + View.Commands[TPostCommand::Par2] +
           "\nnyuu: " + View.Commands[TPostCommand::Nyuu] + "\n";
  };
  Presenter->BnCopyPlanClick();
  ASSERT_EQ(View.Calls.size(), 1u);
  EXPECT_EQ(View.Calls[0], shown("20 GB", "10", ""));
  EXPECT_THAT(View.Calls[0], ::testing::HasSubstr("\nPAR2 blocks in the set: 28,065\nThe par2 "
                                                  "command takes PAR2 blocks of 2 whole articles"));
  EXPECT_THAT(
      View.Calls[0],
      ::testing::HasSubstr("\npar2: par2 create -s768000 -r10 -- post.par2 post.part*.rar\n"));
  // Every figure and command as shown, also when there is none, and a red box's reason.
  View.Calls.clear();
  Type(TPostBox::Redundancy, "150");
  Type(TPostBox::PostSize, "4GB");
  Presenter->BnCopyPlanClick();
  EXPECT_EQ(View.Calls.at(0), shown("4GB", "150", "'150' is not from 0 to 100\n"));
  EXPECT_THAT(View.Calls[0],
              ::testing::HasSubstr("\nTo upload: ---\nrar: rar a -v104832000b -- "
                                   "post.rar\nRecovery tool: par2\npar2: ---\nnyuu: ---\n"));
  // The line of the tool chosen, and Nyuu's.
  View.Calls.clear();
  Type(TPostBox::Redundancy, "10");
  View.Tool = 1;
  Presenter->CbRecoveryToolChange();
  Presenter->BnCopyPlanClick();
  EXPECT_EQ(View.Calls.at(0), shown("4GB", "10", "", "ParPar"));
  EXPECT_THAT(View.Calls[0], ::testing::HasSubstr("\nparpar: parpar "));
  EXPECT_THAT(View.Calls[0], ::testing::HasSubstr("\nnyuu: nyuu "));
}

// A pick walks its files off the window's thread; its end gives the exact sum in bytes, the unit
// Bytes and the pick's base name. A cancelled pick walks nothing, and a walk that fails changes
// nothing.
TEST_F(PostPresenterTest, PicksPutTheirSumAndNameIntoTheBoxes) {
  Settings = {"4", 3, "post", 10};
  Open(Mb15At3000);
  View.Files = {"/home/user/holiday/one.mkv", "/home/user/holiday/two.mkv"};
  Presenter->BnChooseFilesClick();
  ASSERT_EQ(View.Walks.size(), 1u);
  EXPECT_EQ(View.Walks.back().second, View.Files);
  EXPECT_TRUE(View.StopShown);
  EXPECT_EQ(View.Boxes[TPostBox::PostSize], "4"); // nothing changes until the end
  Presenter->WalkDone(View.Walks.back().first, {5000000007, 2});
  EXPECT_FALSE(View.StopShown);
  EXPECT_EQ(View.Boxes[TPostBox::PostSize], "5000000007");
  EXPECT_EQ(View.Unit, 0);
  EXPECT_EQ(View.Boxes[TPostBox::PostName], "one");
  EXPECT_EQ(View.Results[TPostResult::RarFiles],
            "318 files, the last one 9,152,007 bytes (8.7\302\240MB)");
  View.Folder = "/home/user/holiday/";
  Presenter->BnChooseFolderClick();
  EXPECT_EQ(View.Walks.back().second, std::vector<std::string>{"/home/user/holiday/"});
  Presenter->WalkDone(View.Walks.back().first, {1000, 3});
  EXPECT_EQ(View.Boxes[TPostBox::PostName], "holiday");

  View.Files.clear();
  View.Folder.reset();
  Type(TPostBox::PostSize, "7");
  Presenter->BnChooseFilesClick();
  Presenter->BnChooseFolderClick();
  EXPECT_EQ(View.Walks.size(), 2u);
  View.Folder = "/gone";
  Presenter->BnChooseFolderClick();
  EXPECT_THROW(
      try {
        Presenter->WalkFailed(View.Walks.back().first, "'gone' does not exist");
      } catch (const ECalcError& error) {
        EXPECT_STREQ(error.what(), "'gone' does not exist");
        throw;
      },
      ECalcError);
  EXPECT_EQ(Presenter->WalkState(), TWalkState::None);
  EXPECT_FALSE(View.StopShown);
  EXPECT_EQ(View.Boxes[TPostBox::PostSize], "7");
  EXPECT_EQ(View.Boxes[TPostBox::PostName], "holiday");
}

// The recovery tool chosen gives its line as korvanta-calc prints it (par2_command,
// parpar_command, par2j_command), Nyuu's line beside it (nyuu_command), each copied as shown; the
// choice opens as stored and goes back into the store at the close.
TEST_F(PostPresenterTest, TheRecoveryToolChosenGivesItsLineAndNyuusBesideIt) {
  Settings = {"4", 3, "my post", 10, 2};
  Open(Mb15At3000);
  EXPECT_THAT(View.ToolList, ElementsAre("par2", "ParPar", "par2j (MultiPar)"));
  EXPECT_EQ(View.Tool, 2);
  const std::string nyuu = "nyuu -a 384000 --article-line-size 128 -o 'my post'.nzb "
                           "'my post'.part*.rar 'my post'.par2 'my post'.vol*.par2";
  const std::pair<int, std::string> lines[] = {
      {0, "par2 create -s384000 -r10 -- 'my post'.par2 'my post'.part*.rar"},
      {1, "parpar -s384000b --slice-size-multiple=384000b -r10% -o 'my post'.par2 -- "
          "'my post'.part*.rar"},
      {2, "par2j c /ss384000 /rr10 'my post'.par2 'my post'.part*.rar"},
  };
  for (const auto& [tool, line] : lines) {
    View.Tool = tool;
    Presenter->CbRecoveryToolChange();
    EXPECT_EQ(View.Commands[TPostCommand::Par2], line);
    EXPECT_EQ(View.Commands[TPostCommand::Nyuu], nyuu);
    View.Calls.clear();
    Presenter->BnCopyPar2CommandClick();
    Presenter->BnCopyNyuuCommandClick();
    EXPECT_THAT(View.Calls, ElementsAre("Copy " + line, "Copy " + nyuu));
  }
  // Without a recovery set there is no line to copy, Nyuu's neither.
  Type(TPostBox::Redundancy, "101");
  EXPECT_EQ(View.Commands[TPostCommand::Par2], "---");
  EXPECT_EQ(View.Commands[TPostCommand::Nyuu], "---");
  View.Calls.clear();
  Presenter->BnCopyNyuuCommandClick();
  EXPECT_THAT(View.Calls, IsEmpty());
  View.Tool = 1;
  Presenter->FormClose();
  EXPECT_EQ(Settings.RecoveryTool, 1);
}

// What the size came from, and rar's command naming what was picked, until the size or its unit
// is typed again; a name from a file drops its extension.
struct TPickCase {
  const char* name;
  TShell shell;
  std::vector<std::string> paths;
  bool folder;
  std::int64_t files;
  std::string postName, line, rarCommand;
};

void PrintTo(const TPickCase& c, std::ostream* out) { *out << c.name; }

const TPickCase PickCases[] = {
    {"TwoFiles",
     TShell::Posix,
     {"/home/me/My Holiday/movie.mkv", "/home/me/My Holiday/bonus.mkv"},
     false,
     2,
     "movie",
     "2 files",
     "rar a -ep1 -v15744000b -- movie.rar '/home/me/My Holiday/movie.mkv' "
     "'/home/me/My Holiday/bonus.mkv'"},
    {"OneFile",
     TShell::Posix,
     {"/data/clip.tar.gz"},
     false,
     1,
     "clip.tar",
     "1 file",
     "rar a -ep1 -v15744000b -- clip.tar.rar /data/clip.tar.gz"},
    {"AFolder",
     TShell::Posix,
     {"/home/me/My Holiday"},
     true,
     412,
     "My Holiday",
     "folder My Holiday: 412 files",
     "rar a -ep1 -v15744000b -- 'My Holiday.rar' '/home/me/My Holiday/'"},
    {"AFolderWithItsSlash",
     TShell::Posix,
     {"/home/me/Holiday/"},
     true,
     1,
     "Holiday",
     "folder Holiday: 1 file",
     "rar a -ep1 -v15744000b -- Holiday.rar /home/me/Holiday/"},
    {"ForCmd",
     TShell::Cmd,
     {"C:/Users/me/a b.mkv"},
     false,
     1,
     "a b",
     "1 file",
     "rar a -ep1 -v15744000b -- \"a b.rar\" \"C:/Users/me/a b.mkv\""},
    {"APathCmdCannotQuote",
     TShell::Cmd,
     {"C:/Users/me/100%/a.mkv"},
     false,
     1,
     "a",
     "1 file",
     "---"},
};

class PostPresenterPick : public PostPresenterTest,
                          public ::testing::WithParamInterface<TPickCase> {};

TEST_P(PostPresenterPick, SaysWhatTheSizeCameFromAndRarNamesIt) {
  const TPickCase& row = GetParam();
  Open(Mb15At3000, row.shell);
  if (row.folder) {
    View.Folder = row.paths.front();
    Presenter->BnChooseFolderClick();
  } else {
    View.Files = row.paths;
    Presenter->BnChooseFilesClick();
  }
  Presenter->WalkDone(View.Walks.back().first, {5000, row.files});
  EXPECT_EQ(View.Boxes[TPostBox::PostName], row.postName);
  EXPECT_EQ(View.PickLine, row.line);
  EXPECT_EQ(View.Commands[TPostCommand::Rar], row.rarCommand);
  // A new name names the archive; the paths stay.
  Type(TPostBox::PostName, "other");
  if (row.rarCommand != "---") {
    EXPECT_THAT(View.Commands[TPostCommand::Rar], ::testing::HasSubstr(" other.rar "));
  }
  EXPECT_EQ(View.PickLine, row.line);
  // A size typed, or a unit picked, is no longer the pick's.
  Type(TPostBox::PostSize, "4");
  EXPECT_EQ(View.PickLine, "");
  EXPECT_EQ(View.Commands[TPostCommand::Rar], "rar a -v15744000b -- other.rar");
  Presenter->WalkDone(View.Walks.back().first, {5000, row.files}); // a late report changes nothing
  EXPECT_EQ(View.Boxes[TPostBox::PostSize], "4");
  View.Folder = "/again";
  Presenter->BnChooseFolderClick();
  Presenter->WalkDone(View.Walks.back().first, {5000, 3});
  PickUnit(1);
  EXPECT_EQ(View.PickLine, "");
}

INSTANTIATE_TEST_SUITE_P(PostPresenter, PostPresenterPick, ::testing::ValuesIn(PickCases),
                         RowName());

// A drop goes the way of a pick of the same paths: its walk, and after it what the pick shows;
// one folder on disk is named and told as a folder pick is. A drop of nothing walks nothing.
TEST_F(PostPresenterTest, DropsArePickedAsTheButtonsPick) {
  Open(Mb15At3000);
  Presenter->FormDrop({});
  EXPECT_THAT(View.Walks, IsEmpty());
#ifndef __EMSCRIPTEN__ // the page hands over names, no paths to look at
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "korvanta-drop-Holiday";
  std::filesystem::create_directories(folder);
  Presenter->FormDrop({NameOfPath(folder)});
  std::filesystem::remove_all(folder);
  EXPECT_EQ(View.Walks.back().second, std::vector<std::string>{NameOfPath(folder)});
  Presenter->WalkDone(View.Walks.back().first, {5000, 412});
  EXPECT_EQ(View.Boxes[TPostBox::PostName], "korvanta-drop-Holiday");
  EXPECT_EQ(View.PickLine, "folder korvanta-drop-Holiday: 412 files");
#endif
  Presenter->FormDrop({"/a/one.mkv", "/a/Holiday"});
  Presenter->WalkDone(View.Walks.back().first, {5000000007, 413});
  EXPECT_EQ(View.PickLine, "413 files");
  EXPECT_EQ(View.Boxes[TPostBox::PostName], "one");
  EXPECT_EQ(View.Boxes[TPostBox::PostSize], "5000000007");
  EXPECT_THAT(View.Calls, IsEmpty()); // no chooser, no beep
}

// The count shows from half a second on, not before; the presenter keeps what was counted.
TEST_F(PostPresenterTest, AWalkCountsOnTheLineFromHalfASecondOn) {
  Open(Mb15At3000);
  View.Folder = "/big";
  Presenter->BnChooseFolderClick();
  const int walk = View.Walks.back().first;
  Now += std::chrono::milliseconds(499);
  Presenter->WalkProgress(walk, {123456, 1});
  EXPECT_EQ(View.PickLine, "");
  Now += std::chrono::milliseconds(1);
  Presenter->WalkProgress(walk, {7654321, 1});
  EXPECT_EQ(View.PickLine, "Counting: 1 file, 7,654,321 bytes (7.3\302\240MB) so far");
  Presenter->WalkProgress(walk, {9999999, 412});
  EXPECT_EQ(View.PickLine, "Counting: 412 files, 9,999,999 bytes (9.5\302\240MB) so far");
  EXPECT_EQ(Presenter->Counted().Files, 412);
  EXPECT_EQ(Presenter->WalkState(), TWalkState::Running);
}

// Stop and Esc end the walk and keep every input; its late end is dropped; Esc then closes.
// A new pick replaces the walk running, and closing the dialog stops it.
TEST_F(PostPresenterTest, StopEscANewPickAndTheCloseEndTheWalk) {
  Settings = {"4", 3, "post", 10};
  for (const bool byEscape : {false, true}) {
    SCOPED_TRACE(byEscape ? "Esc" : "Stop");
    Open(Mb15At3000);
    View.Calls.clear();
    View.Folder = "/big";
    Presenter->BnChooseFolderClick();
    const int walk = View.Walks.back().first;
    Now += std::chrono::seconds(1);
    Presenter->WalkProgress(walk, {5000, 2});
    if (byEscape)
      Presenter->KeyEscape();
    else
      Presenter->BnStopClick();
    EXPECT_THAT(View.Calls, ElementsAre("Choose folder", "Stop walk"));
    EXPECT_EQ(Presenter->WalkState(), TWalkState::Stopped);
    EXPECT_FALSE(View.StopShown);
    EXPECT_EQ(View.PickLine, "Counting stopped after 2 files; nothing was changed.");
    Presenter->WalkDone(walk, {5000000007, 9});
    EXPECT_EQ(View.Boxes[TPostBox::PostSize], "4");
    EXPECT_EQ(View.Unit, 3);
    EXPECT_EQ(View.Boxes[TPostBox::PostName], "post");
    Presenter->KeyEscape();
    EXPECT_THAT(View.Calls, ElementsAre("Choose folder", "Stop walk", "Close"));
  }

  View.Calls.clear();
  View.Folder = "/first";
  Presenter->BnChooseFolderClick();
  const int first = View.Walks.back().first;
  View.Folder = "/second";
  Presenter->BnChooseFolderClick();
  const int second = View.Walks.back().first;
  EXPECT_NE(first, second);
  EXPECT_THAT(View.Calls, ElementsAre("Choose folder", "Choose folder", "Stop walk"));
  Presenter->WalkDone(first, {1, 1});
  EXPECT_EQ(View.Boxes[TPostBox::PostName], "post");
  Presenter->WalkDone(second, {2000, 2});
  EXPECT_EQ(View.Boxes[TPostBox::PostName], "second");

  View.Folder = "/third";
  Presenter->BnChooseFolderClick();
  View.Calls.clear();
  Presenter->FormClose();
  EXPECT_THAT(View.Calls, ElementsAre("Stop walk"));
  EXPECT_EQ(Presenter->WalkState(), TWalkState::None);
  EXPECT_EQ(Settings.PostName, "second");
}

// The close takes back each value the store can hold; one that holds none keeps the stored one.
TEST_F(PostPresenterTest, CloseTakesBackTheValuesThatHoldOne) {
  Settings = {"4", 3, "post", 10};
  Open(Mb15At3000);
  Type(TPostBox::PostSize, "not yet");
  PickUnit(4);
  Type(TPostBox::PostName, "a/b");
  Type(TPostBox::Redundancy, "250");
  Presenter->BnCloseClick();
  EXPECT_THAT(View.Calls, ElementsAre("Close"));
  Presenter->FormClose();
  EXPECT_EQ(Settings, (TPostSettings{"not yet", 4, "post", 10}));
  Open(Mb15At3000);
  Type(TPostBox::PostName, "holiday 2026");
  Type(TPostBox::Redundancy, "0");
  Presenter->FormClose();
  EXPECT_EQ(Settings, (TPostSettings{"not yet", 4, "holiday 2026", 0}));
}

TEST(PostPresenterTexts, AreDutchInTheDutchProgram) {
  SetTextLanguage(Dutch);
  TRecordingPostView view;
  TPostSettings settings;
  TPostPresenter presenter(view, Mb15At3000, TFilesizeType::fstMB, settings, TShell::Posix);
  presenter.FormCreate();
  EXPECT_EQ(view.Results[TPostResult::Volume],
            "RAR bestanden van 15.744.000 bytes (15,0\302\240MB), PAR2 blocks van 384.000 bytes");
  EXPECT_EQ(view.Results[TPostResult::RarFiles],
            "273 bestanden, het laatste 12.599.296 bytes (12,0\302\240MB)");
  EXPECT_EQ(view.Results[TPostResult::Recovery],
            "11 bestanden, 1.119 blocks, 447.861.396 bytes (427,1\302\240MB)");
  EXPECT_EQ(
      view.Results[TPostResult::Upload],
      "12.357 artikelen, 4.907.442.110 bytes (4,6\302\240GB) over de lijn; inhoud 4.742.828.692 "
      "bytes (4,4\302\240GB)");
}

} // namespace

namespace {

// The main window as the dialog sees it: what it was told, and a calculation that answers the
// advice with the volume the window would calculate.
class TRecordingOwner final : public TPostOwner {
public:
  std::vector<std::string> Calls;
  std::map<std::int32_t, TVolumeSizes> VolumeAtLines, VolumeAtSize;
  TPostPresenter* Open = nullptr;

  void PostOpened(TPostPresenter& post) override {
    Calls.push_back("Opened");
    Open = &post;
  }
  void PostClosed(TPostPresenter& post) override {
    Calls.push_back("Closed");
    EXPECT_EQ(Open, &post);
    Open = nullptr;
  }
  void UseAdvice(const TPostAdvice& advice) override {
    const bool lines = advice.kind == TPostAdvice::TKind::Lines;
    Calls.push_back((lines ? "Lines " : "Size ") + std::to_string(advice.value));
    const auto& volumes = lines ? VolumeAtLines : VolumeAtSize;
    if (Open != nullptr && volumes.contains(advice.value))
      Open->VolumeChange(volumes.at(advice.value), TFilesizeType::fstMB);
  }
};

// 15 MB at 3840 lines and 33 MB at 3000, as the window calculates them.
const TVolumeSizes Mb15At3840{15728640, 3840, 15728640, 491520, 32};
const TVolumeSizes Mb33At3000{34603008, 3000, 34560000, 384000, 90};

} // namespace

// The advice's button: the line count from which one article per PAR2 block fits, within the
// servers' limit; where even one block per RAR file is too many, the smallest desired size in the
// window's unit that fits at its lines, which the words name too. None where the post fits, where
// only blocks of several articles fit (bigger RAR files would not help), or where no RAR file is
// big enough. The caption's figure is grouped and its noun takes the count's form.
TEST_F(PostPresenterTest, TheAdviceButtonOffersTheLinesOrTheSizeThatFit) {
  struct {
    const char* language;
    TVolumeSizes volume;
    std::string size;
    std::optional<TPostAdvice> advice;
    std::string caption, hintEnd;
  } const cases[] = {
      {"en", Kb10At1, "5 MB", TPostAdvice{TPostAdvice::TKind::Lines, 2}, "Use 2 lines", ""},
      {"en", Mb15At3000, "15 GB", TPostAdvice{TPostAdvice::TKind::Lines, 3840}, "Use 3,840 lines",
       ""},
      {"nl", Mb15At3000, "15 GB", TPostAdvice{TPostAdvice::TKind::Lines, 3840},
       "3.840 lines gebruiken", ""},
      {"de", Mb15At3000, "15 GB", TPostAdvice{TPostAdvice::TKind::Lines, 3840},
       "3.840 Zeilen verwenden", ""},
      {"en", Mb15At3000, "1 TB", TPostAdvice{TPostAdvice::TKind::DesiredSize, 33}, "Use 33 MB",
       "\nWith RAR files of a desired size from 33 MB on it fits at 3,000 yEnc lines per article: "
       "then there are at most 32,768 RAR files."},
      {"nl", Mb15At3000, "1 TB", TPostAdvice{TPostAdvice::TKind::DesiredSize, 33},
       "33 MB gebruiken",
       "\nMet RAR bestanden van een gewenste grootte vanaf 33 MB past het bij 3.000 yEnc lines per "
       "artikel: dan zijn het hoogstens 32.768 RAR bestanden."},
      {"de", Mb15At3000, "1 TB", TPostAdvice{TPostAdvice::TKind::DesiredSize, 33},
       "33 MB verwenden",
       "\nMit RAR-Dateien einer gewünschten Größe ab 33 MB passt es bei 3.000 yEnc-Zeilen pro "
       "Artikel: dann sind es höchstens 32.768 RAR-Dateien."},
      {"en", Mb15At3000, "20 GB", std::nullopt, "", "whatever the size of the RAR files."},
      {"en", Mb15At3000, "4 GB", std::nullopt, "", ""},
      // 100 TB takes RAR files of more than 2 GiB to stay within 32768 of them.
      {"en", Mb15At3000, "100 TB", std::nullopt, "",
       "(up to the 5000 that servers take) make it fit."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.size);
    SetTextLanguage(Language(c.language));
    Settings = {c.size, 0, "post", 10};
    Open(c.volume);
    EXPECT_EQ(Presenter->Advice(), c.advice);
    EXPECT_EQ(View.AdviceCaption, c.caption);
    EXPECT_THAT(View.Hint, ::testing::EndsWith(c.hintEnd));
  }
}

// The button goes to the main window, which calculates; its answer comes back as a new volume,
// over which the dialog plans with every input as it stands: the advice followed, the button
// hides. Without a main window the button does nothing.
TEST_F(PostPresenterTest, TheAdviceFollowedComesBackAsTheWindowsNewVolume) {
  TRecordingOwner owner;
  owner.VolumeAtLines[3840] = Mb15At3840;
  owner.VolumeAtSize[33] = Mb33At3000;
  Settings = {"15 GB", 0, "post", 10};
  Presenter.emplace(
      View, Mb15At3000, TFilesizeType::fstMB, Settings, TShell::Posix, [this] { return Now; },
      &owner);
  Presenter->FormCreate();
  EXPECT_THAT(owner.Calls, ElementsAre("Opened"));
  Presenter->BnUseAdviceClick();
  EXPECT_THAT(owner.Calls, ElementsAre("Opened", "Lines 3840"));
  EXPECT_EQ(View.AdviceCaption, "");
  EXPECT_EQ(View.Commands[TPostCommand::Par2],
            "par2 create -s491520 -r10 -- post.par2 post.part*.rar");
  EXPECT_EQ(View.Results[TPostResult::Par2Blocks], "32,768");
  EXPECT_EQ(View.Hint, "");
  // A click with no advice shown asks nothing.
  Presenter->BnUseAdviceClick();
  EXPECT_EQ(owner.Calls.size(), 2u);

  Type(TPostBox::PostSize, "1 TB");
  Presenter->VolumeChange(Mb15At3000, TFilesizeType::fstMB);
  EXPECT_EQ(View.AdviceCaption, "Use 33 MB");
  EXPECT_TRUE(View.HintRed);
  Presenter->BnUseAdviceClick();
  EXPECT_EQ(owner.Calls.back(), "Size 33");
  EXPECT_EQ(View.AdviceCaption, "");
  EXPECT_FALSE(View.HintRed);
  EXPECT_EQ(View.Commands[TPostCommand::Par2],
            "par2 create -s34560000 -r10 -- post.par2 post.part*.rar");
  EXPECT_EQ(View.Boxes[TPostBox::PostSize], "1 TB");

  Presenter->FormClose();
  EXPECT_EQ(owner.Calls.back(), "Closed");
  EXPECT_EQ(owner.Open, nullptr);

  // A dialog gone without its close is forgotten all the same; one of no window asks nothing.
  Presenter.emplace(
      View, Mb15At3000, TFilesizeType::fstMB, Settings, TShell::Posix, [this] { return Now; },
      &owner);
  Presenter->FormCreate();
  Presenter.reset();
  EXPECT_THAT(owner.Calls,
              ElementsAre("Opened", "Lines 3840", "Size 33", "Closed", "Opened", "Closed"));
  Settings = {"15 GB", 0, "post", 0};
  Open(Mb15At3000);
  EXPECT_EQ(View.AdviceCaption, "Use 3,840 lines");
  Presenter->BnUseAdviceClick();
  EXPECT_EQ(View.AdviceCaption, "Use 3,840 lines");
}

// The recovery command's label and its copy button's words name the tool chosen, as the command
// starts.
TEST_F(PostPresenterTest, TheRecoveryLineIsNamedAfterTheTool) {
  struct {
    int tool;
    const char* label;
    const char* tip;
  } const cases[] = {
      {0, "par2:", "Copy the par2 command"},
      {1, "parpar:", "Copy the parpar command"},
      {2, "par2j:", "Copy the par2j command"},
  };
  Settings = {"4", 3, "post", 10};
  Open(Mb15At3000);
  for (const auto& c : cases) {
    View.Tool = c.tool;
    Presenter->CbRecoveryToolChange();
    EXPECT_EQ(View.ToolLabel, c.label);
    EXPECT_EQ(View.CopyTip, c.tip);
    EXPECT_THAT(View.Commands[TPostCommand::Par2],
                ::testing::StartsWith(std::string(c.label).substr(0, std::strlen(c.label) - 1)));
  }
  SetTextLanguage(Language("de"));
  Settings.RecoveryTool = 2;
  Open(Mb15At3000);
  EXPECT_EQ(View.CopyTip, "par2j-Befehl kopieren");
}

// Every file the plan makes is named after the post; a name that makes one longer than file
// systems take (255 bytes, or UTF-16 units for Windows' shells) is red with the longest that works,
// as korvanta-calc refuses it, and no command names such files. The longest here is the first
// recovery file, name.vol0000+001.par2: 17 more.
TEST_F(PostPresenterTest, ANameThatMakesTooLongFileNamesIsRed) {
  const auto repeated = [](const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
      text += piece;
    return text;
  };
  struct {
    const char* name;
    std::string postName;
    TShell shell;
    std::string reasonStart;
  } const cases[] = {
      {"238 bytes fit", repeated("a", 238), TShell::Posix, ""},
      {"239 bytes do not", repeated("a", 239), TShell::Posix,
       "'" + repeated("a", 239) + "' makes a file name of 256 bytes ('" + repeated("a", 239) +
           ".vol0000+001.par2'), more than the 255 that file systems take: a name of at most 238 "
           "bytes works."},
      {"238 two-byte characters are 476 bytes", repeated("\303\251", 238), TShell::Posix,
       "'" + repeated("\303\251", 238) + "' makes a file name of 493 bytes"},
      {"but 238 UTF-16 units for cmd", repeated("\303\251", 238), TShell::Cmd, ""},
      {"where a character beyond U+FFFF takes two", repeated("\360\237\216\254", 120),
       TShell::PowerShell,
       "'" + repeated("\360\237\216\254", 120) + "' makes a file name of 257 UTF-16 units"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Settings = {"4", 3, c.postName, 10};
    Open(Mb15At3000, c.shell);
    EXPECT_THAT(View.Reasons[TPostBox::PostName], ::testing::StartsWith(c.reasonStart));
    EXPECT_EQ(View.Red[TPostBox::PostName], !c.reasonStart.empty());
    if (!c.reasonStart.empty()) {
      EXPECT_EQ(View.Commands[TPostCommand::Rar], "---");
      EXPECT_EQ(View.Commands[TPostCommand::Par2], "---");
      EXPECT_EQ(View.Commands[TPostCommand::Nyuu], "---");
    }
  }
}
