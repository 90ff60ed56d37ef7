// The post dialog's behaviour, once for the three front-ends: the presenter against a recording
// view that holds the controls' state and logs what the presenter asks of it. The figures are
// korvanta-calc's for the same inputs (--post SIZE --redundancy R --name NAME --commands ...);
// the end-to-end scenarios compare the windows with korvanta-calc itself.
#include "PostPresenter.h"

#include "CalcErrors.h"
#include "RowName.h"
#include "Texts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace korvanta;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const char* BoxName(TPostBox box) {
  switch (box) {
  case TPostBox::PostSize: return "Size";
  case TPostBox::PostSizeType: return "Unit";
  case TPostBox::PostName: return "Name";
  case TPostBox::Redundancy: return "Redundancy";
  }
  return "?";
}

class TRecordingView final : public TPostView {
public:
  std::map<TPostBox, std::string> Boxes;
  int Unit = -1;
  std::vector<std::string> UnitList;
  int Min = -1, Max = -1;
  std::map<TPostResult, std::string> Results;
  std::string Hint;
  std::map<TPostCommand, std::string> Commands;
  std::map<TPostBox, bool> Red;
  std::map<TPostBox, std::string> Reasons;
  std::vector<std::string> Files;    // the files the user picks
  std::optional<std::string> Folder; // the folder the user picks
  std::vector<std::string> Calls;    // copies, picks, close

  std::string BoxText(TPostBox box) override { return Boxes[box]; }
  void SetBoxText(TPostBox box, const std::string& text) override { Boxes[box] = text; }
  void SetBoxList(TPostBox, std::span<const std::string_view> items) override {
    UnitList.assign(items.begin(), items.end());
  }
  int PostSizeTypeIndex() override { return Unit; }
  void SetPostSizeTypeIndex(int index) override { Unit = index; }
  void SetUpDownRange(int min, int max) override {
    Min = min;
    Max = max;
  }
  void PaintRed(TPostBox box, bool red) override {
    EXPECT_NE(Red[box], red) << "painted twice";
    Red[box] = red;
  }
  void ShowReason(TPostBox box, const std::string& reason) override {
    EXPECT_NE(Reasons[box], reason) << "told twice";
    Reasons[box] = reason;
  }
  void ShowResult(TPostResult field, const std::string& text) override { Results[field] = text; }
  void ShowPar2Hint(const std::string& hint) override { Hint = hint; }
  void ShowCommand(TPostCommand command, const std::string& text) override {
    Commands[command] = text;
  }
  void SetClipboardText(const std::string& text) override { Calls.push_back("Copy " + text); }
  std::vector<std::string> ChooseFiles() override {
    Calls.push_back("Choose files");
    return Files;
  }
  std::optional<std::string> ChooseFolder() override {
    Calls.push_back("Choose folder");
    return Folder;
  }
  void Close() override { Calls.push_back("Close"); }

  std::vector<std::string> RedBoxes() {
    std::vector<std::string> red;
    for (const auto& [box, isRed] : Red)
      if (isRed)
        red.push_back(BoxName(box));
    return red;
  }
};

// The main window's RAR file and PAR2 block, as korvanta-calc calculates them.
const TVolumeSizes Mb15At3000{15728640, 3000, 15744000, 384000, 41};
const TVolumeSizes Mb100At3000{104857600, 3000, 104832000, 384000, 273};
const TVolumeSizes Kb50At3000{51200, 3000, 0, 384000, 0}; // holds no block

class PostPresenterTest : public ::testing::Test {
protected:
  void SetUp() override { SetTextLanguage(Language("en")); }
  void TearDown() override { SetTextLanguage(Dutch); }

