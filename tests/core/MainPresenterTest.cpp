// The main window's behaviour, once for both front-ends: the presenter against a recording view
// that holds the controls' state and logs what the presenter asks of it. Whether a real key,
// click or wheel reaches these handlers, and how red or a tooltip looks, is each front-end's
// own test (tests/ui/MainTest.cpp, tests/win/MainWindowTest.cpp).
#include "MainPresenter.h"

#include "Conversions.h"
#include "PostPlan.h"
#include "RecordingPostView.h"
#include "RowName.h"
#include "Texts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace korvanta;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// These short names become part of the log entries, so the expected logs below depend on their
// exact spelling.
const char* BoxName(TMainBox box) {
  switch (box) {
  case TMainBox::GewensteRar: return "Rar";
  case TMainBox::YEncLines: return "Lines";
  case TMainBox::FilesizeType: return "Unit";
  }
  return "?";
}

class TRecordingView final : public TMainView {
public:
  std::string Rar = "15";
  std::string LinesText = "3000";
  int Position = 3000;
  int Unit = 2;
  std::vector<std::string> RarList, LinesList, UnitList;
  int Min = 0, Max = 0, Increment = 0;
  TSize Frame{310, 150};
  TPoint Place{40, 30};
  TSize Screen{1024, 768};
  std::vector<TRect> Areas; // none known: the frame stays where it is put
  bool Placeable = true;
  std::vector<std::string> Calls;
  // Set after the presenter is constructed, because each needs the other. It must be set before
  // anything reaches Close, which uses it without a null check.
  TMainPresenter* Presenter = nullptr;

  std::string BoxText(TMainBox box) override {
    Calls.push_back(std::string("Read ") + BoxName(box));
    return box == TMainBox::GewensteRar ? Rar : LinesText;
  }
  void SetBoxText(TMainBox box, const std::string& text) override {
    Calls.push_back(std::string("Text ") + BoxName(box) + " " + text);
    (box == TMainBox::GewensteRar ? Rar : LinesText) = text;
  }
  void SetBoxList(TMainBox box, std::span<const std::string_view> items) override {
    auto& list = box == TMainBox::GewensteRar ? RarList
                 : box == TMainBox::YEncLines ? LinesList
                                              : UnitList;
    list.assign(items.begin(), items.end());
  }
  void SetUpDownRange(int min, int max, int increment) override {
    Min = min;
    Max = max;
    Increment = increment;
  }
  int UpDownPosition() override {
    Calls.push_back("Read Position");
    return Position;
  }
  // As both up-downs do: a change of position is announced first and written into the box.
  void SetUpDownPosition(int position) override {
    Calls.push_back("Position " + std::to_string(position));
    if (position == Position)
      return;
    bool allow = true;
    if (Presenter != nullptr)
      Presenter->UdLinesChanging(allow);
    Position = position;
    LinesText = std::to_string(position);
  }
  int FilesizeTypeIndex() override {
    Calls.push_back("Read Unit");
    return Unit;
  }
  void SetFilesizeTypeIndex(int index) override {
    Calls.push_back("Unit " + std::to_string(index));
    Unit = index;
  }
  void Beep() override { Calls.push_back("Beep"); }
  void PaintRed(TMainBox box, bool red) override {
    Calls.push_back(std::string(red ? "Red " : "Normal ") + BoxName(box));
  }
  void FocusBack(TMainBox box) override { Calls.push_back(std::string("Focus ") + BoxName(box)); }
  void ShowResult(TMainResult field, const std::string& text) override {
    const char* name = field == TMainResult::MeestEfficientRar   ? "RarSize "
                       : field == TMainResult::MeestEfficientPar ? "ParSize "
                                                                 : "Blocks ";
    Calls.push_back(name + text);
  }
  void ShowPar2LimitHint(const std::string& hint) override { Calls.push_back("Hint " + hint); }
  void SetClipboardText(const std::string& text) override { Calls.push_back("Copy " + text); }
  void OpenAddress(const std::string& address) override { Calls.push_back("Open " + address); }
  void ShowFormInfo() override { Calls.push_back("Info"); }
  // The dialog as a user leaves it: its values changed to PostAtClose when that is set.
  void ShowFormPost(const TVolumeSizes& volume, TFilesizeType unit, TPostSettings& settings,
                    const std::vector<std::string>& dropped, TPostOwner& owner) override {
    std::string call =
        "Post " + std::to_string(volume.desiredBytes) + " " + std::to_string(volume.lines) + " " +
        std::to_string(volume.rarVolumeSize) + " " + std::to_string(volume.par2BlockSize) + " " +
        std::to_string(volume.blocksPerVolume) + " unit " + std::to_string(static_cast<int>(unit)) +
        " with " + settings.PostSize + " " + settings.PostName;
    for (const std::string& path : dropped)
      call += " dropped " + path;
    Calls.push_back(call);
    if (PostAtClose)
      settings = *PostAtClose;
    if (RealPostDialog) {
      Post.emplace(PostView, volume, unit, settings, TShell::Posix, &std::chrono::steady_clock::now,
                   &owner);
      Post->FormCreate();
      if (!dropped.empty())
        Post->FormDrop(dropped);
    }
  }
  void ActivateFormPost() override { Calls.push_back("Activate post"); }
  void CloseFormPost() override {
    Calls.push_back("Close post");
    if (Post) {
      Post->FormClose();
      Post.reset();
    }
  }
  std::optional<TPostSettings> PostAtClose;
  // A real post dialog over a recording view, open from ShowFormPost to CloseFormPost.
  bool RealPostDialog = false;
  TRecordingPostView PostView;
  std::optional<TPostPresenter> Post;
  void Close() override {
    Calls.push_back("Close");
    Presenter->FormClose();
  }
  TSize FrameSize() override { return Frame; }
  TPoint FrameTopLeft() override { return Place; }
  TSize ScreenSize() override { return Screen; }
  void MoveFrame(TPoint topLeft) override {
    Calls.push_back("Move " + std::to_string(topLeft.X) + "," + std::to_string(topLeft.Y));
    Place = topLeft;
  }
  std::vector<TRect> WorkAreas() override { return Areas; }
  bool CanPlaceFrame() override { return Placeable; }
};

