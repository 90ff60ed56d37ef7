#include "PostPresenter.h"

#include "Conversions.h"
#include "PostFiles.h"
#include "PostSize.h"
#include "Registry.h"
#include "Texts.h"

#include <string>

namespace korvanta {

namespace {

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos)
    return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Count(std::int64_t value) { return std::to_string(value); }

// A count of files, in the one form or the other; the three languages spoken take the one form
// for 1 alone.
std::string FilesText(std::int64_t files) {
  return Substitute(Text(files == 1 ? TTextId::PostFilesOne : TTextId::PostFilesOther),
                    {Count(files)});
}

} // namespace

TPostPresenter::TPostPresenter(TPostView& view, const TVolumeSizes& volume, TFilesizeType unit,
                               TPostSettings& settings, TShell shell, TPostClock now)
    : FView(view), FVolume(volume), FUnit(unit), FSettings(settings), FShell(shell),
      FNow(std::move(now)) {}

void TPostPresenter::FormCreate() {
  FView.SetBoxList(TPostBox::PostSizeType, PostSizeTypeNames);
  FView.SetUpDownRange(MinRedundancyPercent, static_cast<int>(MaxRedundancyPercent));
  FView.SetToolList(RecoveryToolNames);
  FView.SetToolIndex(FSettings.RecoveryTool);
  FView.SetBoxText(TPostBox::PostSize, FSettings.PostSize);
  FView.SetPostSizeTypeIndex(FSettings.PostSizeType);
  FView.SetBoxText(TPostBox::PostName, FSettings.PostName);
  FView.SetBoxText(TPostBox::Redundancy, IntToStr(FSettings.Redundancy));
  FView.ShowResult(TPostResult::Volume,
                   Substitute(Text(TTextId::PostVolumeLine),
                              {Count(FVolume.rarVolumeSize), Count(FVolume.par2BlockSize)}));
  Plan();
}

void TPostPresenter::FormClose() {
  StopWalk();
  const std::string size = FView.BoxText(TPostBox::PostSize);
  if (IsStorableText(size))
    FSettings.PostSize = size;
  const int unit = FView.PostSizeTypeIndex();
  if (unit >= 0 && unit < static_cast<int>(PostSizeTypeNames.size()))
    FSettings.PostSizeType = unit;
  if (NameUsable())
    FSettings.PostName = FView.BoxText(TPostBox::PostName);
  if (const std::optional<std::int32_t> percent = Redundancy())
    FSettings.Redundancy = *percent;
  const int tool = FView.ToolIndex();
  if (tool >= 0 && tool < static_cast<int>(RecoveryToolNames.size()))
    FSettings.RecoveryTool = tool;
}

void TPostPresenter::CbPostSizeChange() {
  ForgetPick();
  Plan();
}

void TPostPresenter::CbPostSizeTypeChange() {
  ForgetPick();
  Plan();
}

void TPostPresenter::ForgetPick() {
  if (FFilling || !FPicked)
    return;
  FPicked.reset();
  if (FWalkState != TWalkState::Running)
    FView.ShowPickLine({});
}
void TPostPresenter::EPostNameChange() { Plan(); }
void TPostPresenter::ERedundancyChange() { Plan(); }
void TPostPresenter::CbRecoveryToolChange() { Plan(); }

void TPostPresenter::CbPostSizeExit() { CheckOnExit(TPostBox::PostSize, PostBytes().has_value()); }

void TPostPresenter::ERedundancyExit() {
  CheckOnExit(TPostBox::Redundancy, Redundancy().has_value());
}

void TPostPresenter::CheckOnExit(TPostBox box, bool holdsAValue) {
  if (holdsAValue)
    return;
  FView.Beep();
  SetRed(box, true);
  FView.FocusBack(box);
}

void TPostPresenter::BnChooseFilesClick() {
  std::vector<std::string> files = FView.ChooseFiles();
  if (!files.empty())
    Pick(std::move(files), false);
}

void TPostPresenter::BnChooseFolderClick() {
  if (std::optional<std::string> folder = FView.ChooseFolder())
    Pick({std::move(*folder)}, true);
}

