#pragma once
// The main window's presenter, below both front-ends (ui/ for Qt, win/ for Win32): everything a
// user can observe of the window apart from its looks. It owns the calculator, the results last
// shown (which the copy buttons copy), which box is red, the par2 hint, the show and close
// sequence with the stored settings, the exit check's rule and the form's lists, range and start
// values. A front-end lends its controls through TMainView and forwards its toolkit's events to
// the handlers, which carry the names of the events they answer; it decides nothing itself.
#include "CalcRarParUnit.h"
#include "PostPresenter.h"
#include "ScreenPlacement.h"
#include "Settings.h"
#include "WholePost.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvanta {

// The form's data, filled into both front-ends' controls at start (TMainPresenter::FormCreate):
// the drop-down lists, the up-down's range and step, and the texts the controls hold until the
// settings replace them. The line count range is the one korvanta-calc takes too (PostPlan.h).
inline constexpr std::array<std::string_view, 10> GewensteRarPresets = {
    "5", "10", "15", "20", "25", "30", "35", "40", "45", "50"};
inline constexpr std::array<std::string_view, 3> YEncLinesPresets = {"3000", "4000", "5000"};
inline constexpr std::array<std::string_view, 3> FilesizeTypeNames = {"Bytes", "KB", "MB"};
inline constexpr int YEncLinesIncrement = 1000;
inline constexpr std::string_view GewensteRarStartText = "50";
inline constexpr int YEncLinesStart = 3000;

// The window's boxes: the two that the user types into and the unit, which is picked only.
enum class TMainBox { GewensteRar, YEncLines, FilesizeType };

// The window's three result fields.
enum class TMainResult { MeestEfficientRar, MeestEfficientPar, SegmentenPerBlock };

// Screen pixels (TPoint is in ScreenPlacement.h), the store's unit: device pixels on a scaled
// screen.
struct TSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

// The window as the presenter sees it. The boxes are read and written as text; the line count's
// up-down and the unit's list by position.
class TMainView {
public:
  virtual std::string BoxText(TMainBox box) = 0;
  virtual void SetBoxText(TMainBox box, const std::string& text) = 0;
  virtual void SetBoxList(TMainBox box, std::span<const std::string_view> items) = 0;
  virtual void SetUpDownRange(int min, int max, int increment) = 0;
  // The up-down's position as the control answers when asked: it first takes over its box's
  // text when that is a whole number within its range. A change of position tells the presenter
  // (UdLinesChanging) first, as a click on an arrow does.
  virtual int UpDownPosition() = 0;
  virtual void SetUpDownPosition(int position) = 0;
  virtual int FilesizeTypeIndex() = 0;
  virtual void SetFilesizeTypeIndex(int index) = 0;

  virtual void Beep() = 0;
  virtual void PaintRed(TMainBox box, bool red) = 0;
  // Gives the focus back to a box whose exit check failed, so the user can mend it.
  virtual void FocusBack(TMainBox box) = 0;
  virtual void ShowResult(TMainResult field, const std::string& text) = 0;
  // The par2 hint on the block count: shown in the error colour with the hint as its tooltip, or
  // in the normal colour without one when the hint is empty.
  virtual void ShowPar2LimitHint(const std::string& hint) = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual void OpenAddress(const std::string& address) = 0;
  virtual void ShowFormInfo() = 0;
  // Opens the post dialog beside the window, not modally, over the window's RAR file and PAR2
  // block (TPostPresenter, whose owner is the window's presenter), with the stored post values,
  // which it changes at its close. Files or folders dropped on the window come with it, for the
  // dialog to take as dropped on itself (TPostPresenter::FormDrop) once it is filled; none from
  // Post....
  virtual void ShowFormPost(const TVolumeSizes& volume, TFilesizeType unit, TPostSettings& settings,
                            const std::vector<std::string>& dropped, TPostOwner& owner) = 0;
  // Brings the open post dialog to the front, with the focus.
  virtual void ActivateFormPost() = 0;
  // Closes the open post dialog as its close box does, before this returns.
  virtual void CloseFormPost() = 0;
  // Closes the window as its close box does, which comes back as FormClose.
  virtual void Close() = 0;

