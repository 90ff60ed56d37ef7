#pragma once
// The post dialog's presenter, below the three front-ends: the whole post planned from the main
// window's RAR file and PAR2 block (which the dialog takes at its opening) and the post's size,
// unit, name and redundancy, typed or picked. It owns every rule of the dialog: what is read,
// what is computed as the user types, which box is red, what the copy buttons copy, what goes
// back into the stored values. A front-end lends its controls through TPostView and forwards
// its toolkit's events to the handlers; it decides nothing itself.
#include "CalcRarParUnit.h"
#include "PostFiles.h"
#include "Settings.h"
#include "ShellWords.h"
#include "WholePost.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvanta {

// The post size's units, powers of 1024 as the main window's are.
inline constexpr std::array<std::string_view, 5> PostSizeTypeNames = {"Bytes", "KB", "MB", "GB",
                                                                      "TB"};
inline constexpr int MinRedundancyPercent = 0;

// The dialog's inputs: the three that the user types into and the unit, which is picked only.
enum class TPostBox { PostSize, PostSizeType, PostName, Redundancy };

// The boxes that can be red with a reason beside them (the unit is picked only), and each one's
// place among them.
inline constexpr std::array<TPostBox, 3> PostBoxesWithReasons = {
    TPostBox::PostSize, TPostBox::PostName, TPostBox::Redundancy};
constexpr std::size_t PostReasonIndex(TPostBox box) {
  return box == TPostBox::PostSize ? 0 : box == TPostBox::PostName ? 1 : 2;
}

// The dialog's result fields: the line at its top and the plan's four.
enum class TPostResult { Volume, RarFiles, Par2Blocks, Recovery, Upload };

// The fields whose texts may take more than a line (all but the block count, a figure), each
// with a band of the form as high as its text: their place among them.
inline constexpr std::size_t ResultBandCount = 4;
constexpr std::optional<std::size_t> ResultBand(TPostResult field) {
  switch (field) {
  case TPostResult::Volume: return 0;
  case TPostResult::RarFiles: return 1;
  case TPostResult::Recovery: return 2;
  case TPostResult::Upload: return 3;
  case TPostResult::Par2Blocks: break;
  }
  return std::nullopt;
}

// The command lines: rar's, the recovery tool's (Par2, whichever tool is chosen) and Nyuu's.
enum class TPostCommand { Rar, Par2, Nyuu };

// The recovery tools whose command the dialog gives, in the list's order (the stored
// RecoveryTool).
enum class TRecoveryTool { Par2, ParPar, Par2j };
inline constexpr std::array<std::string_view, 3> RecoveryToolNames = {"par2", "ParPar",
                                                                      "par2j (MultiPar)"};

// What the advice's button asks of the main window: another line count, or another desired size
// in the window's unit; then it calculates, and the dialog follows.
struct TPostAdvice {
  enum class TKind { Lines, DesiredSize };
  TKind kind = TKind::Lines;
  std::int32_t value = 0;
  bool operator==(const TPostAdvice&) const = default;
};

class TPostPresenter;

// The main window as the post dialog sees it, which stays open beside it: the dialog is there
// from its FormCreate to its FormClose (so that the window's Bereken reaches it), and its
// advice's button goes to the window.
class TPostOwner {
public:
  virtual void PostOpened(TPostPresenter& post) = 0;
  virtual void PostClosed(TPostPresenter& post) = 0;
  virtual void UseAdvice(const TPostAdvice& advice) = 0;

protected:
  ~TPostOwner() = default;
};

// The text a result or command field shows when there is none.
inline constexpr std::string_view NoPostResult = "---";

class TPostView {
public:
  virtual std::string BoxText(TPostBox box) = 0;
  virtual void SetBoxText(TPostBox box, const std::string& text) = 0;
  virtual void SetBoxList(TPostBox box, std::span<const std::string_view> items) = 0;
  virtual int PostSizeTypeIndex() = 0;
  virtual void SetPostSizeTypeIndex(int index) = 0;
  // The redundancy's up-down, which steps the box's text.
  virtual void SetUpDownRange(int min, int max) = 0;
  // The list of recovery tools, picked only.
  virtual void SetToolList(std::span<const std::string_view> items) = 0;
  virtual int ToolIndex() = 0;
  virtual void SetToolIndex(int index) = 0;