void TPostPresenter::FilesDropped(std::vector<std::string> paths, bool oneFolder) {
  const bool folder = oneFolder && paths.size() == 1;
  if (!paths.empty())
    Pick(std::move(paths), folder);
}

void TPostPresenter::Pick(std::vector<std::string> paths, bool folder) {
  StopWalk();
  FWalkState = TWalkState::Running;
  FWalkStart = FNow();
  FCounted = {};
  FWalkPaths = std::move(paths);
  FWalkFolder = folder;
  FView.ShowPickLine({});
  FView.ShowStop(true);
  FView.StartWalk(++FWalk, FWalkPaths);
}

void TPostPresenter::WalkProgress(int walk, const TPathsSize& counted) {
  if (walk != FWalk || FWalkState != TWalkState::Running)
    return;
  FCounted = counted;
  if (FNow() - FWalkStart >= WalkLineDelay)
    FView.ShowPickLine(
        Substitute(Text(TTextId::PostWalking), {FilesText(counted.Files), Count(counted.Bytes)}));
}

void TPostPresenter::WalkDone(int walk, const TPathsSize& counted) {
  if (walk != FWalk || FWalkState != TWalkState::Running)
    return;
  FWalkState = TWalkState::None;
  FCounted = counted;
  FView.ShowStop(false);
  FFilling = true;
  // The unit first: a box that reports each change never holds the sum in the old unit.
  FView.SetPostSizeTypeIndex(0);
  FView.SetBoxText(TPostBox::PostSize, Count(counted.Bytes));
  std::string name = PostNameOfPaths(FWalkPaths);
  if (!FWalkFolder)
    name = NameOfPath(PathOfName(name).stem());
  FView.SetBoxText(TPostBox::PostName, name);
  FFilling = false;
  FPicked = std::move(FWalkPaths);
  FPickedFolder = FWalkFolder;
  FView.ShowPickLine(
      FPickedFolder ? Substitute(Text(TTextId::PostPickedFolder), {name, FilesText(counted.Files)})
                    : FilesText(counted.Files));
  Plan();
}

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
  FWalkState = TWalkState::Stopped;
  FView.ShowPickLine(Substitute(Text(TTextId::PostWalkStopped), {FilesText(FCounted.Files)}));
}

void TPostPresenter::KeyEscape() {
  if (FWalkState == TWalkState::Running)
    BnStopClick();
  else
    FView.Close();
}

void TPostPresenter::StopWalk() {
  if (FWalkState != TWalkState::Running)
    return;
  FView.StopWalk();
  FWalkState = TWalkState::None;
  FView.ShowStop(false);
}