  TPostPresenter& Open(const TVolumeSizes& volume, TShell shell = TShell::Posix,
                       TFilesizeType unit = TFilesizeType::fstMB) {
    View.Red.clear(); // a dialog opened again starts with its boxes unpainted
    View.Reasons.clear();
    Presenter.emplace(View, volume, unit, Settings, shell,
                      [this](const std::vector<std::string>& paths) {
                        Summed.push_back(paths);
                        if (SumFails)
                          throw ECalcError("'gone' does not exist");
                        return std::int64_t{5000000007};
                      });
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

  TRecordingView View;
  TPostSettings Settings;
  std::optional<TPostPresenter> Presenter;
  std::vector<std::vector<std::string>> Summed;
  bool SumFails = false;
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
            "RAR files of 15744000 bytes, PAR2 blocks of 384000 bytes");
  EXPECT_EQ(View.Results[TPostResult::RarFiles], "273, the last one 12599296 bytes");
  EXPECT_EQ(View.Results[TPostResult::Par2Blocks], "11185");
  EXPECT_EQ(View.Results[TPostResult::Recovery], "11 files, 1119 blocks, 447861396 bytes");
  EXPECT_EQ(View.Results[TPostResult::Upload], "12357 articles, 4742828692 bytes");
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
  bool hint; // the hint on par2's limit or on a RAR file of no block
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
     "321, the last one 8506573 bytes",
     "13143",
     "10 files, 657 blocks, 270623188 bytes",
     "13853 articles, 5317209761 bytes",
     "rar a -v15744000b -- 'my post.rar'",
     "par2 create -s384000 -r5 -- 'my post'.par2 'my post'.part*.rar",
     false},
    {"DecimalPointAndBlanksAround",
     Mb15At3000,
     TShell::Posix,
     " 4.7 ",
     3,
     "my post",
     "5",
     {},
     "321, the last one 8506573 bytes",
     "13143",
     "10 files, 657 blocks, 270623188 bytes",
     "13853 articles, 5317209761 bytes",
     "rar a -v15744000b -- 'my post.rar'",
     "par2 create -s384000 -r5 -- 'my post'.par2 'my post'.part*.rar",
     false},
    // Beyond par2's limit: red with the advice, and par2's block of two whole articles.
    {"BeyondPar2sLimit",
     Mb100At3000,
     TShell::Posix,
     "20",
     3,
     "post",
     "10",
     {},
     "205, the last one 89108480 bytes",
     "55925",
     "12 files, 2807 blocks, 2202856300 bytes",
     "61667 articles, 23677692780 bytes",
     "rar a -v104832000b -- post.rar",
     "par2 create -s768000 -r10 -- post.par2 post.part*.rar",
     true},
    {"NoRecoveryAtAll",
     Mb15At3000,
     TShell::Posix,
     "1000",
     0,
     "post",
     "0",
     {},
     "1, the last one 1000 bytes",
     "1",
     "0 files, 0 blocks, 432 bytes",
     "2 articles, 1432 bytes",
     "rar a -v15744000b -- post.rar",
     "par2 create -s384000 -c0 -- post.par2 post.part*.rar",
     false},
    {"ForCmd",
     Mb15At3000,
     TShell::Cmd,
     "1000",
     0,
     "my post",
     "0",
     {},
     "1, the last one 1000 bytes",
     "1",
     "0 files, 0 blocks, 436 bytes",
     "2 articles, 1436 bytes",
     "rar a -v15744000b -- \"my post.rar\"",
     "par2 create -s384000 -c0 -- \"my post.par2\" \"my post.part*.rar\"",
     false},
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
     false},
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
     false},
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
     false},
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
     false},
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
     false},
    // A unit typed in the box wins over the list's.
    {"TheUnitTypedToo",
     Mb15At3000,
     TShell::Posix,
     "4.7 GB",
     0,
     "post",
     "10",
     {},
     "321, the last one 8506573 bytes",
     "13143",
     "11 files, 1314 blocks, 526598120 bytes",
     "14519 articles, 5573184693 bytes",
     "rar a -v15744000b -- post.rar",
     "par2 create -s384000 -r10 -- post.par2 post.part*.rar",
     false},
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
     "204600263323, the last one 256000 bytes",
     "8388610796203",
     "---",
     "---",
     "rar a -v15744000b -- post.rar",
     "---",
     true},
    {"RedundancyAbove100",
     Mb15At3000,
     TShell::Posix,
     "1000",
     0,
     "post",
     "101",
     {"Redundancy"},
     "1, the last one 1000 bytes",
     "1",
     "---",
     "---",
     "rar a -v15744000b -- post.rar",
     "---",
     false},
    {"RedundancyNoNumber",
     Mb15At3000,
     TShell::Posix,
     "1000",
     0,
     "post",
     "10%",
     {"Redundancy"},
     "1, the last one 1000 bytes",
     "1",
     "---",
     "---",
     "rar a -v15744000b -- post.rar",
     "---",
     false},
    {"NameWithAFolder",
     Mb15At3000,
     TShell::Posix,
     "1000",
     0,
     "a/b",
     "10",
     {"Name"},
     "1, the last one 1000 bytes",
     "1",
     "---",
     "---",
     "---",
     "---",
     false},
    {"NameEmpty",
     Mb15At3000,
     TShell::Posix,
     "1000",
     0,
     "",
     "10",
     {"Name"},
     "1, the last one 1000 bytes",
     "1",
     "---",
     "---",
     "---",
     "---",
     false},
    {"NameWithAWildcard",
     Mb15At3000,
     TShell::Posix,
     "1000",
     0,
     "a*",
     "10",
     {"Name"},
     "1, the last one 1000 bytes",
     "1",
     "---",
     "---",
     "---",
     "---",
     false},
    {"NameThatCmdCannotQuote",
     Mb15At3000,
     TShell::Cmd,
     "1000",
     0,
     "100%",
     "10",
     {"Name"},
     "1, the last one 1000 bytes",
     "1",
     "---",
     "---",
     "---",
     "---",
     false},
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
     true},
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
  EXPECT_EQ(!View.Hint.empty(), row.hint) << View.Hint;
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