// A store in memory: what it holds, what was saved, and a save that fails while Refuse is set.
struct TMemoryStore {
  std::optional<TSettings> Stored = TSettings{"15", 3000, TFilesizeType::fstMB, 0, 0};
  std::vector<TSettings> Saved;
  TPostSettings Post;
  std::vector<TPostSettings> SavedPost;
  bool Refuse = false;

  TSettingsStore Store() {
    return {[this] { return Stored; },
            [this](const TSettings& settings) {
              if (Refuse)
                throw Exception("Cannot write the settings");
              Saved.push_back(settings);
            },
            [this] { return Post; },
            [this](const TPostSettings& post) { SavedPost.push_back(post); }};
  }
};

// A presenter over the recording view, created and shown as a window is, the log then cleared.
class MainPresenterTest : public ::testing::Test {
protected:
  // FormCreate fills the lists and the range and FormShow then applies the stored settings, so
  // each test starts at 15 MB and 3000 lines with the frame at 0,0. The link back to the presenter
  // is set first because moving the up-down calls it.
  MainPresenterTest() : Presenter(View, Memory.Store()) {
    View.Presenter = &Presenter;
    Presenter.FormCreate();
    Presenter.FormShow();
    View.Calls.clear();
  }

  // The inputs as a user leaves them: the size's text, the unit, the up-down's position.
  void Inputs(const std::string& size, int unit, int lines) {
    // Writes the fields directly and so logs nothing and triggers no change handler; the position
    // and its text are kept equal, as they are after a real step.
    View.Rar = size;
    View.Unit = unit;
    View.Position = lines;
    View.LinesText = std::to_string(lines);
  }

  // Declaration order matters: Presenter is built from View and from Memory's functions, so it has
  // to be constructed after them and destroyed before them.
  TRecordingView View;
  TMemoryStore Memory;
  TMainPresenter Presenter;
};

TEST(MainPresenterForm, IsFilledWithTheListsTheRangeAndTheStartValues) {
  TRecordingView view;
  TMainPresenter presenter(view, {});
  view.Presenter = &presenter;
  // Moves the position off 3000 so that FormCreate has to make a real change; otherwise the view's
  // own start value would satisfy the check below.
  view.Position = 0;
  presenter.FormCreate();
  EXPECT_THAT(view.RarList, ElementsAre("5", "10", "15", "20", "25", "30", "35", "40", "45", "50"));
  EXPECT_THAT(view.LinesList, ElementsAre("3000", "4000", "5000"));
  EXPECT_THAT(view.UnitList, ElementsAre("Bytes", "KB", "MB"));
  EXPECT_EQ(view.Rar, "50");
  EXPECT_EQ(view.Min, 1);
  EXPECT_EQ(view.Max, 10000);
  EXPECT_EQ(view.Increment, 1000);
  EXPECT_EQ(view.Position, 3000);
  EXPECT_EQ(view.LinesText, "3000");
}

// The size text is applied as stored, without a check: "abc" goes into the box as it is. Top 120
// and left 80 come out as "Move 80,120", horizontal first.
TEST(MainPresenterShow, AppliesTheStoredSizeLinesUnitThenThePlace) {
  TRecordingView view;
  TMemoryStore memory;
  memory.Stored = TSettings{"abc", 5000, TFilesizeType::fstKB, 120, 80};
  TMainPresenter presenter(view, memory.Store());
  view.Presenter = &presenter;
  presenter.FormCreate();
  view.Calls.clear();
  presenter.FormShow();
  EXPECT_THAT(view.Calls, ElementsAre("Text Rar abc", "Position 5000", "Unit 1", "Move 80,120"));
}

// Nothing stored: 15 MB at 3000 lines, the frame centred on the screen, each half truncated.
TEST(MainPresenterShow, WithoutStoredSettingsTakesTheDefaultsCentred) {
  TRecordingView view;
  view.Frame = {305, 151};
  view.Screen = {1024, 768};
  TMemoryStore memory;
  memory.Stored.reset();
  TMainPresenter presenter(view, memory.Store());
  view.Presenter = &presenter;
  presenter.FormCreate();
  view.Calls.clear();
  presenter.FormShow();
  EXPECT_THAT(view.Calls,
              ElementsAre("Text Rar 15", "Position 3000", "Unit 2",
                          "Move " + std::to_string(512 - 152) + "," + std::to_string(384 - 75)));
}

struct TStoredLinesCase {
  const char* name;
  std::int32_t stored;
  int position;
};

class MainPresenterStoredLines : public ::testing::TestWithParam<TStoredLinesCase> {};

// The presenter first cuts the value to 16 signed bits and then limits it to 1 through 10000, in
// that order. Limiting first would turn 70000 into 10000 instead of 4464.
TEST_P(MainPresenterStoredLines, TakeTheLow16BitsSignedWithinTheRange) {
  TRecordingView view;
  TMainPresenter presenter(view, {});
  view.Presenter = &presenter;
  presenter.SetYEncLines(GetParam().stored);
  EXPECT_EQ(view.Position, GetParam().position);
  EXPECT_EQ(presenter.GetYEncLines(), GetParam().position);
}