  virtual void PaintRed(TPostBox box, bool red) = 0;
  // Why a box is red, in words beside it and as its accessible description; empty for none.
  virtual void ShowReason(TPostBox box, const std::string& reason) = 0;
  virtual void ShowResult(TPostResult field, const std::string& text) = 0;
  // The words beneath the post's PAR2 blocks, also their tooltip: in the error colour with the
  // block count when red (no par2 command can be made, and why), in the normal colour when not
  // (how the command fits par2's limit); empty for none.
  virtual void ShowPar2Hint(const std::string& hint, bool red) = 0;
  virtual void ShowCommand(TPostCommand command, const std::string& text) = 0;
  // The recovery command's label and its copy button's tooltip (and name), after the tool chosen.
  virtual void ShowRecoveryToolLabel(const std::string& label, const std::string& copyTip) = 0;
  // The advice's button beneath the words on the PAR2 blocks, with its caption; hidden when the
  // caption is empty.
  virtual void ShowAdvice(const std::string& caption) = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  // The user's pick in the system's dialog: files (several), or one folder; nothing when the
  // user cancels. UTF-8 paths.
  virtual std::vector<std::string> ChooseFiles() = 0;
  virtual std::optional<std::string> ChooseFolder() = 0;
  // Sums the sizes of what was picked off the window's thread (a worker thread, or the page in
  // slices between its tasks), so that the window answers throughout. The view reports on the
  // window's thread, each report with the walk's number: WalkProgress now and then, then WalkDone
  // or WalkFailed; after StopWalk nothing more of that walk.
  virtual void StartWalk(int walk, const std::vector<std::string>& paths) = 0;
  virtual void StopWalk() = 0;
  // The line beside the picks (the walk's count, its stop, what the size came from; empty for
  // none) and the Stop button, shown while a walk runs.
  virtual void ShowPickLine(const std::string& text) = 0;
  virtual void ShowStop(bool shown) = 0;
  virtual void Close() = 0;

protected:
  ~TPostView() = default;
};

// The walk's count shows once it has run this long; a quicker one never shows a line.
inline constexpr std::chrono::milliseconds WalkLineDelay{500};

using TPostClock = std::function<std::chrono::steady_clock::time_point()>;

// What a walk of the picks is doing, as the presenter keeps it.
enum class TWalkState { None, Running, Stopped };

class TPostPresenter {
public:
  // The main window's RAR file and PAR2 block at its line count and unit, the stored post
  // values (written back at the close), the shell the commands are written for and the main
  // window, when the dialog is one of its own.
  TPostPresenter(TPostView& view, const TVolumeSizes& volume, TFilesizeType unit,
                 TPostSettings& settings, TShell shell,
                 TPostClock now = &std::chrono::steady_clock::now, TPostOwner* owner = nullptr);
  ~TPostPresenter();
  TPostPresenter(const TPostPresenter&) = delete;
  TPostPresenter& operator=(const TPostPresenter&) = delete;

  // Fills the lists, the range, the stored values and the line at the top, and plans the post;
  // from then on the main window's Bereken reaches the dialog.
  void FormCreate();
  // Stops a walk still running and takes the inputs back into the stored values: each that
  // holds a value the store takes (a size as typed, a name that names the files, a redundancy
  // from 0 to 100); the others keep what they held. The main window then forgets the dialog.
  void FormClose();
  // The main window calculated again (Bereken, or its advice followed): the post planned anew
  // over its RAR file and PAR2 block, every input as it stands, a walk running on.
  void VolumeChange(const TVolumeSizes& volume, TFilesizeType unit);