TEST_F(PostPresenterTest, TheHintSaysWhyAndHowAsKorvantaCalcAdvises) {
  Open(Mb100At3000);
  PickUnit(3);
  Type(TPostBox::PostSize, "20");
  EXPECT_EQ(View.Hint,
            "More than 32768 PAR2 blocks in the set: par2 refuses such a post.\n"
            "Servers take at most 5000 yEnc lines per article; with PAR2 blocks of 2 whole "
            "articles (par2 -s = 2 x the PAR2 block size) it fits, but a lost article then costs "
            "a block of 2 articles.");
  // Back within the limit, the hint goes.
  Type(TPostBox::PostSize, "2");
  EXPECT_EQ(View.Hint, "");
  // The main window's hint on a RAR file of no block, for want of any plan.
  Open(Kb50At3000, TShell::Posix, TFilesizeType::fstKB);
  EXPECT_THAT(View.Hint, ::testing::StartsWith("A RAR file of 0 PAR2 blocks protects nothing."));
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
  for (const TTyped& typed : {TTyped{"4.7GB", 3, "321, the last one 8506573 bytes"},
                              TTyped{"4.7 GB", 3, "321, the last one 8506573 bytes"},
                              TTyped{"4,7 GiB", 3, "321, the last one 8506573 bytes"},
                              TTyped{"700k", 1, "1, the last one 716800 bytes"},
                              TTyped{"1 TB", 4, "69837, the last one 13643776 bytes"},
                              TTyped{"1000 bytes", 0, "1, the last one 1000 bytes"},
                              TTyped{"3", 0, "1, the last one 3 bytes"}}) {
    Type(TPostBox::PostSize, typed.text);
    EXPECT_EQ(View.Unit, typed.unit) << typed.text;
    EXPECT_EQ(View.Results[TPostResult::RarFiles], typed.rarFiles) << typed.text;
    EXPECT_THAT(View.RedBoxes(), IsEmpty()) << typed.text;
  }
  Type(TPostBox::PostSize, "4.7 GB");
  PickUnit(2);
  EXPECT_EQ(View.Boxes[TPostBox::PostSize], "4.7 MB");
  EXPECT_EQ(View.Results[TPostResult::RarFiles], "1, the last one 4928307 bytes");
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
  EXPECT_EQ(View.Unit, 0);
  Type(TPostBox::PostSize, "4.7");
  EXPECT_THAT(View.RedBoxes(), ElementsAre("Size"));
  EXPECT_THAT(View.Reasons[TPostBox::PostSize], ::testing::HasSubstr("'4.7 GB'"));
  PickUnit(3);
  EXPECT_THAT(View.RedBoxes(), IsEmpty());
  EXPECT_EQ(View.Results[TPostResult::RarFiles], "321, the last one 8506573 bytes");
  Presenter->BnChooseFilesClick();
  Type(TPostBox::PostSize, "4.7 GB");
  EXPECT_EQ(View.Unit, 3);
  EXPECT_THAT(View.RedBoxes(), IsEmpty());
}