// 70000 - 65536 = 4464 is in range and stays. 65535 becomes -1 and 40000 becomes -25536, both
// below the range and so raised to 1, while 20000 fits in 16 bits and is lowered to 10000.
INSTANTIATE_TEST_SUITE_P(
    MainPresenter, MainPresenterStoredLines,
    ::testing::Values(TStoredLinesCase{"plain", 5000, 5000},
                      TStoredLinesCase{"keepsItsLow16Bits", 70000, 4464},
                      TStoredLinesCase{"minusOneToTheLowerBound", 65535, 1},
                      TStoredLinesCase{"highBitNegativeToTheLowerBound", 40000, 1},
                      TStoredLinesCase{"zeroToTheLowerBound", 0, 1},
                      TStoredLinesCase{"aboveTheRangeToTheUpperBound", 20000, 10000}),
    RowName());

// Bereken: the three results as shown, after an optional earlier calculation.
// The hint on a block count of 0 at 3000 lines, up to the size that holds a block.
const std::string NoBlockAt3000Lines =
    "Een RAR bestand van 0 PAR2 blocks beschermt niets.\nBij 3000 yEnc lines per artikel houdt "
    "een RAR bestand een block vanaf een gewenste grootte van ";

// Bereken: the three results as shown, after an optional earlier calculation.
struct TCalculationCase {
  const char* name;
  const char* before; // size calculated first at the same unit and lines, if any
  const char* size;
  int unit;
  int lines;
  std::vector<std::string> shown; // what the view was told, hint included
};

class MainPresenterCalculation : public MainPresenterTest,
                                 public ::testing::WithParamInterface<TCalculationCase> {
protected:
  void SetUp() override { SetTextLanguage(Dutch); }
};

TEST_P(MainPresenterCalculation, ShowsTheResultsThatChangedTheBlocksAndTheHint) {
  const TCalculationCase& row = GetParam();
  if (*row.before != '\0') {
    Inputs(row.before, row.unit, row.lines);
    Presenter.AStartCalcExecute();
  }
  Inputs(row.size, row.unit, row.lines);
  View.Calls.clear();
  Presenter.AStartCalcExecute();
  std::vector<std::string> expected{"Read Lines", "Read Position", "Read Unit", "Read Rar"};
  expected.insert(expected.end(), row.shown.begin(), row.shown.end());
  EXPECT_EQ(View.Calls, expected);
}

// The first line of the hint, shared by the rows beyond the limit; the second line names the
// smallest line count that fits.
const std::string Refused =
    "Meer dan 32768 PAR2 blocks per RAR bestand: par2 weigert zo'n bestand.\n";

INSTANTIATE_TEST_SUITE_P(
    MainPresenter, MainPresenterCalculation,
    ::testing::Values(
        TCalculationCase{"fifteenMBAt3000Lines",
                         "",
                         "15",
                         2,
                         3000,
                         {"RarSize 15744000", "ParSize 384000", "Blocks 41", "Hint "}},
        TCalculationCase{"at5000Lines",
                         "",
                         "15",
                         2,
                         5000,
                         {"RarSize 16000000", "ParSize 640000", "Blocks 25", "Hint "}},
        TCalculationCase{"inKB",
                         "",
                         "100000",
                         1,
                         3000,
                         {"RarSize 102528000", "ParSize 384000", "Blocks 267", "Hint "}},
        TCalculationCase{"inBytes",
                         "",
                         "1000000",
                         0,
                         3000,
                         {"RarSize 1152000", "ParSize 384000", "Blocks 3", "Hint "}},
        TCalculationCase{"firstZeroLeavesTheFieldEmpty",
                         "",
                         "0",
                         2,
                         3000,
                         {"ParSize 384000", "Blocks ---", "Hint " + NoBlockAt3000Lines + "1 MB."}},
        TCalculationCase{"laterZeroShowsZero",
                         "15",
                         "0",
                         2,
                         3000,
                         {"RarSize 0", "Blocks ---", "Hint " + NoBlockAt3000Lines + "1 MB."}},
        // Below half a block, in the unit chosen: the hint names the smallest size with a block.
        TCalculationCase{
            "belowHalfABlockInKB",
            "",
            "50",
            1,
            3000,
            {"ParSize 384000", "Blocks ---", "Hint " + NoBlockAt3000Lines + "188 KB."}},
        TCalculationCase{
            "halfABlockInBytes",
            "",
            "192000",
            0,
            3000,
            {"ParSize 384000", "Blocks ---", "Hint " + NoBlockAt3000Lines + "192001 Bytes."}},
        TCalculationCase{
            "unchangedResultsRewriteOnlyTheBlocks", "15", "15", 2, 3000, {"Blocks 41", "Hint "}},
        TCalculationCase{"par2AtItsLimit",
                         "",
                         "4",
                         2,
                         1,
                         {"RarSize 4194304", "ParSize 128", "Blocks 32768", "Hint "}},
        TCalculationCase{"beyondPar2sLimit",
                         "",
                         "7",
                         2,
                         1,
                         {"RarSize 7340032", "ParSize 128", "Blocks 57344",
                          "Hint " + Refused + "Vanaf 2 yEnc lines per artikel past het."}},
        TCalculationCase{"farBeyondPar2sLimit",
                         "",
                         "1000",
                         2,
                         1,
                         {"RarSize 1048576000", "ParSize 128", "Blocks 8192000",
                          "Hint " + Refused + "Vanaf 250 yEnc lines per artikel past het."}},
        TCalculationCase{"backWithinPar2sLimitAfterBeyond",
                         "7",
                         "4",
                         2,
                         1,
                         {"RarSize 4194304", "Blocks 32768", "Hint "}}),
    RowName());

// A size that is no 32-bit number raises after the line count and unit were read; nothing is
// shown and the copy buttons still copy the results shown before.
TEST_F(MainPresenterTest, SizeBeyond32BitsRaisesShowsNothingAndKeepsTheLastResults) {
  Presenter.AStartCalcExecute();
  Inputs("99999999999", 2, 5000);
  View.Calls.clear();
  EXPECT_THROW(Presenter.AStartCalcExecute(), EConvertError);
  EXPECT_THAT(View.Calls, ElementsAre("Read Lines", "Read Position", "Read Unit", "Read Rar"));
  View.Calls.clear();
  Presenter.BnCopyRarFilesizeClick();
  Presenter.BnCopyParBlocksizeClick();
  EXPECT_THAT(View.Calls, ElementsAre("Copy 15744000", "Copy 384000"));
}

