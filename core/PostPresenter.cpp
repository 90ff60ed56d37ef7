/*
 * Drives the dialog that plans a whole post: it reads the size, name and redundancy boxes, works
 * out the RAR split, the PAR2 blocks and the recovery files, and sends the view texts, red marks
 * and tool commands. Box changes, a finished count of picked files and a new RAR size from the
 * main window lead to Plan, which reads the boxes afresh and shows the outcome through the small
 * Show methods, which keep what they sent so that PlanText can copy it. Picking files starts a
 * numbered walk in the view, whose reports count only while that walk is the current, running one.
 * FFollowing and FFilling stop the handlers from reacting to box changes that the presenter makes
 * itself. FormCreate must come first, as it fills the boxes from the settings; FormClose stores
 * back the values that are usable.
 */
#include "PostPresenter.h"

#include "CalcErrors.h"
#include "Conversions.h"
#include "Figures.h"
#include "PostArticles.h"
#include "PostFiles.h"
#include "PostSize.h"
#include "Registry.h"
#include "Texts.h"

#include <cctype>
#include <filesystem>
#include <string>

namespace korvanta {

namespace {

// Strips blanks only, so a tab stays and counts as text.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  // For a text of blanks alone first is npos, and substr would throw on it.
  if (first == std::string::npos)
    return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Count(std::int64_t value) { return std::to_string(value); }

// The size box's text split at a unit typed after the number: "4.7GB" is "4.7" and "GB",
// "4.7 GB" keeps its blank; "4.7" has no unit.
struct TTypedSize {
  std::string number, blank, unit;
};

// Walks back from the end over letters, so the unit is the last run of letters, whatever precedes
// it. A text that ends in a digit gives an empty unit and stays whole in number.
TTypedSize SplitTypedUnit(std::string_view text) {
  std::size_t at = text.size();
  // isalpha is undefined for negative values, which the bytes of a UTF-8 text can be as plain
  // char, hence the cast.
  while (at > 0 && std::isalpha(static_cast<unsigned char>(text[at - 1])) != 0)
    --at;
  std::string_view number = text.substr(0, at);
  const std::string_view unit = text.substr(at);
  // Just one blank moves to its own field, and only before a unit, so that number + blank + unit
  // gives back the typed text exactly.
  const bool blank = !unit.empty() && number.ends_with(' ');
  if (blank)
    number.remove_suffix(1);
  return {std::string(number), blank ? " " : "", std::string(unit)};
}

// The list's entry for a unit typed in the box; none for one the list does not have.
std::optional<int> ListIndexOfUnit(std::string_view unit) {
  const std::optional<std::int64_t> bytes = SizeUnitBytes(unit);
  if (!bytes || unit.empty())
    return std::nullopt;
  // The index is the number of 1024 steps up to the unit: 1 byte gives 0, 1048576 bytes pass 1 and
  // 1024 and give 2. This holds only while PostSizeTypeNames starts at bytes and rises by 1024 per
  // entry.
  int index = 0;
  for (std::int64_t each = 1; each < *bytes; each *= 1024)
    ++index;
  return index;
}

std::string Line(TTextId label, const std::string& value) { return Text(label) + " " + value; }

// The RAR files, the last one's size beside them; one file is said without "the last one".
std::string RarFilesText(const TPostPlan& plan) {
  if (plan.volumes == 1)
    return Substitute(Text(TTextId::PostRarFileSingle), {ByteFigure(plan.lastVolumeSize)});
  return Substitute(PluralText(TTextId::PostRarFiles, plan.volumes),
                    {GroupedFigure(plan.volumes), ByteFigure(plan.lastVolumeSize)});
}

// Beneath the blocks when the command takes PAR2 blocks of several whole articles: what a lost
// article then costs, and the other ways to fit (more lines while servers take them, bigger RAR
// files).
std::string BlocksOfArticlesText(const TWholePost& post, std::int32_t mostLines) {
  // post.articlesPerBlock must be set, as it is read unchecked. Plan calls this only when it holds
  // a value above 1.
  const std::int64_t articles = *post.articlesPerBlock;
  std::string text = Substitute(PluralText(TTextId::PostBlocksOfArticles, articles),
                                {GroupedFigure(articles), GroupedFigure(Par2SourceBlockLimit)});
  if (post.advice.kind == TPar2Advice::TKind::MoreLines)
    return text + '\n' +
           Substitute(PluralText(TTextId::PostFitsFromLines, post.advice.lines),
                      {GroupedFigure(post.advice.lines), GroupedFigure(mostLines)});
  return text + '\n' +
         Substitute(PluralText(TTextId::PostFitsAtNoLines, mostLines), {GroupedFigure(mostLines)});
}

// The recovery tool's program, as its command starts.
std::string_view ToolProgram(int tool) {
  // An index that names no tool, such as -1 for no selection, ends at par2. Plan's choice of
  // command falls back in the same way, so the label and the command agree.
  switch (static_cast<TRecoveryTool>(tool)) {
  case TRecoveryTool::ParPar: return "parpar";
  case TRecoveryTool::Par2j: return "par2j";
  case TRecoveryTool::Par2: break;
  }
  return "par2";
}

// A drop of one folder is named and told as a folder pick is; the page hands no paths to look at.
bool IsOneFolder(const std::vector<std::string>& paths) {
#ifdef __EMSCRIPTEN__
  (void)paths;
  // Without paths to look at, a drop in the browser build is handled as files.
  return false;
#else
  std::error_code error;
  // With the error code is_directory gives false instead of throwing, so a path that cannot be
  // read is handled as a file.
  return paths.size() == 1 && std::filesystem::is_directory(PathOfName(paths.front()), error);
#endif
}

} // namespace

// Only stores what it is given; the view is first touched in FormCreate. owner may be null, and
// each call to it is checked for that.
TPostPresenter::TPostPresenter(TPostView& view, const TVolumeSizes& volume, TFilesizeType unit,
                               TPostSettings& settings, TShell shell, TPostClock now,
                               TPostOwner* owner)
    : FView(view), FVolume(volume), FUnit(unit), FSettings(settings), FShell(shell),
      FNow(std::move(now)), FOwner(owner) {}

// A dialog destroyed without its close (its window gone with the program) is forgotten all the
// same.
TPostPresenter::~TPostPresenter() {
  // FormClose clears FOpen, so after a regular close the owner is not told a second time.
  if (FOpen && FOwner != nullptr)
    FOwner->PostClosed(*this);
}

// The lists and the range are set before the indexes and values chosen from them. The explicit
// CbPostSizeChange makes the unit list follow a unit in the stored size text and shows the first
// plan, even if the view does not report boxes filled by code. The owner hears of the dialog last,
// when it is ready.
void TPostPresenter::FormCreate() {
  FView.SetBoxList(TPostBox::PostSizeType, PostSizeTypeNames);
  FView.SetUpDownRange(MinRedundancyPercent, static_cast<int>(MaxRedundancyPercent));
  FView.SetToolList(RecoveryToolNames);
  FView.SetToolIndex(FSettings.RecoveryTool);
  FView.SetBoxText(TPostBox::PostSize, FSettings.PostSize);
  FView.SetPostSizeTypeIndex(FSettings.PostSizeType);
  FView.SetBoxText(TPostBox::PostName, FSettings.PostName);
  FView.SetBoxText(TPostBox::Redundancy, IntToStr(FSettings.Redundancy));
  CbPostSizeChange();
  FOpen = true;
  if (FOwner != nullptr)
    FOwner->PostOpened(*this);
}

// Stores each value only if it passes its own check, so a half-typed size or a bad percentage
// leaves the earlier setting as it was. The walk is stopped first, so that a late WalkDone cannot
// refill the boxes of a closing dialog. A second call does not notify the owner again.
void TPostPresenter::FormClose() {
  StopWalk();
  const std::string size = FView.BoxText(TPostBox::PostSize);
  if (IsStorableText(size))
    FSettings.PostSize = size;
  const int unit = FView.PostSizeTypeIndex();
  if (unit >= 0 && unit < static_cast<int>(PostSizeTypeNames.size()))
    FSettings.PostSizeType = unit;
  // NameReason judges the name alone. A name that is merely too long for the current plan's files
  // is stored, since that depends on the post's size.
  if (NameReason().empty())
    FSettings.PostName = FView.BoxText(TPostBox::PostName);
  if (const std::optional<std::int32_t> percent = Redundancy().value)
    FSettings.Redundancy = *percent;
  const int tool = FView.ToolIndex();
  if (tool >= 0 && tool < static_cast<int>(RecoveryToolNames.size()))
    FSettings.RecoveryTool = tool;
  if (FOpen) {
    FOpen = false;
    if (FOwner != nullptr)
      FOwner->PostClosed(*this);
  }
}

// The unit is kept along with the volume, as the advice names desired sizes in it. The boxes stay
// untouched; only the plan is made anew.
void TPostPresenter::VolumeChange(const TVolumeSizes& volume, TFilesizeType unit) {
  FVolume = volume;
  FUnit = unit;
  Plan();
}

void TPostPresenter::BnUseAdviceClick() {
  // The window's calculation comes back here and plans anew: the advice is taken first.
  if (const std::optional<TPostAdvice> advice = FAdvice; advice && FOwner != nullptr)
    FOwner->UseAdvice(*advice);
}

// Typing in the size box ends the hold of a pick, then lets the unit list follow a typed unit:
// "700MB" with the list at GB moves the list to MB, while a plain "700" leaves it alone.
void TPostPresenter::CbPostSizeChange() {
  ForgetPick();
  if (!FFollowing) {
    const TTypedSize typed = SplitTypedUnit(Trimmed(FView.BoxText(TPostBox::PostSize)));
    const std::optional<int> index = ListIndexOfUnit(typed.unit);
    if (index && *index != FView.PostSizeTypeIndex()) {
      // Setting the list may call CbPostSizeTypeChange at once. Without the flag that handler
      // could in turn rewrite the text the user is still typing.
      FFollowing = true;
      FView.SetPostSizeTypeIndex(*index);
      FFollowing = false;
    }
  }
  Plan();
}

// The other direction: a unit picked in the list replaces one typed in the box. "4.7 GB" becomes
// "4.7 MB" when MB is picked; the number is not converted. A box without a unit, or with one the
// list does not know, keeps its text.
void TPostPresenter::CbPostSizeTypeChange() {
  ForgetPick();
  const int index = FView.PostSizeTypeIndex();
  if (!FFollowing && index >= 0 && index < static_cast<int>(PostSizeTypeNames.size())) {
    const std::string text = Trimmed(FView.BoxText(TPostBox::PostSize));
    const TTypedSize typed = SplitTypedUnit(text);
    const std::optional<int> typedIndex = ListIndexOfUnit(typed.unit);
    if (typedIndex && *typedIndex != index) {
      // Writing the text may call CbPostSizeChange, which must not move the list again.
      FFollowing = true;
      FView.SetBoxText(TPostBox::PostSize,
                       typed.number + typed.blank +
                           std::string(PostSizeTypeNames[static_cast<std::size_t>(index)]));
      FFollowing = false;
    }
  }
  Plan();
}

// An edit by the user means that the size is no longer that of the picked files, so rar's command
// goes back from packing those paths to the general form. While WalkDone fills the boxes itself,
// FFilling keeps the pick.
void TPostPresenter::ForgetPick() {
  if (FFilling || !FPicked)
    return;
  FPicked.reset();
  // During a walk the line shows that walk's progress and is not this pick's to clear.
  if (FWalkState != TWalkState::Running)
    FView.ShowPickLine({});
}

void TPostPresenter::EPostNameChange() { Plan(); }
void TPostPresenter::ERedundancyChange() { Plan(); }
void TPostPresenter::CbRecoveryToolChange() { Plan(); }

void TPostPresenter::BnChooseFilesClick() {
  std::vector<std::string> files = FView.ChooseFiles();
  // An empty list means that nothing was chosen, and the earlier pick and plan stay.
  if (!files.empty())
    Pick(std::move(files), false);
}

void TPostPresenter::BnChooseFolderClick() {
  if (std::optional<std::string> folder = FView.ChooseFolder())
    Pick({std::move(*folder)}, true);
}

void TPostPresenter::FormDrop(const std::vector<std::string>& paths) {
  if (!paths.empty())
    Pick(paths, IsOneFolder(paths));
}

// Starts a walk over the paths after ending one still running. The state, the start time and the
// paths are set before StartWalk, so that a view that reports at once finds them ready. FPicked is
// left alone here: an earlier pick stays in force until WalkDone replaces it along with the size.
void TPostPresenter::Pick(std::vector<std::string> paths, bool folder) {
  StopWalk();
  FWalkState = TWalkState::Running;
  FWalkStart = FNow();
  FCounted = {};
  FWalkPaths = std::move(paths);
  FWalkFolder = folder;
  FView.ShowPickLine({});
  FView.ShowStop(true);
  // The new number sets this walk apart from earlier ones, whose reports may still arrive and are
  // dropped by comparing it.
  FView.StartWalk(++FWalk, FWalkPaths);
}

// The count is kept on each report, even before the line may be shown, because BnStopClick tells
// how many files had been counted. The delay keeps a short walk from flashing a line that is gone
// at once.
void TPostPresenter::WalkProgress(int walk, const TPathsSize& counted) {
  if (walk != FWalk || FWalkState != TWalkState::Running)
    return;
  FCounted = counted;
  if (FNow() - FWalkStart >= WalkLineDelay)
    FView.ShowPickLine(
        Substitute(Text(TTextId::PostWalking), {CountFigure(TTextId::PostCountFiles, counted.Files),
                                                ByteFigure(counted.Bytes)}));
}

// Puts the counted sum and a name into the boxes as if typed, with the flags set so that the
// handlers neither forget the pick nor adjust one box to the other. The pick is recorded after the
// filling, and Plan then runs with it.
void TPostPresenter::WalkDone(int walk, const TPathsSize& counted) {
  if (walk != FWalk || FWalkState != TWalkState::Running)
    return;
  FWalkState = TWalkState::None;
  FCounted = counted;
  FView.ShowStop(false);
  FFilling = true;
  // The unit first: a box that reports each change never holds the sum in the old unit; neither
  // is made to follow the other's old text.
  FFollowing = true;
  // Entry 0 is bytes, the unit of the sum that the next step writes as plain digits.
  FView.SetPostSizeTypeIndex(0);
  FView.SetBoxText(TPostBox::PostSize, Count(counted.Bytes));
  FFollowing = false;
  std::string name = PostNameOfPaths(FWalkPaths);
  // Files lose their extension, so "holiday.mkv" gives "holiday". A folder's name is taken whole,
  // as a folder called "v1.2" would otherwise become "v1".
  if (!FWalkFolder)
    name = NameOfPath(PathOfName(name).stem());
  FView.SetBoxText(TPostBox::PostName, name);
  FFilling = false;
  // Moves the paths away, so it must come after PostNameOfPaths has read them.
  FPicked = std::move(FWalkPaths);
  FPickedFolder = FWalkFolder;
  const std::string files = CountFigure(TTextId::PostCountFiles, counted.Files);
  FView.ShowPickLine(FPickedFolder ? Substitute(Text(TTextId::PostPickedFolder), {name, files})
                                   : files);
  // Plans made by the handlers during the filling still used the earlier pick. This one gives
  // rar's command the new paths.
  Plan();
}

// The walk is ended and its line cleared before the throw, so the dialog stays usable after the
// error is reported. The boxes, the plan and any earlier pick are unchanged.
void TPostPresenter::WalkFailed(int walk, const std::string& message) {
  if (walk != FWalk || FWalkState != TWalkState::Running)
    return;
  FWalkState = TWalkState::None;
  FView.ShowStop(false);
  FView.ShowPickLine({});
  throw ECalcError(message);
}

void TPostPresenter::BnStopClick() {
  if (FWalkState != TWalkState::Running)
    return;
  StopWalk();
  // Set after StopWalk, which leaves the state at None. As it is not Running, reports of this walk
  // that come in late are dropped although FWalk still has its number.
  FWalkState = TWalkState::Stopped;
  FView.ShowPickLine(Substitute(Text(TTextId::PostWalkStopped),
                                {CountFigure(TTextId::PostCountFiles, FCounted.Files)}));
}

// During a walk Escape only stops it; a second press then closes the dialog.
void TPostPresenter::KeyEscape() {
  if (FWalkState == TWalkState::Running)
    BnStopClick();
  else
    FView.Close();
}

// Does nothing unless a walk is running, which lets Pick and FormClose call it without asking
// first.
void TPostPresenter::StopWalk() {
  if (FWalkState != TWalkState::Running)
    return;
  FView.StopWalk();
  FWalkState = TWalkState::None;
  FView.ShowStop(false);
}

void TPostPresenter::BnCopyRarCommandClick() {
  // FRarCommand is empty when there is no command, even though the view then shows a placeholder,
  // so the placeholder cannot reach the clipboard. The other two copy buttons work alike.
  if (!FRarCommand.empty())
    FView.SetClipboardText(FRarCommand);
}

void TPostPresenter::BnCopyPar2CommandClick() {
  if (!FPar2Command.empty())
    FView.SetClipboardText(FPar2Command);
}

void TPostPresenter::BnCopyNyuuCommandClick() {
  if (!FNyuuCommand.empty())
    FView.SetClipboardText(FNyuuCommand);
}

void TPostPresenter::BnCopyPlanClick() { FView.SetClipboardText(PlanText()); }

void TPostPresenter::BnCloseClick() { FView.Close(); }

bool TPostPresenter::IsRed(TPostBox box) const { return FRed[static_cast<std::size_t>(box)]; }

// Builds the copied text from the kept results, commands, reasons and hint, not from a new
// calculation. The size, name, redundancy and tool are read from the view at the moment of
// copying.
std::string TPostPresenter::PlanText() const {
  const auto reason = [this](TPostBox box) {
    const std::string& why = FReason[static_cast<std::size_t>(box)];
    return why.empty() ? std::string() : "\n" + why;
  };
  const auto result = [this](TPostResult field) {
    return FShownResult[static_cast<std::size_t>(field)];
  };
  const auto command = [this](TPostCommand which) {
    return FShownCommand[static_cast<std::size_t>(which)];
  };
  // The size as the user reads it in the two boxes: the list's unit unless one is typed.
  const std::string size = Trimmed(FView.BoxText(TPostBox::PostSize));
  const int unit = FView.PostSizeTypeIndex();
  const bool listed = unit >= 0 && unit < static_cast<int>(PostSizeTypeNames.size());
  // "4.7" with GB in the list is written as "4.7 GB"; "700MB" already names its unit and is left
  // as typed.
  const std::string sizeShown =
      SplitTypedUnit(size).unit.empty() && listed
          ? size + " " + std::string(PostSizeTypeNames[static_cast<std::size_t>(unit)])
          : size;
  std::string text = Line(TTextId::PostSizeLabel, sizeShown) + reason(TPostBox::PostSize) + "\n" +
                     Line(TTextId::PostNameLabel, FView.BoxText(TPostBox::PostName)) +
                     reason(TPostBox::PostName) + "\n" +
                     Line(TTextId::PostRecoveryLabel, FView.BoxText(TPostBox::Redundancy)) +
                     reason(TPostBox::Redundancy) + "\n" + result(TPostResult::Volume) + "\n" +
                     Line(TTextId::PostRarFilesLabel, result(TPostResult::RarFiles)) + "\n" +
                     Line(TTextId::PostBlocksLabel, result(TPostResult::Par2Blocks)) + "\n";
  if (!FShownHint.empty())
    text += FShownHint + "\n";
  text += Line(TTextId::PostRecoveryFilesLabel, result(TPostResult::Recovery)) + "\n" +
          Line(TTextId::PostUploadLabel, result(TPostResult::Upload)) + "\n" +
          Line(TTextId::PostRarLabel, command(TPostCommand::Rar)) + "\n";
  // With no valid tool selected the tool's line is left out, yet its command line still follows
  // under FToolLabel.
  const int tool = FView.ToolIndex();
  if (tool >= 0 && tool < static_cast<int>(RecoveryToolNames.size()))
    text += Line(TTextId::PostToolLabel,
                 std::string(RecoveryToolNames[static_cast<std::size_t>(tool)])) +
            "\n";
  // FToolLabel already ends in a colon, so it is joined directly and not through Line.
  text += FToolLabel + " " + command(TPostCommand::Par2) + "\n" +
          Line(TTextId::PostNyuuLabel, command(TPostCommand::Nyuu)) + "\n";
  return text;
}

// Gives either the bytes or the reason why there are none, never both. The reason goes beneath the
// box and also paints it red.
TPostPresenter::TRead<std::int64_t> TPostPresenter::PostBytes() {
  // The number as typed and the unit as typed or else as picked, read as korvanta-calc reads
  // --post "4,7 GB".
  const std::string text = Trimmed(FView.BoxText(TPostBox::PostSize));
  if (text.empty())
    return {std::nullopt, Text(TTextId::PostReasonSizeEmpty)};
  const TTypedSize typed = SplitTypedUnit(text);
  const int unit = FView.PostSizeTypeIndex();
  const bool listed = unit >= 0 && unit < static_cast<int>(PostSizeTypeNames.size());
  // A typed unit takes precedence over the list, even one that the list does not have.
  const bool fromList = typed.unit.empty() && listed;
  const std::string size =
      fromList ? text + " " + std::string(PostSizeTypeNames[static_cast<std::size_t>(unit)]) : text;
  try {
    return {ParseSize(size), {}};
  } catch (const EBadSize& bad) {
    const std::string quoted = Quoted(size);
    switch (bad.Fault) {
    // Leaves the switch for the general reason at the end.
    case TSizeFault::NotASize: break;
    case TSizeFault::NoUnit:
    case TSizeFault::FractionOfByte:
      // A fraction in the list's Bytes, as after a pick: the way to a unit that takes it.
      if (fromList || typed.unit.empty())
        return {std::nullopt, Substitute(Text(TTextId::PostReasonPickAUnit),
                                         {Quoted(text), Quoted(text + " GB")})};
      return {std::nullopt, Substitute(Text(TTextId::PostReasonFractionOfByte), {quoted})};
    case TSizeFault::AmbiguousComma: {
      // Offers both readings of the comma: "1,234 GB" is quoted with "1.234 GB" and "1234 GB"
      // beside it. Both steps need a comma in the text, as find's result is used unchecked.
      std::string decimals(size), thousands(size);
      decimals[decimals.find(',')] = '.';
      thousands.erase(thousands.find(','), 1);
      return {std::nullopt, Substitute(Text(TTextId::PostReasonAmbiguousComma),
                                       {quoted, Quoted(decimals), Quoted(thousands)})};
    }
    case TSizeFault::Negative:
      return {std::nullopt, Substitute(Text(TTextId::PostReasonNegative), {quoted})};
    case TSizeFault::TooLarge:
      return {std::nullopt, Substitute(Text(TTextId::PostReasonTooLarge), {quoted})};
    case TSizeFault::Zero:
      return {std::nullopt, Substitute(Text(TTextId::PostReasonZero), {quoted})};
    }
    return {std::nullopt, Substitute(Text(TTextId::PostReasonNotASize), {quoted})};
  }
}

// Checks in order of how much can be said: nothing typed, not a whole number, out of range. The
// conversion comes only after IsIntegerText has accepted the text, so StrToInt is not given
// arbitrary input.
TPostPresenter::TRead<std::int32_t> TPostPresenter::Redundancy() {
  const std::string text = FView.BoxText(TPostBox::Redundancy);
  if (Trimmed(text).empty())
    return {std::nullopt, Substitute(Text(TTextId::PostReasonRedundancyEmpty),
                                     {Count(MinRedundancyPercent), Count(MaxRedundancyPercent)})};
  if (!IsIntegerText(text))
    return {std::nullopt, Substitute(Text(TTextId::PostReasonNotWhole), {Quoted(text)})};
  const std::int32_t percent = StrToInt(text);
  if (percent < MinRedundancyPercent || percent > MaxRedundancyPercent)
    return {std::nullopt,
            Substitute(Text(TTextId::PostReasonNotFromTo),
                       {Quoted(text), Count(MinRedundancyPercent), Count(MaxRedundancyPercent)})};
  return {percent, {}};
}

std::string TPostPresenter::MadeNamesReason(const std::string& name, const TPostPlan& plan,
                                            const TRecoveryPlan* recovery) const {
  // The last volume stands for all of them, as it has the highest number.
  std::vector<std::string> made{RarVolumeName(name, plan.volumes, plan.volumes), name + ".par2",
                                name + ".nzb"};
  if (recovery != nullptr)
    for (const TPar2File& file : recovery->recoveryFiles)
      made.push_back(file.name);
  // Windows' file systems count UTF-16 units, the others bytes.
  const bool utf16 = FShell != TShell::Posix;
  const std::optional<TTooLongName> tooLong = TooLongMadeName(name, made, utf16);
  if (!tooLong)
    return {};
  const auto most = static_cast<std::int64_t>(tooLong->mostForName);
  return Substitute(
      PluralText(utf16 ? TTextId::PostReasonNameTooLongUtf16 : TTextId::PostReasonNameTooLong,
                 most),
      {Quoted(name), GroupedFigure(static_cast<std::int64_t>(tooLong->length)),
       Quoted(tooLong->longest), GroupedFigure(static_cast<std::int64_t>(MostFileNameLength)),
       GroupedFigure(most)});
}

// Gives the first fault of the name by itself, or an empty text. Which characters are refused
// depends on the shell that the commands are written for. The length of the names made from it is
// left to Plan, as that needs the number of volumes.
std::string TPostPresenter::NameReason() {
  const std::string name = FView.BoxText(TPostBox::PostName);
  switch (NameFault(name, FShell)) {
  case TNameFault::Empty: return Text(TTextId::PostReasonNameEmpty);
  case TNameFault::Folder: return Substitute(Text(TTextId::PostReasonNameFolder), {Quoted(name)});
  case TNameFault::Wildcard:
    return Substitute(Text(TTextId::PostReasonNameWildcard), {Quoted(name)});
  case TNameFault::CmdCannotQuote:
    return Substitute(Text(TTextId::PostReasonNameForCmd),
                      {Quoted(name), Quoted(std::string(1, CharacterCmdCannotQuote(name)))});
  case TNameFault::None: break;
  }
  if (!IsStorableText(name))
    return Substitute(Text(TTextId::PostReasonNameControl), {Quoted(name)});
  return {};
}

// Works in stages, each needing the ones before: read the boxes, split the post, plan the
// recovery, check the made names, then show. A stage that fails leaves its optional empty, and the
// results that depend on it are shown as the placeholder, so nothing of an earlier plan stays on
// screen.
void TPostPresenter::Plan() {
  const TRead<std::int64_t> size = PostBytes();
  const TRead<std::int32_t> redundancy = Redundancy();
  std::string nameReason = NameReason();
  const std::optional<std::int64_t>& bytes = size.value;
  const std::optional<std::int32_t>& percent = redundancy.value;
  const std::string name = FView.BoxText(TPostBox::PostName);
  // The calculator's RAR size wraps near 2 GiB (the main window keeps it): no command and no
  // plan stand on such a size.
  const bool volumeUsable = FVolume.blocksPerVolume > 0 && FVolume.rarVolumeSize > 0;

  std::optional<TWholePost> post;
  std::int32_t mostLines = 0;
  if (bytes && volumeUsable) {
    try {
      // mostLines is computed for this size and name, and is used again below in the hint on
      // blocks of several articles.
      mostLines = MostLinesForPost(FVolume, *bytes, name);
      post = PlanWholePost(FVolume, *bytes, mostLines);
    } catch (const Exception&) {
      // A size beyond the calculator's range, a post whose articles no count can hold: no plan.
    }
  }
  std::optional<TRecoveryPlan> recovery;
  std::string refused;
  // The 0 for a missing percentage is never planned with: the recovery needs percent, and the
  // commands that use request need the recovery.
  const TRecoveryRequest request{TRecoveryRequest::TAmount::Percent, percent.value_or(0)};
  if (post && percent && nameReason.empty() && post->articlesPerBlock) {
    try {
      recovery = PlanWholePostRecovery(FVolume, *post, request, name);
    } catch (const Exception& error) {
      // Kept for the hint under the block count further down, since the split of the post can
      // still be shown.
      refused = error.Message();
    }
  }
  // Every file the plan makes is named after the post: none may be longer than file systems take.
  if (post && nameReason.empty()) {
    // Runs after the recovery plan because that plan supplies the recovery files' names. If one is
    // too long, the recovery is dropped again, and the recovery, upload, par2 and nyuu fields fall
    // back to the placeholder; rar's command goes as well through nameUsable.
    nameReason = MadeNamesReason(name, post->plan, recovery ? &*recovery : nullptr);
    if (!nameReason.empty())
      recovery.reset();
  }
  const bool nameUsable = nameReason.empty();
  SetRed(TPostBox::PostSize, size.reason);
  SetRed(TPostBox::Redundancy, redundancy.reason);
  SetRed(TPostBox::PostName, nameReason);
  const std::string program(ToolProgram(FView.ToolIndex()));
  // The label is sent only when the program changes, not on each keystroke. FToolLabel is also
  // what PlanText writes before the command.
  if (program + ":" != FToolLabel) {
    FToolLabel = program + ":";
    FView.ShowRecoveryToolLabel(FToolLabel,
                                Substitute(Text(TTextId::PostCopyToolCommand), {program}));
  }
  // rar's command needs only the RAR file and the name.
  FRarCommand = !nameUsable || !volumeUsable ? ""
                : FPicked
                    ? RarPackCommand(FVolume.rarVolumeSize, name, FShell, *FPicked, FPickedFolder)
                    : RarCreateCommand(FVolume.rarVolumeSize, name, FShell);
  ShowCommand(TPostCommand::Rar, FRarCommand);

  // Empties what depends on a whole plan, including the commands behind the copy buttons and any
  // advice offered. The volume line and rar's command are left out, as they do not need the post's
  // size.
  const auto showNoPlan = [this](const std::string& why) {
    for (const TPostResult field : {TPostResult::RarFiles, TPostResult::Par2Blocks,
                                    TPostResult::Recovery, TPostResult::Upload})
      ShowResult(field, std::string(NoPostResult));
    ShowPar2Hint(why, !why.empty());
    FPar2Command.clear();
    FNyuuCommand.clear();
    ShowCommand(TPostCommand::Par2, FPar2Command);
    ShowCommand(TPostCommand::Nyuu, FNyuuCommand);
    ShowAdvice(std::nullopt);
  };
  // Blocks with a size of zero or less mean that the 32-bit size has wrapped. The hint then gives
  // the figure itself, and returning here keeps it from being taken for a missing post size.
  if (FVolume.blocksPerVolume > 0 && FVolume.rarVolumeSize <= 0) {
    ShowResult(TPostResult::Volume, std::string(NoPostResult));
    showNoPlan(Substitute(Text(TTextId::PostVolumeNotPositive),
                          {Substitute(PluralText(TTextId::FigureBytes, FVolume.rarVolumeSize),
                                      {GroupedFigure(FVolume.rarVolumeSize)})}));
    return;
  }
  // The line at the top names par2's block as the command gives it: whole articles where the
  // set needs them.
  const std::int64_t articlesPerBlock = post ? post->articlesPerBlock.value_or(1) : 1;
  ShowResult(TPostResult::Volume,
             articlesPerBlock > 1
                 ? Substitute(PluralText(TTextId::PostVolumeLineArticles, articlesPerBlock),
                              {ByteFigure(FVolume.rarVolumeSize), ByteFigure(post->par2BlockSize),
                               GroupedFigure(articlesPerBlock), ByteFigure(FVolume.par2BlockSize)})
                 : Substitute(Text(TTextId::PostVolumeLine), {ByteFigure(FVolume.rarVolumeSize),
                                                              ByteFigure(FVolume.par2BlockSize)}));
  if (!post) {
    // Without a size the hint is the main window's: a RAR file of no block, or none.
    showNoPlan(BlockCountHint(FVolume.blocksPerVolume, FVolume.desiredBytes, FVolume.lines, FUnit));
    return;
  }
  ShowResult(TPostResult::RarFiles, RarFilesText(post->plan));

  // The blocks that the command gives par2; red only where no command can be made.
  std::optional<TPostAdvice> advice;
  // Set when the post can be made to fit par2's limit, if need be with several articles per block.
  if (post->articlesPerBlock) {
    // Each volume is rounded up to whole PAR2 blocks by itself: 41 articles at 2 per block take 21
    // blocks, so 100 full volumes count 2100 and not 2050.
    ShowResult(TPostResult::Par2Blocks,
               GroupedFigure(SourceBlocksOfArticles(post->plan, FVolume.blocksPerVolume,
                                                    *post->articlesPerBlock)));
    // A refused recovery takes precedence over the note on blocks of several articles, since no
    // par2 command comes of this plan.
    if (!refused.empty())
      ShowPar2Hint(refused, true);
    else
      ShowPar2Hint(*post->articlesPerBlock > 1 ? BlocksOfArticlesText(*post, mostLines) : "",
                   false);
  } else {
    // Even one PAR2 block per RAR file is too many: bigger RAR files, fewer of them.
    ShowResult(TPostResult::Par2Blocks, GroupedFigure(post->plan.sourceBlocks));
    // This size is the desired RAR size in FUnit and hides the post's size read above. For
    // example, volumes of 15744000 bytes reach the limit of 32768 at 515899392000 bytes; a larger
    // post needs bigger RAR files.
    const std::optional<std::int32_t> size = SmallestSizeForPost(FVolume.lines, FUnit, post->bytes);
    if (size)
      advice = TPostAdvice{TPostAdvice::TKind::DesiredSize, *size};
    ShowPar2Hint(Par2PostHint(*post) + (size ? '\n' + FitsFromSizeText(*size) : ""), true);
  }
  // Comes after the branches so that more lines, where they are enough, replace the advice of a
  // bigger RAR size. It also applies when the post already fits with several articles per block.
  if (post->advice.kind == TPar2Advice::TKind::MoreLines)
    advice = TPostAdvice{TPostAdvice::TKind::Lines, post->advice.lines};
  ShowAdvice(advice);

  // Without a recovery plan, for whatever reason, the placeholder is shown; the reason itself
  // stands beside a box or in the hint.
  ShowResult(
      TPostResult::Recovery,
      recovery ? Substitute(Text(TTextId::PostRecovery),
                            {CountFigure(TTextId::PostCountFiles,
                                         static_cast<std::int64_t>(recovery->recoveryFiles.size())),
                             CountFigure(TTextId::PostCountBlocks, recovery->recoveryBlocks),
                             ByteFigure(recovery->par2Bytes)})
               : std::string(NoPostResult));
  // The upload as the server receives it (yEnc, its =y lines, the headers), the payload beside.
  const std::optional<std::int64_t> wire =
      recovery ? RarPostWireBytes(name, post->plan, FVolume.rarVolumeSize,
                                  std::int64_t{FVolume.lines} * 128, TServerLimits{}.headerBytes,
                                  &*recovery)
               : std::nullopt;
  // wire has a value only when recovery has one, so recovery can be read in this branch.
  ShowResult(TPostResult::Upload,
             wire ? Substitute(Text(TTextId::PostUpload),
                               {CountFigure(TTextId::PostCountArticles, recovery->uploadArticles),
                                ByteFigure(*wire), ByteFigure(recovery->uploadBytes)})
                  : std::string(NoPostResult));
  // The tools' lines as korvanta-calc prints them (par2_command, parpar_command, par2j_command,
  // nyuu_command).
  const TToolPost tools{
      name, post->par2BlockSize, std::int64_t{FVolume.lines} * 128, request, {}, {}, false};
  const TQuote quote = QuoteFor(FShell);
  // Cleared first, so that without a recovery plan the copy buttons do not hand out the commands
  // of an earlier one.
  FPar2Command.clear();
  FNyuuCommand.clear();
  if (recovery) {
    // The same settings in tools go to whichever program is picked. An unknown index gets par2's
    // command, matching ToolProgram's label.
    switch (static_cast<TRecoveryTool>(FView.ToolIndex())) {
    case TRecoveryTool::ParPar: FPar2Command = ParParCommand(tools, quote); break;
    case TRecoveryTool::Par2j: FPar2Command = Par2jCommand(tools, quote); break;
    case TRecoveryTool::Par2:
    default: FPar2Command = Par2Command(tools, quote); break;
    }
    FNyuuCommand = NyuuCommand(tools, quote);
  }
  ShowCommand(TPostCommand::Par2, FPar2Command);
  ShowCommand(TPostCommand::Nyuu, FNyuuCommand);
}

// What the view is sent is kept, so that the plan copied is the plan shown.
void TPostPresenter::ShowResult(TPostResult field, const std::string& text) {
  FShownResult[static_cast<std::size_t>(field)] = text;
  FView.ShowResult(field, text);
}

void TPostPresenter::ShowPar2Hint(const std::string& hint, bool red) {
  FShownHint = hint;
  FView.ShowPar2Hint(hint, red);
}

void TPostPresenter::ShowCommand(TPostCommand command, const std::string& text) {
  // Only the shown text gets the placeholder. The callers keep their own empty string, by which
  // the copy buttons know that there is nothing to copy.
  const std::string shown = text.empty() ? std::string(NoPostResult) : text;
  FShownCommand[static_cast<std::size_t>(command)] = shown;
  FView.ShowCommand(command, shown);
}

// The size is in FUnit, the unit of the main window's desired size, not the one picked for the
// post.
std::string TPostPresenter::FitsFromSizeText(std::int32_t size) const {
  return Substitute(PluralText(TTextId::PostFitsFromSize, FVolume.lines),
                    {GroupedFigure(size) + " " + FilesizeTypeName(FUnit),
                     GroupedFigure(FVolume.lines), GroupedFigure(Par2SourceBlockLimit)});
}

// The button's caption is empty when there is no advice. FAdvice is stored before the comparison,
// so a click uses the latest advice even when the caption, and with it the view, stays unchanged.
void TPostPresenter::ShowAdvice(std::optional<TPostAdvice> advice) {
  FAdvice = advice;
  std::string caption;
  if (advice && advice->kind == TPostAdvice::TKind::Lines)
    caption = Substitute(PluralText(TTextId::PostUseLines, advice->value),
                         {GroupedFigure(advice->value)});
  else if (advice)
    caption = Substitute(Text(TTextId::PostUseSize),
                         {GroupedFigure(advice->value) + " " + FilesizeTypeName(FUnit)});
  if (FShownAdvice == caption)
    return;
  FShownAdvice = caption;
  FView.ShowAdvice(caption);
}

// The reason and the colour are compared separately: a box that stays red can get a new reason
// without being painted again, and an unchanged box is not touched while the user types elsewhere.
void TPostPresenter::SetRed(TPostBox box, const std::string& reason) {
  const auto at = static_cast<std::size_t>(box);
  if (FReason[at] != reason) {
    FReason[at] = reason;
    FView.ShowReason(box, reason);
  }
  const bool red = !reason.empty();
  if (FRed[at] == red)
    return;
  FRed[at] = red;
  FView.PaintRed(box, red);
}

} // namespace korvanta
