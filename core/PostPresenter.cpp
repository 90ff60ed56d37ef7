#include "PostPresenter.h"

#include "Conversions.h"
#include "Figures.h"
#include "PostArticles.h"
#include "PostFiles.h"
#include "PostSize.h"
#include "Registry.h"
#include "Texts.h"

#include <filesystem>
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
  const std::int64_t articles = *post.articlesPerBlock;
  std::string text = Substitute(PluralText(TTextId::PostBlocksOfArticles, articles),
                                {GroupedFigure(articles), GroupedFigure(Par2SourceBlockLimit)});
  if (post.advice.kind == TPar2Advice::TKind::MoreLines)
    return text + '\n' +
           Substitute(PluralText(TTextId::PostFitsFromLines, post.advice.lines),
                      {GroupedFigure(post.advice.lines), GroupedFigure(mostLines)});
  return text + '\n' +
         Substitute(PluralText(TTextId::PostFitsBiggerFiles, mostLines),
                    {GroupedFigure(mostLines)});
}

// A drop of one folder is named and told as a folder pick is; the page hands no paths to look at.
bool IsOneFolder(const std::vector<std::string>& paths) {
#ifdef __EMSCRIPTEN__
  (void)paths;
  return false;
#else
  std::error_code error;
  return paths.size() == 1 && std::filesystem::is_directory(PathOfName(paths.front()), error);
#endif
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

void TPostPresenter::FormDrop(const std::vector<std::string>& paths) {
  if (!paths.empty())
    Pick(paths, IsOneFolder(paths));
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
        Substitute(Text(TTextId::PostWalking), {CountFigure(TTextId::PostCountFiles, counted.Files),
                                                ByteFigure(counted.Bytes)}));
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
  const std::string files = CountFigure(TTextId::PostCountFiles, counted.Files);
  FView.ShowPickLine(FPickedFolder ? Substitute(Text(TTextId::PostPickedFolder), {name, files})
                                   : files);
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
  FView.ShowPickLine(Substitute(Text(TTextId::PostWalkStopped),
                                {CountFigure(TTextId::PostCountFiles, FCounted.Files)}));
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
  // The calculator's RAR size wraps near 2 GiB (the main window keeps it): no command and no
  // plan stand on such a size.
  const bool volumeUsable = FVolume.blocksPerVolume > 0 && FVolume.rarVolumeSize > 0;
  // rar's command needs only the RAR file and the name.
  FRarCommand = !nameUsable || !volumeUsable ? ""
                : FPicked
                    ? RarPackCommand(FVolume.rarVolumeSize, name, FShell, *FPicked, FPickedFolder)
                    : RarCreateCommand(FVolume.rarVolumeSize, name, FShell);
  ShowCommand(TPostCommand::Rar, FRarCommand);

  std::optional<TWholePost> post;
  std::int32_t mostLines = 0;
  if (bytes && volumeUsable) {
    try {
      mostLines = MostLinesForPost(FVolume, *bytes, name);
      post = PlanWholePost(FVolume, *bytes, mostLines);
    } catch (const Exception&) {
      // A size beyond the calculator's range, a post whose articles no count can hold: no plan.
    }
  }
  const auto showNoPlan = [this](const std::string& why) {
    for (const TPostResult field : {TPostResult::RarFiles, TPostResult::Par2Blocks,
                                    TPostResult::Recovery, TPostResult::Upload})
      FView.ShowResult(field, std::string(NoPostResult));
    FView.ShowPar2Hint(why, !why.empty());
    FPar2Command.clear();
    FNyuuCommand.clear();
    ShowCommand(TPostCommand::Par2, FPar2Command);
    ShowCommand(TPostCommand::Nyuu, FNyuuCommand);
  };
  if (FVolume.blocksPerVolume > 0 && FVolume.rarVolumeSize <= 0) {
    FView.ShowResult(TPostResult::Volume, std::string(NoPostResult));
    showNoPlan(Substitute(Text(TTextId::PostVolumeNotPositive),
                          {Substitute(PluralText(TTextId::FigureBytes, FVolume.rarVolumeSize),
                                      {GroupedFigure(FVolume.rarVolumeSize)})}));
    return;
  }
  // The line at the top names par2's block as the command gives it: whole articles where the
  // set needs them.
  const std::int64_t articlesPerBlock = post ? post->articlesPerBlock.value_or(1) : 1;
  FView.ShowResult(
      TPostResult::Volume,
      articlesPerBlock > 1
          ? Substitute(PluralText(TTextId::PostVolumeLineArticles, articlesPerBlock),
                       {ByteFigure(FVolume.rarVolumeSize), ByteFigure(post->par2BlockSize),
                        GroupedFigure(articlesPerBlock), ByteFigure(FVolume.par2BlockSize)})
          : Substitute(Text(TTextId::PostVolumeLine),
                       {ByteFigure(FVolume.rarVolumeSize), ByteFigure(FVolume.par2BlockSize)}));
  if (!post) {
    // Without a size the hint is the main window's: a RAR file of no block, or none.
    showNoPlan(BlockCountHint(FVolume.blocksPerVolume, FVolume.desiredBytes, FVolume.lines, FUnit));
    return;
  }
  FView.ShowResult(TPostResult::RarFiles, RarFilesText(post->plan));

  std::optional<TRecoveryPlan> recovery;
  std::string refused;
  const TRecoveryRequest request{TRecoveryRequest::TAmount::Percent, percent.value_or(0)};
  if (percent && nameUsable && post->articlesPerBlock) {
    try {
      recovery = PlanWholePostRecovery(FVolume, *post, request, name);
    } catch (const Exception& error) {
      refused = error.Message();
    }
  }
  // The blocks that the command gives par2; red only where no command can be made.
  if (post->articlesPerBlock) {
    FView.ShowResult(TPostResult::Par2Blocks,
                     GroupedFigure(SourceBlocksOfArticles(post->plan, FVolume.blocksPerVolume,
                                                          *post->articlesPerBlock)));
    if (!refused.empty())
      FView.ShowPar2Hint(refused, true);
    else
      FView.ShowPar2Hint(*post->articlesPerBlock > 1 ? BlocksOfArticlesText(*post, mostLines) : "",
                         false);
  } else {
    FView.ShowResult(TPostResult::Par2Blocks, GroupedFigure(post->plan.sourceBlocks));
    FView.ShowPar2Hint(Par2PostHint(*post), true);
  }

  FView.ShowResult(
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
  FView.ShowResult(
      TPostResult::Upload,
      wire ? Substitute(Text(TTextId::PostUpload),
                        {CountFigure(TTextId::PostCountArticles, recovery->uploadArticles),
                         ByteFigure(*wire), ByteFigure(recovery->uploadBytes)})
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