// Bereken with a line count box that holds no line count, as Alt+B runs it without an exit
// check: refused as the exit check refuses it, nothing calculated or shown, the results shown
// before kept for the copy buttons. Refused again, the box is already red.
class MainPresenterRefusedLines : public MainPresenterTest,
                                  public ::testing::WithParamInterface<const char*> {};

TEST_P(MainPresenterRefusedLines, CalculateNothing) {
  Inputs("15", 2, 5000);
  Presenter.AStartCalcExecute();
  View.LinesText = GetParam();
  View.Calls.clear();
  Presenter.AStartCalcExecute();
  EXPECT_THAT(View.Calls, ElementsAre("Read Lines", "Beep", "Red Lines", "Focus Lines"));
  EXPECT_TRUE(Presenter.IsRed(TMainBox::YEncLines));
  View.Calls.clear();
  Presenter.AStartCalcExecute();
  Presenter.BnCopyRarFilesizeClick();
  Presenter.BnCopyParBlocksizeClick();
  EXPECT_THAT(View.Calls,
              ElementsAre("Read Lines", "Beep", "Focus Lines", "Copy 16000000", "Copy 640000"));
  EXPECT_EQ(View.Position, 5000);
}

INSTANTIATE_TEST_SUITE_P(MainPresenter, MainPresenterRefusedLines,
                         ::testing::Values("20000", "0", "-5", "99999999999", "abc", ""));

// The count the box shows is the one calculated, also where the up-down has not taken the text
// over (a text longer than Win32's up-down reads): the up-down is then brought to it.
TEST_F(MainPresenterTest, CalculationTakesTheLineCountTheBoxShows) {
  Inputs("15", 2, 3000);
  View.LinesText = "0000000000000000000005000";
  Presenter.AStartCalcExecute();
  EXPECT_THAT(View.Calls,
              ElementsAre("Read Lines", "Read Position", "Position 5000", "Read Unit", "Read Rar",
                          "RarSize 16000000", "ParSize 640000", "Blocks 25", "Hint "));
  EXPECT_EQ(View.Position, 5000);
}

// The copy buttons take the presenter's stored results, not the text in the window, which is why
// they give 0 while the result fields are still empty.
TEST_F(MainPresenterTest, CopyButtonsCopyZeroBeforeAnyCalculationThenTheLastResults) {
  Presenter.BnCopyRarFilesizeClick();
  Presenter.BnCopyParBlocksizeClick();
  EXPECT_THAT(View.Calls, ElementsAre("Copy 0", "Copy 0"));
  Presenter.AStartCalcExecute();
  View.Calls.clear();
  Presenter.BnCopyRarFilesizeClick();
  Presenter.BnCopyParBlocksizeClick();
  EXPECT_THAT(View.Calls, ElementsAre("Copy 15744000", "Copy 384000"));
}

// The reads after "Close" are the save that the view's Close starts through FormClose. The frame's
// place is read as well but does not appear in the log.
TEST_F(MainPresenterTest, CommandsOpenHelpInfoAndClose) {
  Presenter.AShowHelpExecute();
  Presenter.AShowFormInfoExecute();
  Presenter.ACloseFormMainExecute();
  EXPECT_THAT(View.Calls, ElementsAre("Open " + HelpPageAddress(), "Info", "Close", "Read Rar",
                                      "Read Position", "Read Unit"));
}

// The exit check: a text that is no whole number beeps, turns red and takes the focus back, and
// so does a line count outside the up-down's range; any whole number passes as a size, also
// beyond 32 bits.
struct TExitCase {
  const char* name;
  TMainBox box;
  const char* text;
  bool fails;
};

class MainPresenterExitCheck : public MainPresenterTest,
                               public ::testing::WithParamInterface<TExitCase> {};

TEST_P(MainPresenterExitCheck, FailsOnAnythingButAWholeNumberInItsRange) {
  const TExitCase& row = GetParam();
  const bool rar = row.box == TMainBox::GewensteRar;
  (rar ? View.Rar : View.LinesText) = row.text;
  rar ? Presenter.CbGewensteRarExit() : Presenter.CbyEncLinesExit();
  const std::string name = BoxName(row.box);
  if (row.fails)
    EXPECT_THAT(View.Calls, ElementsAre("Read " + name, "Beep", "Red " + name, "Focus " + name));
  else
    EXPECT_THAT(View.Calls, ElementsAre("Read " + name));
  EXPECT_EQ(Presenter.IsRed(row.box), row.fails);
}

INSTANTIATE_TEST_SUITE_P(
    MainPresenter, MainPresenterExitCheck,
    ::testing::Values(TExitCase{"sizeLetters", TMainBox::GewensteRar, "abc", true},
                      TExitCase{"sizeDecimalPoint", TMainBox::GewensteRar, "1.5", true},
                      TExitCase{"sizeEmpty", TMainBox::GewensteRar, "", true},
                      TExitCase{"sizeLoneMinus", TMainBox::GewensteRar, "-", true},
                      TExitCase{"sizeInnerBlank", TMainBox::GewensteRar, "1 5", true},
                      TExitCase{"sizeWholeNumber", TMainBox::GewensteRar, "15", false},
                      TExitCase{"sizeNegative", TMainBox::GewensteRar, "-5", false},
                      TExitCase{"sizeElevenNines", TMainBox::GewensteRar, "99999999999", false},
                      TExitCase{"linesLetters", TMainBox::YEncLines, "abc", true},
                      TExitCase{"linesBlankInside", TMainBox::YEncLines, "3 000", true},
                      TExitCase{"linesDecimalComma", TMainBox::YEncLines, "3,5", true},
                      TExitCase{"linesAboveTheRange", TMainBox::YEncLines, "20000", true},
                      TExitCase{"linesZero", TMainBox::YEncLines, "0", true},
                      TExitCase{"linesNegative", TMainBox::YEncLines, "-5", true},
                      TExitCase{"linesElevenNines", TMainBox::YEncLines, "99999999999", true},
                      TExitCase{"linesLowest", TMainBox::YEncLines, "1", false},
                      TExitCase{"linesHighest", TMainBox::YEncLines, "10000", false},
                      TExitCase{"linesSignedWithLeadingZeros", TMainBox::YEncLines, "+05000",
                                false}),
    RowName());