void TPostPresenter::BnCopyRarCommandClick() {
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

void TPostPresenter::BnCloseClick() { FView.Close(); }

bool TPostPresenter::IsRed(TPostBox box) const { return FRed[static_cast<std::size_t>(box)]; }

std::optional<std::int64_t> TPostPresenter::PostBytes() {
  // The number as typed and the unit as picked, read as korvanta-calc reads --post "4,7 GB".
  const int unit = FView.PostSizeTypeIndex();
  if (unit < 0 || unit >= static_cast<int>(PostSizeTypeNames.size()))
    return std::nullopt;
  try {
    return ParseSize(Trimmed(FView.BoxText(TPostBox::PostSize)) + " " +
                     std::string(PostSizeTypeNames[static_cast<std::size_t>(unit)]));
  } catch (const EBadSize&) {
    return std::nullopt;
  }
}

std::optional<std::int32_t> TPostPresenter::Redundancy() {
  const std::string text = FView.BoxText(TPostBox::Redundancy);
  if (!IsIntegerText(text))
    return std::nullopt;
  const std::int32_t percent = StrToInt(text);
  if (percent < MinRedundancyPercent || percent > MaxRedundancyPercent)
    return std::nullopt;
  return percent;
}

bool TPostPresenter::NameUsable() {
  const std::string name = FView.BoxText(TPostBox::PostName);
  return NameFault(name, FShell) == TNameFault::None && IsStorableText(name);
}

void TPostPresenter::Plan() {
  const std::optional<std::int64_t> bytes = PostBytes();
  const std::optional<std::int32_t> percent = Redundancy();
  const bool nameUsable = NameUsable();
  SetRed(TPostBox::PostSize, !bytes);
  SetRed(TPostBox::Redundancy, !percent);
  SetRed(TPostBox::PostName, !nameUsable);
  const std::string name = FView.BoxText(TPostBox::PostName);
  // rar's command needs only the RAR file and the name.
  FRarCommand = !nameUsable || FVolume.blocksPerVolume <= 0 ? ""
                : FPicked
                    ? RarPackCommand(FVolume.rarVolumeSize, name, FShell, *FPicked, FPickedFolder)
                    : RarCreateCommand(FVolume.rarVolumeSize, name, FShell);
  ShowCommand(TPostCommand::Rar, FRarCommand);

  std::optional<TWholePost> post;
  if (bytes) {
    try {
      post = PlanWholePost(FVolume, *bytes, MostLinesForPost(FVolume, *bytes, name));
    } catch (const Exception&) {
      // A RAR file of no whole PAR2 block, a size beyond the calculator's range, a post whose
      // articles no count can hold: no plan.
    }
  }
  if (!post) {
    for (const TPostResult field : {TPostResult::RarFiles, TPostResult::Par2Blocks,
                                    TPostResult::Recovery, TPostResult::Upload})
      FView.ShowResult(field, std::string(NoPostResult));
    // Without a size the hint is the main window's: a RAR file of no block, or none.
    FView.ShowPar2Hint(
        BlockCountHint(FVolume.blocksPerVolume, FVolume.desiredBytes, FVolume.lines, FUnit));
    FPar2Command.clear();
    FNyuuCommand.clear();
    ShowCommand(TPostCommand::Par2, FPar2Command);
    ShowCommand(TPostCommand::Nyuu, FNyuuCommand);
    return;
  }
  FView.ShowResult(TPostResult::RarFiles,
                   Substitute(Text(TTextId::PostRarFiles),
                              {Count(post->plan.volumes), Count(post->plan.lastVolumeSize)}));
  FView.ShowResult(TPostResult::Par2Blocks, Count(post->plan.sourceBlocks));
  FView.ShowPar2Hint(Par2PostHint(*post));

  std::optional<TRecoveryPlan> recovery;
  const TRecoveryRequest request{TRecoveryRequest::TAmount::Percent, percent.value_or(0)};
  if (percent && nameUsable) {
    try {
      recovery = PlanWholePostRecovery(FVolume, *post, request, name);
    } catch (const Exception&) {
      // par2 cannot make this set, even with PAR2 blocks of whole articles.
    }
  }
  FView.ShowResult(
      TPostResult::Recovery,
      recovery ? Substitute(Text(TTextId::PostRecovery),
                            {Count(static_cast<std::int64_t>(recovery->recoveryFiles.size())),
                             Count(recovery->recoveryBlocks), Count(recovery->par2Bytes)})
               : std::string(NoPostResult));
  FView.ShowResult(TPostResult::Upload, recovery ? Substitute(Text(TTextId::PostUpload),
                                                              {Count(recovery->uploadArticles),
                                                               Count(recovery->uploadBytes)})
                                                 : std::string(NoPostResult));
  // The tools' lines as korvanta-calc prints them (par2_command, parpar_command, par2j_command,
  // nyuu_command).
  const TToolPost tools{
      name, post->par2BlockSize, std::int64_t{FVolume.lines} * 128, request, {}, {}, false};
  const TQuote quote = QuoteFor(FShell);
  FPar2Command.clear();
  FNyuuCommand.clear();
  if (recovery) {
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

void TPostPresenter::ShowCommand(TPostCommand command, const std::string& text) {
  FView.ShowCommand(command, text.empty() ? std::string(NoPostResult) : text);
}

void TPostPresenter::SetRed(TPostBox box, bool red) {
  bool& flag = FRed[static_cast<std::size_t>(box)];
  if (flag == red)
    return;
  flag = red;
  FView.PaintRed(box, red);
}

} // namespace korvanta