  // The outer frame's size, known before the window is first on the screen, for the centring;
  // the frame's top-left as the user left it; the primary screen's size; a move of the frame.
  // All in device pixels, whatever the toolkit's scaling.
  virtual TSize FrameSize() = 0;
  virtual TPoint FrameTopLeft() = 0;
  virtual TSize ScreenSize() = 0;
  virtual void MoveFrame(TPoint topLeft) = 0;
  // The work area of every monitor (the screen less the task bars and panels), in device pixels.
  virtual std::vector<TRect> WorkAreas() = 0;
  // Whether the windowing system lets a program place its window and learn where it stands:
  // not on Wayland.
  virtual bool CanPlaceFrame() = 0;

protected:
  ~TMainView() = default;
};

// Where the presenter keeps the window's inputs and place between runs: the per-user store by
// default.
struct TSettingsStore {
  std::function<std::optional<TSettings>()> Load = [] { return LoadSettings(); };
  std::function<void(const TSettings&)> Save = [](const TSettings& settings) {
    SaveSettings(settings);
  };
  // The post dialog's values, loaded and saved with the five but each on its own.
  std::function<TPostSettings()> LoadPost = [] { return LoadPostSettings(); };
  std::function<void(const TPostSettings&)> SavePost = [](const TPostSettings& settings) {
    SavePostSettings(settings);
  };
};

// Final: it is destroyed as what it is, never as the post dialog's owner.
class TMainPresenter final : public TPostOwner {
public:
  explicit TMainPresenter(TMainView& view, TSettingsStore store = {});
  ~TMainPresenter();
  TMainPresenter(const TMainPresenter&) = delete;
  TMainPresenter& operator=(const TMainPresenter&) = delete;

  // The post dialog, open beside the window from its FormCreate to its FormClose: each calculation
  // of the window reaches it (TPostPresenter::VolumeChange), and its advice's button sets the line
  // count or the desired size and calculates.
  void PostOpened(TPostPresenter& post) override;
  void PostClosed(TPostPresenter& post) override;
  void UseAdvice(const TPostAdvice& advice) override;

  // Fills the form's lists, range and start texts; once, when the window's controls exist.
  void FormCreate();

  // The handlers, named after their source and event. Each may raise; the front-end hands what
  // they raise to the error box. Once a close has gone through there is no calculator any more,
  // and a command still on its way does nothing.
  // The first show makes the calculator and applies the stored settings (or the defaults, the
  // window centred on the screen): the size's text, the line count, the unit, then the place.
  // A stored frame that no monitor's work area holds wholly is moved the least distance into the
  // nearest one (a monitor unplugged, a resolution lowered); the store keeps what it held.
  void FormShow();
  // Closes the post dialog, which takes its values back, then saves the inputs and the place,
  // then the post dialog's values; when that raises the window
  // stays and keeps its calculator. Where the window cannot be placed (Wayland) the place saved is
  // the one loaded at the show, or the centring used for want of one, so that such a session never
  // overwrites the place that another session stored.
  void FormClose();
  // The desktop session ends with the window open (logging out, shutting down, SIGTERM,
  // WM_ENDSESSION): the close's save, once, and the window counts as closed whether it worked
  // or not, as nobody is there any more to answer an error box. What the save raised comes back
  // as its message, for the front-end to report where it can; nothing comes back when the save
  // went through, or was not needed (before the first show, or after a close).
  std::optional<std::string> FormSessionEnd();
  void BnCopyRarFilesizeClick();
  void BnCopyParBlocksizeClick();
  void AShowFormInfoExecute();
  // Reads the line count, the unit and the size as the calculation does (a refused line count
  // or a size that is no whole number stops it the same way) and opens the post dialog over the
  // calculator's answer; an open one plans over it and comes to the front.
  void AShowFormPostExecute();
  // Files or folders dropped on the window (UTF-8 paths) open the post dialog as Post... does,
  // which takes them as a drop of its own; a drop of nothing does nothing.
  void FormDrop(const std::vector<std::string>& paths);
  void ACloseFormMainExecute();
  // Reads the line count, the unit and the size, in this order, into the calculator, calculates,
  // shows the three results and then the par2 hint, and the open post dialog plans over them. A
  // line count box that holds no line count is refused as its exit check refuses it, and nothing is
  // calculated. When reading the size raises, nothing is shown and the error goes on; the
  // calculator keeps the line count and unit it already took.
  void AStartCalcExecute();
  void AShowHelpExecute();
  // A box that does not hold a whole number, or for the line count one from MinYEncLines to
  // MaxYEncLines, beeps, turns red and takes the focus back.
  void CbGewensteRarExit();
  void CbyEncLinesExit();
  // Any change of a box's text, and a step of the up-down, turns the box back from red.
  void CbGewensteRarChange();
  void CbyEncLinesChange();
  void UdLinesChanging(bool& AllowChange);