// Any change turns a red box back, and only that box; a box is painted only when its colour
// changes, so a second failure does not paint again.
struct TChangeCase {
  const char* name;
  TMainBox box;
  // A plain function pointer is enough because the lambdas in the rows capture nothing; each calls
  // one handler of the presenter.
  void (*change)(TMainPresenter&);
};

class MainPresenterChange : public MainPresenterTest,
                            public ::testing::WithParamInterface<TChangeCase> {};

TEST_P(MainPresenterChange, TurnsTheRedBoxBack) {
  const TChangeCase& row = GetParam();
  View.Rar = "abc";
  View.LinesText = "xyz";
  Presenter.CbGewensteRarExit();
  Presenter.CbyEncLinesExit();
  // A second failing exit on a box that is already red: a single change must still turn it back,
  // so red is a state and not a count of failures.
  Presenter.CbGewensteRarExit();
  View.Calls.clear();
  row.change(Presenter);
  const std::string name = BoxName(row.box);
  EXPECT_THAT(View.Calls, ElementsAre("Normal " + name));
  EXPECT_FALSE(Presenter.IsRed(row.box));
  const TMainBox other =
      row.box == TMainBox::GewensteRar ? TMainBox::YEncLines : TMainBox::GewensteRar;
  // The other box failed as well and has to stay red, which shows that the two states are kept
  // apart.
  EXPECT_TRUE(Presenter.IsRed(other));
  View.Calls.clear();
  // With the box already back to normal the same change asks nothing of the view.
  row.change(Presenter);
  EXPECT_THAT(View.Calls, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(MainPresenter, MainPresenterChange,
                         ::testing::Values(TChangeCase{"sizeText", TMainBox::GewensteRar,
                                                       [](TMainPresenter& presenter) {
                                                         presenter.CbGewensteRarChange();
                                                       }},
                                           TChangeCase{"linesText", TMainBox::YEncLines,
                                                       [](TMainPresenter& presenter) {
                                                         presenter.CbyEncLinesChange();
                                                       }},
                                           TChangeCase{"upDownStep", TMainBox::YEncLines,
                                                       [](TMainPresenter& presenter) {
                                                         // Starts as false so that the check below proves the
                                                         // presenter sets it to true itself.
                                                         bool allow = false;
                                                         presenter.UdLinesChanging(allow);
                                                         EXPECT_TRUE(allow);
                                                       }}),
                         RowName());

// The place is read from the view at the close, not taken from the loaded settings. TPoint is {70,
// 90}, so the saved top is 90 and the saved left 70.
TEST_F(MainPresenterTest, CloseSavesTheInputsAndTheFramesPlace) {
  Inputs("25", 1, 4000);
  View.Place = {70, 90};
  Presenter.FormClose();
  ASSERT_EQ(Memory.Saved.size(), 1u);
  EXPECT_EQ(Memory.Saved[0], (TSettings{"25", 4000, TFilesizeType::fstKB, 90, 70}));
}

// The post dialog opens over the calculator's answer for the inputs as Bereken reads them, with
// the post values loaded at the show; what it leaves in them is saved after the five.
TEST_F(MainPresenterTest, PostOpensOverTheCalculationAndItsValuesAreSavedAfterTheFive) {
  Memory.Post = {"20", 3, "holiday", 25};
  Presenter.FormShow();
  Inputs("100", 2, 3000);
  View.Calls.clear();
  Presenter.AShowFormPostExecute();
  EXPECT_THAT(View.Calls, ElementsAre("Read Lines", "Read Position", "Read Unit", "Read Rar",
                                      "Post 104857600 3000 104832000 384000 273 unit 2 with 20 "
                                      "holiday"));
  View.PostAtClose = TPostSettings{"4,7", 4, "other", 0};
  Presenter.AShowFormPostExecute();
  Presenter.FormClose();
  ASSERT_EQ(Memory.Saved.size(), 1u);
  EXPECT_THAT(Memory.SavedPost, ElementsAre(TPostSettings{"4,7", 4, "other", 0}));
}

// The post dialog stays open beside the window: each Bereken plans it anew, Post... again and a
// drop bring the open one forward (the drop handed to it), its advice sets the window's line count
// or desired size and calculates, and the window's close closes it first, so that its values are
// saved with the window's. A dialog closed on its own no longer follows.
TEST_F(MainPresenterTest, ThePostDialogStaysOpenAndFollowsTheWindow) {
  View.RealPostDialog = true;
  Inputs("15", 2, 3000);
  Presenter.AShowFormPostExecute();
  ASSERT_TRUE(View.Post);
  View.PostView.Boxes[TPostBox::PostSize] = "15 GB";
  View.Post->CbPostSizeChange();
  EXPECT_EQ(View.PostView.AdviceCaption, "3.840 lines gebruiken");
  View.Calls.clear();
  View.Post->BnUseAdviceClick();
  EXPECT_THAT(View.Calls, ::testing::IsSupersetOf({"Text Lines 3840", "RarSize 15728640",
                                                   "ParSize 491520", "Blocks 32"}));
  EXPECT_EQ(View.PostView.AdviceCaption, "");
  EXPECT_EQ(View.PostView.Commands[TPostCommand::Par2],
            "par2 create -s491520 -r10 -- post.par2 post.part*.rar");

  View.PostView.Boxes[TPostBox::PostSize] = "1 TB";
  View.Post->CbPostSizeChange();
  Inputs("15", 2, 3000);
  Presenter.AStartCalcExecute();
  EXPECT_EQ(View.PostView.AdviceCaption, "33 MB gebruiken");
  View.Post->BnUseAdviceClick();
  EXPECT_EQ(View.Rar, "33");
  EXPECT_EQ(View.PostView.Commands[TPostCommand::Par2],
            "par2 create -s34560000 -r10 -- post.par2 post.part*.rar");

  View.Calls.clear();
  Presenter.AShowFormPostExecute();
  Presenter.FormDrop({"/nowhere/holiday.mkv"});
  EXPECT_EQ(std::count(View.Calls.begin(), View.Calls.end(), "Activate post"), 2);
  EXPECT_TRUE(std::none_of(View.Calls.begin(), View.Calls.end(),
                           [](const std::string& call) { return call.starts_with("Post "); }));
  ASSERT_EQ(View.PostView.Walks.size(), 1u);
  EXPECT_THAT(View.PostView.Walks[0].second, ElementsAre("/nowhere/holiday.mkv"));

  View.PostView.Boxes[TPostBox::PostName] = "holiday";
  View.Post->EPostNameChange();
  View.Calls.clear();
  Presenter.FormClose();
  EXPECT_EQ(View.Calls.front(), "Close post");
  EXPECT_FALSE(View.Post);
  ASSERT_EQ(Memory.SavedPost.size(), 1u);
  EXPECT_EQ(Memory.SavedPost[0].PostName, "holiday");
  EXPECT_EQ(Memory.SavedPost[0].PostSize, "1 TB");
}

TEST_F(MainPresenterTest, APostDialogClosedOnItsOwnNoLongerFollows) {
  View.RealPostDialog = true;
  Presenter.AShowFormPostExecute();
  ASSERT_TRUE(View.Post);
  View.Post->FormClose();
  const std::string volume = View.PostView.Results[TPostResult::Volume];
  Inputs("50", 2, 3000);
  Presenter.AStartCalcExecute();
  EXPECT_EQ(View.PostView.Results[TPostResult::Volume], volume);
  View.Calls.clear();
  Presenter.FormClose();
  EXPECT_THAT(View.Calls, ::testing::Not(::testing::Contains("Close post")));
  View.Post.reset();
}

// As Bereken: a size that is no whole number raises and a refused line count beeps; either way
// no dialog opens, nor after the close.
TEST_F(MainPresenterTest, PostWithInputsThatCalculateNothingOpensNoDialog) {
  Inputs("15,5", 2, 3000);
  EXPECT_THROW(Presenter.AShowFormPostExecute(), EConvertError);
  Inputs("15", 2, 3000);
  View.LinesText = "20000";
  View.Calls.clear();
  Presenter.AShowFormPostExecute();
  EXPECT_THAT(View.Calls, ElementsAre("Read Lines", "Beep", "Red Lines", "Focus Lines"));
  Inputs("15", 2, 3000);
  Presenter.FormClose();
  View.Calls.clear();
  Presenter.AShowFormPostExecute();
  EXPECT_THAT(View.Calls, IsEmpty());
}

// A drop on the window opens the post dialog as Post... does, over the same calculation, and
// hands it what was dropped; where Post... would open nothing, a drop opens nothing either.
struct TDropCase {
  const char* name;
  std::string rar;
  std::string lines;
  std::vector<std::string> dropped;
  bool closed; // dropped after the window's close
  std::vector<std::string> calls;
};

void PrintTo(const TDropCase& c, std::ostream* out) { *out << c.name; }

const TDropCase DropCases[] = {
    {"Files",
     "100",
     "3000",
     {"/home/user/one.mkv", "/home/user/two mkv"},
     false,
     {"Read Lines", "Read Position", "Read Unit", "Read Rar",
      "Post 104857600 3000 104832000 384000 273 unit 2 with 20 holiday dropped /home/user/one.mkv "
      "dropped /home/user/two mkv"}},
    {"AFolder",
     "15",
     "4000",
     {"/home/user/Holiday"},
     false,
     {"Read Lines", "Read Position", "Position 4000", "Read Unit", "Read Rar",
      "Post 15728640 4000 15872000 512000 31 unit 2 with 20 holiday dropped /home/user/Holiday"}},
    {"Nothing", "100", "3000", {}, false, {}},
    {"WithALineCountRefused",
     "100",
     "20000",
     {"/home/user/one.mkv"},
     false,
     {"Read Lines", "Beep", "Red Lines", "Focus Lines"}},
    {"AfterTheClose", "100", "3000", {"/home/user/one.mkv"}, true, {}},
};

class MainPresenterDrop : public MainPresenterTest,
                          public ::testing::WithParamInterface<TDropCase> {};

TEST_P(MainPresenterDrop, OpensThePostDialogWithWhatWasDropped) {
  const TDropCase& row = GetParam();
  Memory.Post = {"20", 3, "holiday", 25};
  Presenter.FormShow();
  Inputs(row.rar, 2, 3000);
  View.LinesText = row.lines;
  if (row.closed)
    Presenter.FormClose();
  View.Calls.clear();
  Presenter.FormDrop(row.dropped);
  EXPECT_EQ(View.Calls, row.calls);
}

INSTANTIATE_TEST_SUITE_P(Drops, MainPresenterDrop, ::testing::ValuesIn(DropCases), RowName());

// A size that is no whole number raises as Post... does, and no dialog opens.
TEST_F(MainPresenterTest, DropWithASizeThatIsNoNumberRaises) {
  Presenter.FormShow();
  Inputs("15,5", 2, 3000);
  View.Calls.clear();
  EXPECT_THROW(Presenter.FormDrop({"/home/user/one.mkv"}), EConvertError);
  EXPECT_THAT(View.Calls, testing::Not(testing::Contains(testing::StartsWith("Post "))));
}

// The stored line count is what the up-down holds, its low 16 bits signed, whatever the box
// shows.
TEST_F(MainPresenterTest, CloseSavesTheUpDownsPosition) {
  Inputs("15", 2, 5000);
  // Makes the box disagree with the position, as when a number was typed that the up-down has not
  // taken over; 5000 must be saved, not 20000.
  View.LinesText = "20000";
  Presenter.FormClose();
  ASSERT_EQ(Memory.Saved.size(), 1u);
  EXPECT_EQ(Memory.Saved[0].YEncLines, 5000);
}

// A failing save raises and keeps the window working; a later close saves and ends it, after
// which a command still on its way does nothing.
TEST_F(MainPresenterTest, FailedCloseKeepsTheCalculatorUntilALaterCloseSaves) {
  Memory.Refuse = true;
  EXPECT_THROW(Presenter.FormClose(), Exception);
  Presenter.AStartCalcExecute();
  EXPECT_THAT(View.Calls, testing::Contains("RarSize 15744000"));
  Memory.Refuse = false;
  Presenter.FormClose();
  EXPECT_EQ(Memory.Saved.size(), 1u);
  // From here on the log has to stay empty: the presenter itself ignores each command, without
  // asking the view for anything.
  View.Calls.clear();
  Presenter.AStartCalcExecute();
  Presenter.BnCopyRarFilesizeClick();
  Presenter.BnCopyParBlocksizeClick();
  Presenter.AShowHelpExecute();
  Presenter.AShowFormInfoExecute();
  Presenter.ACloseFormMainExecute();
  EXPECT_THAT(View.Calls, IsEmpty());
}

// A stored frame that no monitor's work area holds wholly moves the least distance into the
// nearest one, by the frame's outer size; the store keeps what it held until the close, which
// stores where the window then stands. Two monitors: 1280 x 1024 with a task bar of 40 at the
// bottom, and 1920 x 1080 to its right.
struct TFitCase {
  const char* name;
  TPoint stored;
  TPoint shown;
};

class MainPresenterStoredPlace : public ::testing::TestWithParam<TFitCase> {};

// The move is requested even when the stored place already fits, so each row can look for one. The
// show must not save the corrected place; only the close does, reading it from the view after
// MoveFrame has updated it.
TEST_P(MainPresenterStoredPlace, IsFittedIntoTheWorkAreasAtTheShow) {
  TRecordingView view;
  view.Frame = {330, 300};
  // The rectangles are left, top, right, bottom: the first ends at 1024 - 40 = 984 and the second
  // runs from 1280 to 1280 + 1920 = 3200.
  view.Areas = {{0, 0, 1280, 984}, {1280, 0, 3200, 1080}};
  TMemoryStore memory;
  memory.Stored =
      TSettings{"15", 3000, TFilesizeType::fstMB, GetParam().stored.Y, GetParam().stored.X};
  TMainPresenter presenter(view, memory.Store());
  view.Presenter = &presenter;
  presenter.FormCreate();
  view.Calls.clear();
  presenter.FormShow();
  EXPECT_THAT(view.Calls, testing::Contains("Move " + std::to_string(GetParam().shown.X) + "," +
                                            std::to_string(GetParam().shown.Y)));
  EXPECT_THAT(memory.Saved, IsEmpty());
  presenter.FormClose();
  ASSERT_EQ(memory.Saved.size(), 1u);
  EXPECT_EQ(memory.Saved[0].Left, GetParam().shown.X);
  EXPECT_EQ(memory.Saved[0].Top, GetParam().shown.Y);
}

// A frame is 330 wide and 300 high. At 100,900 it would end at 1200, below 984, so it moves up to
// 684 and keeps its horizontal place. At 4000,300 it lies right of both areas and moves left to
// 3200 - 330 = 2870.
INSTANTIATE_TEST_SUITE_P(
    MainPresenter, MainPresenterStoredPlace,
    ::testing::Values(TFitCase{"whollyOnTheFirstStays", {100, 200}, {100, 200}},
                      TFitCase{"whollyOnTheSecondStays", {1500, 300}, {1500, 300}},
                      TFitCase{"overTheTaskBarMovesUp", {100, 900}, {100, 984 - 300}},
                      TFitCase{"farTopLeftGoesToTheCorner", {-2000, -2000}, {0, 0}},
                      TFitCase{"rightOfTheSecondMovesLeft", {4000, 300}, {3200 - 330, 300}}),
    RowName());

// Where the window cannot be placed (Wayland), the close stores the place as loaded, or the
// centring used for want of one, wherever the toolkit says the window stands.
struct TUnplaceableCase {
  const char* name;
  // Empty when nothing was stored, in which case the centred place is the one expected in the
  // save.
  std::optional<TPoint> stored;
  TPoint saved;
};

class MainPresenterUnplaceable : public ::testing::TestWithParam<TUnplaceableCase> {};

// With CanPlaceFrame false the position reported by the view is not used for saving; the presenter
// has to remember the place it loaded or computed at the show.
TEST_P(MainPresenterUnplaceable, CloseStoresThePlaceAsLoaded) {
  TRecordingView view;
  view.Frame = {300, 200};
  view.Screen = {1280, 1024};
  view.Placeable = false;
  TMemoryStore memory;
  if (GetParam().stored)
    memory.Stored =
        TSettings{"15", 3000, TFilesizeType::fstMB, GetParam().stored->Y, GetParam().stored->X};
  else
    memory.Stored.reset();
  TMainPresenter presenter(view, memory.Store());
  view.Presenter = &presenter;
  presenter.FormCreate();
  presenter.FormShow();
  // A position the toolkit might report; it differs from both expected results, so saving it would
  // fail the test.
  view.Place = {0, 0};
  presenter.FormClose();
  ASSERT_EQ(memory.Saved.size(), 1u);
  EXPECT_EQ(memory.Saved[0].Left, GetParam().saved.X);
  EXPECT_EQ(memory.Saved[0].Top, GetParam().saved.Y);
}

// The centring for a 300 by 200 frame on a 1280 by 1024 screen is 640 - 150 = 490 and 512 - 100 =
// 412. The stored 3000,-500 comes back unchanged, negative top included.
INSTANTIATE_TEST_SUITE_P(
    MainPresenter, MainPresenterUnplaceable,
    ::testing::Values(TUnplaceableCase{"storedPlaceIsKept", TPoint{3000, -500}, {3000, -500}},
                      TUnplaceableCase{"noneStoresTheCentring", std::nullopt, {490, 412}}),
    RowName());

// The session ends with the window open: the close's save, once; a failing save comes back as
// its message and the window counts as closed all the same, so that no command runs after it.
TEST_F(MainPresenterTest, SessionEndSavesOnceAsACloseDoes) {
  Inputs("25", 1, 4000);
  View.Place = {70, 90};
  EXPECT_EQ(Presenter.FormSessionEnd(), std::nullopt);
  EXPECT_EQ(Presenter.FormSessionEnd(), std::nullopt);
  ASSERT_EQ(Memory.Saved.size(), 1u);
  EXPECT_EQ(Memory.Saved[0], (TSettings{"25", 4000, TFilesizeType::fstKB, 90, 70}));
}

// A normal close counts as the one save, so a session end that follows it must not add a second
// entry.
TEST_F(MainPresenterTest, SessionEndAfterACloseSavesNothingMore) {
  Presenter.FormClose();
  EXPECT_EQ(Presenter.FormSessionEnd(), std::nullopt);
  EXPECT_EQ(Memory.Saved.size(), 1u);
}

// Unlike FormClose, which throws and stays open, a session end returns the message and closes
// anyway. The store still refuses at the second call, so its empty result shows that no new save
// was tried.
TEST_F(MainPresenterTest, SessionEndWithAFailingSaveReportsItAndEndsTheWindow) {
  Memory.Refuse = true;
  EXPECT_EQ(Presenter.FormSessionEnd(), "Cannot write the settings");
  EXPECT_EQ(Presenter.FormSessionEnd(), std::nullopt);
  View.Calls.clear();
  Presenter.AStartCalcExecute();
  Presenter.BnCopyRarFilesizeClick();
  Presenter.ACloseFormMainExecute();
  EXPECT_THAT(View.Calls, IsEmpty());
}

// Before the first show nothing was loaded, so a session end then stores nothing.
TEST(MainPresenterSessionEnd, BeforeTheShowSavesNothing) {
  TRecordingView view;
  TMemoryStore memory;
  TMainPresenter presenter(view, memory.Store());
  view.Presenter = &presenter;
  presenter.FormCreate();
  EXPECT_EQ(presenter.FormSessionEnd(), std::nullopt);
  EXPECT_THAT(memory.Saved, IsEmpty());
}

struct TBlocksCase {
  const char* name;
  std::int32_t blocks;
  const char* shown;
};

class SegmentenPerBlockText : public ::testing::TestWithParam<TBlocksCase> {};

TEST_P(SegmentenPerBlockText, Shows) {
  // The namespace is needed because the fixture has the same name as the function and would hide
  // it here.
  EXPECT_EQ(korvanta::SegmentenPerBlockText(GetParam().blocks), GetParam().shown);
}

// Only zero is replaced by dashes; a negative count, which a negative size produces, is shown as a
// number.
INSTANTIATE_TEST_SUITE_P(MainPresenter, SegmentenPerBlockText,
                         ::testing::Values(TBlocksCase{"none", 0, "---"},
                                           TBlocksCase{"one", 1, "1"},
                                           TBlocksCase{"negative", -41, "-41"},
                                           TBlocksCase{"largest", 2147483647, "2147483647"}),
                         RowName());

struct TLinesCase {
  const char* name;
  std::int32_t stored;
  // Sixteen bits wide, so an expected value cannot lie outside what the function may return.
  std::int16_t position;
};

class YEncLinesPosition : public ::testing::TestWithParam<TLinesCase> {};

// This is the cut to 16 bits alone, without the limits that SetYEncLines adds: 40000 gives -25536
// here but 1 in the up-down.
TEST_P(YEncLinesPosition, TakesTheLow16BitsSigned) {
  EXPECT_EQ(korvanta::YEncLinesPosition(GetParam().stored), GetParam().position);
}

// 68536 - 65536 = 3000 and 70000 - 65536 = 4464 lose their upper bits; 40000 has bit 15 set, so it
// reads as 40000 - 65536 = -25536.
INSTANTIATE_TEST_SUITE_P(MainPresenter, YEncLinesPosition,
                         ::testing::Values(TLinesCase{"plain", 3000, 3000},
                                           TLinesCase{"above65536", 68536, 3000},
                                           TLinesCase{"wrapsPast32767", 70000, 4464},
                                           TLinesCase{"highBitNegative", 40000, -25536},
                                           TLinesCase{"minusOne", -1, -1},
                                           TLinesCase{"zero", 0, 0}),
                         RowName());

// Compares the whole address, query included, with the host taken from KORVANTA_MAKER_HOST, so a
// change of path or parameters has to be made here as well.
TEST(MainPresenter, HelpPageIsTheMakersAppPage) {
  EXPECT_EQ(HelpPageAddress(),
            std::string("http://") + KORVANTA_MAKER_HOST + "/exe/app.php?id=4&action=1");
}

} // namespace