// The whole plan as one text, each line as the dialog shows it: the inputs, every figure with
// its label, the advice, every command; a red box's reason under its input.
TEST_F(PostPresenterTest, CopyPlanPutsTheWholePlanAsShownOnTheClipboard) {
  Settings = {"20", 3, "post", 10};
  Open(Mb100At3000);
  Presenter->BnCopyPlanClick();
  ASSERT_EQ(View.Calls.size(), 1u);
  EXPECT_EQ(View.Calls[0], "Copy Size of the post: 20 GB\n"
                           "Name: post\n"
                           "Recovery (%): 10\n"
                           "RAR files of 104832000 bytes, PAR2 blocks of 384000 bytes\n"
                           "RAR files: 205, the last one 89108480 bytes\n"
                           "PAR2 blocks in the set: 55925\n" +
                               View.Hint + "\n" +
                               "Recovery files: 12 files, 2807 blocks, 2202856300 bytes\n"
                               "To upload: 61667 articles, 23677692780 bytes\n"
                               "rar: rar a -v104832000b -- post.rar\n"
                               "par2: par2 create -s768000 -r10 -- post.par2 post.part*.rar\n");
  EXPECT_THAT(View.Hint, ::testing::StartsWith("More than 32768 PAR2 blocks"));
  // Every figure and command as shown, also when there is none.
  View.Calls.clear();
  Type(TPostBox::Redundancy, "150");
  Type(TPostBox::PostSize, "4GB");
  Presenter->BnCopyPlanClick();
  EXPECT_EQ(View.Calls.at(0), "Copy Size of the post: 4GB\n"
                              "Name: post\n"
                              "Recovery (%): 150\n"
                              "'150' is not from 0 to 100\n"
                              "RAR files of 104832000 bytes, PAR2 blocks of 384000 bytes\n"
                              "RAR files: 41, the last one 101687296 bytes\n"
                              "PAR2 blocks in the set: 11185\n"
                              "Recovery files: ---\n"
                              "To upload: ---\n"
                              "rar: rar a -v104832000b -- post.rar\n"
                              "par2: ---\n");
}

// A pick gives the exact sum in bytes, the unit Bytes and the pick's base name; a cancelled pick
// and one that cannot be read change nothing.
TEST_F(PostPresenterTest, PicksPutTheirSumAndNameIntoTheBoxes) {
  Settings = {"4", 3, "post", 10};
  Open(Mb15At3000);
  View.Files = {"/home/user/holiday/one.mkv", "/home/user/holiday/two.mkv"};
  Presenter->BnChooseFilesClick();
  EXPECT_EQ(View.Boxes[TPostBox::PostSize], "5000000007");
  EXPECT_EQ(View.Unit, 0);
  EXPECT_EQ(View.Boxes[TPostBox::PostName], "one.mkv");
  EXPECT_EQ(View.Results[TPostResult::RarFiles], "318, the last one 9152007 bytes");
  View.Folder = "/home/user/holiday/";
  Presenter->BnChooseFolderClick();
  EXPECT_EQ(View.Boxes[TPostBox::PostName], "holiday");
  EXPECT_THAT(Summed, ElementsAre(View.Files, std::vector<std::string>{"/home/user/holiday/"}));

  View.Files.clear();
  View.Folder.reset();
  Type(TPostBox::PostSize, "7");
  Presenter->BnChooseFilesClick();
  Presenter->BnChooseFolderClick();
  View.Folder = "/gone";
  SumFails = true;
  EXPECT_THROW(Presenter->BnChooseFolderClick(), ECalcError);
  EXPECT_EQ(View.Boxes[TPostBox::PostSize], "7");
  EXPECT_EQ(View.Boxes[TPostBox::PostName], "holiday");
  EXPECT_EQ(Summed.size(), 3u);
}