  // The inputs as the calculation and the settings take them.
  std::int32_t GetGewensteRar();
  void SetGewensteRar(std::int32_t Value);
  // The line count from the up-down, its low 16 bits read as a signed number.
  std::int32_t GetYEncLines();
  // A stored line count: its low 16 bits, signed, kept within the up-down's range.
  void SetYEncLines(std::int32_t Value);
  TFilesizeType GetFilesizeTypeIndex();
  void SetFilesizeTypeIndex(TFilesizeType Value);

  // Whether the box is painted red, for a front-end that paints on request.
  bool IsRed(TMainBox box) const;

private:
  // Takes the line count, the unit and the size into the calculator and calculates; none when
  // the line count is refused.
  struct TCalculated {
    std::int32_t lines = 0;
    TFilesizeType unit = TFilesizeType::fstMB;
    std::int32_t rar = 0, par = 0, blocks = 0;
  };
  std::optional<TCalculated> Calculate();
  void ShowPost(const std::vector<std::string>& dropped);
  TVolumeSizes VolumeOf(const TCalculated& result) const;
  // What a failed exit check does: a beep, the box red, the focus back in it.
  void Refuse(TMainBox box);
  void SetRed(TMainBox box, bool red);
  // A size field is rewritten only when its value changed.
  void ShowSize(TMainResult field, std::int32_t& shown, std::int32_t value);
  TMainView& FView;
  TSettingsStore FStore;
  std::unique_ptr<TCalcRarPar> CalcRarPar;
  // The results last shown. Both sizes start at 0, so a first result of 0 leaves its field
  // empty, and copying before any calculation gives "0".
  std::int32_t FMeestEfficientRar = 0;
  std::int32_t FMeestEfficientPar = 0;
  bool FGewensteRarRed = false;
  bool FYEncLinesRed = false;
  TPoint FLoadedPosition;                // the frame's top-left as loaded at the show
  TPostSettings FPost;                   // the post dialog's values, loaded at the show
  TPostPresenter* FPostDialog = nullptr; // the post dialog while it is open
  bool FShown = false;
  bool FClosed = false;
};

// The block count as shown: "---" for none, the decimal number otherwise (negative included).
std::string SegmentenPerBlockText(std::int32_t blocks);

// The line count of a box's text: a whole number from MinYEncLines to MaxYEncLines, or none.
std::optional<std::int32_t> YEncLinesOfText(std::string_view text);

// The up-down position for a stored line count: its low 16 bits read as a signed number.
std::int16_t YEncLinesPosition(std::int32_t stored);

// The address that Help opens.
std::string HelpPageAddress();

} // namespace korvanta