  // Every change of an input plans the post again; a box turns red while it holds no value,
  // with the reason beside it, and the focus moves on freely. A unit typed in the size box
  // ("4.7GB", "4.7 GB") is read with it, as korvanta-calc reads --post, and the unit list
  // follows it; a unit picked in the list replaces the typed one. A size or unit typed or picked
  // ends what a pick put in: the line that says what the size came from, and the paths in rar's
  // command.
  void CbPostSizeChange();
  void CbPostSizeTypeChange();
  void EPostNameChange();
  void ERedundancyChange();
  // Another recovery tool: its command in the recovery line, and in the store at the close.
  void CbRecoveryToolChange();
  // A pick starts the walk of its files (one at a time: a new pick replaces the walk running).
  // Its end puts the exact sum of their sizes in bytes into the size box and the pick's name
  // into the name box; what reading the files raised goes on to the error box, and nothing
  // changes. From WalkLineDelay on, the line beside the picks counts the files and bytes; at the
  // end it says what the size came from ("3 files", "folder Holiday: 412 files"), and rar's
  // command names what was picked. The name is a folder's own, or the first file's without its
  // extension.
  void BnChooseFilesClick();
  void BnChooseFolderClick();
  // Files or folders dropped on the dialog (UTF-8 paths, as a pick gives them) are picked as the
  // buttons pick them, one folder as a folder; a drop of nothing changes nothing.
  void FormDrop(const std::vector<std::string>& paths);
  void WalkProgress(int walk, const TPathsSize& counted);
  void WalkDone(int walk, const TPathsSize& counted);
  void WalkFailed(int walk, const std::string& message);
  // Stop and Esc end a walk that runs and leave every input as it was; Esc without a walk closes.
  void BnStopClick();
  void KeyEscape();
  // The advice's button: the line count from which one article per PAR2 block fits (within the
  // servers' limit), or, where even one block per RAR file is too many, the smallest desired size
  // that fits at the window's lines, goes to the main window, which calculates. Nothing without
  // a main window or advice.
  void BnUseAdviceClick();
  std::optional<TPostAdvice> Advice() const { return FAdvice; }
  // Copy the command shown; nothing when there is none.
  void BnCopyRarCommandClick();
  void BnCopyPar2CommandClick();
  void BnCopyNyuuCommandClick();
  // The whole plan as text, one line each: the inputs (with a red box's reason), every figure
  // and every command, as the dialog shows them.
  void BnCopyPlanClick();
  void BnCloseClick();

  bool IsRed(TPostBox box) const;
  TWalkState WalkState() const { return FWalkState; }
  // What the walk running or stopped last had counted.
  TPathsSize Counted() const { return FCounted; }
  std::string PlanText() const;

private:
  // A box's value, or why it holds none.
  template <class T> struct TRead {
    std::optional<T> value;
    std::string reason;
  };
  TRead<std::int64_t> PostBytes();
  TRead<std::int32_t> Redundancy();
  std::string NameReason();
  // Why the files that the plan makes cannot be named after the post (too long); empty when they
  // can.
  std::string MadeNamesReason(const std::string& name, const TPostPlan& plan,
                              const TRecoveryPlan* recovery) const;
  void Plan();
  void ShowResult(TPostResult field, const std::string& text);
  void ShowPar2Hint(const std::string& hint, bool red);
  void ShowCommand(TPostCommand command, const std::string& text);
  void SetRed(TPostBox box, const std::string& reason);
  void ShowAdvice(std::optional<TPostAdvice> advice);
  // The advice's words where even one PAR2 block per RAR file is too many: from which desired
  // size in the window's unit it fits.
  std::string FitsFromSizeText(std::int32_t size) const;
  void Pick(std::vector<std::string> paths, bool folder);
  void StopWalk();
  void ForgetPick();

  TPostView& FView;
  TVolumeSizes FVolume;
  TFilesizeType FUnit;
  TPostSettings& FSettings;
  TShell FShell;
  TPostClock FNow;
  TPostOwner* FOwner;
  bool FOpen = false; // between FormCreate and FormClose, known to the owner
  TWalkState FWalkState = TWalkState::None;
  int FWalk = 0; // the number of the walk running or last run
  std::chrono::steady_clock::time_point FWalkStart;
  TPathsSize FCounted;
  std::vector<std::string> FWalkPaths;
  bool FWalkFolder = false;
  // What the size came from, while it stands as the pick put it.
  std::optional<std::vector<std::string>> FPicked;
  bool FPickedFolder = false;
  bool FFilling = false; // the presenter's own writes, which are no user's change
  std::string FRarCommand, FPar2Command, FNyuuCommand; // as shown, empty for none
  std::array<bool, 4> FRed{};
  std::array<std::string, 4> FReason;      // as shown, by TPostBox
  std::array<std::string, 5> FShownResult; // by TPostResult
  std::string FShownHint;
  std::array<std::string, 3> FShownCommand; // by TPostCommand
  std::optional<TPostAdvice> FAdvice;       // the button's, none when it is hidden
  std::optional<std::string> FShownAdvice;  // the button's caption as shown, none before the first
  std::string FToolLabel;                   // the recovery command's label as shown
  bool FFollowing = false;                  // the list or the box set to agree with the other
};

} // namespace korvanta