// A drop goes the way of a pick of the same paths: the dialog shows afterwards what it shows
// after the pick, and the paths are summed as dropped, once. A drop of nothing changes nothing,
// and one that cannot be read raises for the error box and leaves the inputs as they were.
struct TDropCase {
  const char* name;
  std::vector<std::string> dropped;
  bool sumFails;
  std::string size, postName; // after the drop
};

void PrintTo(const TDropCase& c, std::ostream* out) { *out << c.name; }

const TDropCase DropCases[] = {
    {"Files", {"/home/user/holiday/one", "/home/user/holiday/two"}, false, "5000000007", "one"},
    {"AFolder", {"/home/user/My Holiday/"}, false, "5000000007", "My Holiday"},
    {"AFolderAndAFile",
     {"/home/user/Holiday", "/home/user/extra.nfo"},
     false,
     "5000000007",
     "Holiday"},
    {"Nothing", {}, false, "7", "post"},
    {"Unreadable", {"/gone"}, true, "7", "post"},
};

class PostPresenterDrop : public PostPresenterTest,
                          public ::testing::WithParamInterface<TDropCase> {};

TEST_P(PostPresenterDrop, PicksWhatWasDroppedAsTheButtonsPick) {
  const TDropCase& row = GetParam();
  Settings = {"7", 3, "post", 10};
  SumFails = row.sumFails;
  Open(Mb15At3000);
  if (row.sumFails)
    EXPECT_THROW(Presenter->FormDrop(row.dropped), ECalcError);
  else
    Presenter->FormDrop(row.dropped);
  EXPECT_EQ(View.Boxes[TPostBox::PostSize], row.size);
  EXPECT_EQ(View.Boxes[TPostBox::PostName], row.postName);
  if (row.dropped.empty())
    EXPECT_THAT(Summed, IsEmpty());
  else
    EXPECT_THAT(Summed, ElementsAre(row.dropped));
  EXPECT_THAT(View.Calls, IsEmpty()); // no chooser, no beep

  // The same paths picked in a dialog of the same values.
  TRecordingView dropped = View;
  View = {};
  Summed.clear();
  Open(Mb15At3000);
  View.Files = row.dropped;
  try {
    Presenter->BnChooseFilesClick();
  } catch (const ECalcError&) {
  }
  EXPECT_EQ(View.Boxes, dropped.Boxes);
  EXPECT_EQ(View.Unit, dropped.Unit);
  EXPECT_EQ(View.Results, dropped.Results);
  EXPECT_EQ(View.Commands, dropped.Commands);
  EXPECT_EQ(View.RedBoxes(), dropped.RedBoxes());
}

INSTANTIATE_TEST_SUITE_P(Drops, PostPresenterDrop, ::testing::ValuesIn(DropCases), RowName());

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
  TRecordingView view;
  TPostSettings settings;
  TPostPresenter presenter(view, Mb15At3000, TFilesizeType::fstMB, settings, TShell::Posix);
  presenter.FormCreate();
  EXPECT_EQ(view.Results[TPostResult::Volume],
            "RAR bestanden van 15744000 bytes, PAR2 blocks van 384000 bytes");
  EXPECT_EQ(view.Results[TPostResult::RarFiles], "273, het laatste 12599296 bytes");
  EXPECT_EQ(view.Results[TPostResult::Recovery], "11 bestanden, 1119 blocks, 447861396 bytes");
  EXPECT_EQ(view.Results[TPostResult::Upload], "12357 artikelen, 4742828692 bytes");
}

} // namespace
