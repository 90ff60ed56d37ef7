/*
 * Drives the main window through TMainView: events come in as handler calls, and texts, results
 * and colours go back. FormCreate fills the controls, FormShow then makes the calculator and
 * applies the settings, and FormClose or FormSessionEnd saves them and drops the calculator.
 * Calculating and opening the post dialog share Calculate, which reads the boxes anew and yields
 * nothing without a calculator or a valid line count. The open post dialog is a borrowed pointer,
 * held from PostOpened to PostClosed.
 */
#include "MainPresenter.h"

#include "Conversions.h"
#include "PostPlan.h"
#include "SessionEnd.h"

#include <algorithm>

namespace korvanta {

TMainPresenter::TMainPresenter(TMainView& view, TSettingsStore store)
    : FView(view), FStore(std::move(store)) {}

TMainPresenter::~TMainPresenter() = default;

void TMainPresenter::FormCreate() {
  FView.SetBoxList(TMainBox::GewensteRar, GewensteRarPresets);
  FView.SetBoxText(TMainBox::GewensteRar, std::string(GewensteRarStartText));
  FView.SetBoxList(TMainBox::YEncLines, YEncLinesPresets);
  FView.SetBoxList(TMainBox::FilesizeType, FilesizeTypeNames);
  FView.SetUpDownRange(MinYEncLines, MaxYEncLines, YEncLinesIncrement);
  FView.SetUpDownPosition(YEncLinesStart);
}

void TMainPresenter::FormShow() {
  CalcRarPar = std::make_unique<TCalcRarPar>();
  const TSize frame = FView.FrameSize();
  const TSize screen = FView.ScreenSize();
  const TSettings settings = FStore.Load().value_or(
      DefaultSettings(screen.Width, screen.Height, frame.Width, frame.Height));
  FView.SetBoxText(TMainBox::GewensteRar, settings.GewensteRar);
  SetYEncLines(settings.YEncLines);
  SetFilesizeTypeIndex(settings.FilesizeType);
  FLoadedPosition = {settings.Left, settings.Top};
  FPost = FStore.LoadPost();
  // Set once the settings are in the controls, so that a session end before this point does not
  // write the start values over the store.
  FShown = true;
  FView.MoveFrame(FitIntoWorkAreas(FLoadedPosition, frame.Width, frame.Height, FView.WorkAreas()));
}

void TMainPresenter::PostOpened(TPostPresenter& post) { FPostDialog = &post; }

void TMainPresenter::PostClosed(TPostPresenter& post) {
  // Only the dialog registered now is forgotten; the close of another one leaves the pointer
  // alone.
  if (FPostDialog == &post)
    FPostDialog = nullptr;
}

void TMainPresenter::UseAdvice(const TPostAdvice& advice) {
  if (FClosed)
    return;
  // Only the box's text is written, for the line count too: Calculate reads that text and moves
  // the up-down to match.
  FView.SetBoxText(advice.kind == TPostAdvice::TKind::Lines ? TMainBox::YEncLines
                                                            : TMainBox::GewensteRar,
                   IntToStr(advice.value));
  // This ends in VolumeChange on the open dialog, so a dialog that calls UseAdvice is entered
  // again before the call returns.
  AStartCalcExecute();
}

void TMainPresenter::FormClose() {
  if (FClosed)
    return;
  // The dialog's values first, so that they are saved with the window's.
  if (FPostDialog != nullptr)
    FView.CloseFormPost();
  const TPoint frame =
      PositionToStore(FView.CanPlaceFrame(), FLoadedPosition, FView.FrameTopLeft());
  // The values go by position, Y before X, while FLoadedPosition is filled with the left before
  // the top.
  FStore.Save({FView.BoxText(TMainBox::GewensteRar), GetYEncLines(), GetFilesizeTypeIndex(),
               frame.Y, frame.X});
  // If this raises, the window's own values are already stored; the window still counts as open,
  // and the next close saves both again.
  FStore.SavePost(FPost);
  CalcRarPar.reset();
  FClosed = true;
}

std::optional<std::string> TMainPresenter::FormSessionEnd() {
  // Before the first show nothing was loaded, so there is nothing to keep.
  bool closed = FClosed || !FShown;
  std::optional<std::string> failure = CloseAtSessionEnd(closed, [this] { FormClose(); });
  // FormClose does not get as far as its own reset when a save raises, so both steps are repeated
  // here.
  CalcRarPar.reset();
  FClosed = true;
  return failure;
}

void TMainPresenter::BnCopyRarFilesizeClick() {
  if (!FClosed)
    FView.SetClipboardText(IntToStr(FMeestEfficientRar));
}

void TMainPresenter::BnCopyParBlocksizeClick() {
  if (!FClosed)
    FView.SetClipboardText(IntToStr(FMeestEfficientPar));
}

void TMainPresenter::AShowFormInfoExecute() {
  if (!FClosed)
    FView.ShowFormInfo();
}

void TMainPresenter::ACloseFormMainExecute() {
  if (!FClosed)
    FView.Close();
}

std::optional<TMainPresenter::TCalculated> TMainPresenter::Calculate() {
  // The calculator exists only from FormShow to the close, so this test also guards
  // AStartCalcExecute and ShowPost, which do not look at FClosed.
  if (CalcRarPar == nullptr)
    return std::nullopt;
  // The calculation takes the line count that the box shows, or none: a box that holds no line
  // count is refused as its exit check refuses it, so that no result stands beside a count that
  // was not used. The up-down, which took the box's text over, then holds the same count.
  const std::optional<std::int32_t> lines = YEncLinesOfText(FView.BoxText(TMainBox::YEncLines));
  if (!lines) {
    Refuse(TMainBox::YEncLines);
    return std::nullopt;
  }
  if (GetYEncLines() != *lines)
    FView.SetUpDownPosition(*lines);
  TCalculated result{*lines, GetFilesizeTypeIndex()};
  CalcRarPar->SetyEncLines(result.lines);
  CalcRarPar->SetFilesizeType(result.unit);
  CalcRarPar->SetRarFilesize(GetGewensteRar());
  // For 3000 lines and 50 MB the block is 3000 x 128 = 384000 bytes; 52428800 / 384000 is 136.53,
  // so 137 blocks, and the volume becomes 137 x 384000 = 52608000 bytes.
  CalcRarPar->Calculate(result.rar, result.par, result.blocks);
  return result;
}

void TMainPresenter::AStartCalcExecute() {
  const std::optional<TCalculated> result = Calculate();
  if (!result)
    return;
  ShowSize(TMainResult::MeestEfficientRar, FMeestEfficientRar, result->rar);
  ShowSize(TMainResult::MeestEfficientPar, FMeestEfficientPar, result->par);
  // Written at each calculation, unlike the two sizes, so a first count of 0 does show its "---".
  FView.ShowResult(TMainResult::SegmentenPerBlock, SegmentenPerBlockText(result->blocks));
  FView.ShowPar2LimitHint(
      BlockCountHint(result->blocks, CalcRarPar->RarFilesizeBytes(), result->lines, result->unit));
  if (FPostDialog != nullptr)
    FPostDialog->VolumeChange(VolumeOf(*result), result->unit);
}

TVolumeSizes TMainPresenter::VolumeOf(const TCalculated& result) const {
  // The size in bytes comes from the calculator, not from the result, so this fits only right
  // after the Calculate that gave the result.
  return {CalcRarPar->RarFilesizeBytes(), result.lines, result.rar, result.par, result.blocks};
}

void TMainPresenter::AShowFormPostExecute() { ShowPost({}); }

void TMainPresenter::FormDrop(const std::vector<std::string>& paths) {
  if (!paths.empty())
    ShowPost(paths);
}

void TMainPresenter::ShowPost(const std::vector<std::string>& dropped) {
  const std::optional<TCalculated> result = Calculate();
  if (!result)
    return;
  if (FPostDialog == nullptr) {
    // FPost and this presenter go by reference, so both must outlive the dialog.
    FView.ShowFormPost(VolumeOf(*result), result->unit, FPost, dropped, *this);
    // The new dialog already has the dropped paths; going on would hand them over twice.
    return;
  }
  FPostDialog->VolumeChange(VolumeOf(*result), result->unit);
  FView.ActivateFormPost();
  // The drop comes after VolumeChange, so the dialog takes the files with the current volume in
  // place.
  if (!dropped.empty())
    FPostDialog->FormDrop(dropped);
}

void TMainPresenter::ShowSize(TMainResult field, std::int32_t& shown, std::int32_t value) {
  if (value == shown)
    return;
  // The copy buttons read this same member, so it changes together with the field.
  shown = value;
  FView.ShowResult(field, IntToStr(value));
}

void TMainPresenter::AShowHelpExecute() {
  if (!FClosed)
    FView.OpenAddress(HelpPageAddress());
}

void TMainPresenter::CbGewensteRarExit() {
  // Only the form of the text is checked here; the conversion to 32 bits comes later, in
  // GetGewensteRar.
  if (!IsIntegerText(FView.BoxText(TMainBox::GewensteRar)))
    Refuse(TMainBox::GewensteRar);
}

void TMainPresenter::CbyEncLinesExit() {
  if (!YEncLinesOfText(FView.BoxText(TMainBox::YEncLines)))
    Refuse(TMainBox::YEncLines);
}

void TMainPresenter::Refuse(TMainBox box) {
  FView.Beep();
  // Repaints only when the box was not red yet, while the beep and the focus come at each refusal.
  SetRed(box, true);
  FView.FocusBack(box);
}

void TMainPresenter::CbGewensteRarChange() { SetRed(TMainBox::GewensteRar, false); }

void TMainPresenter::CbyEncLinesChange() { SetRed(TMainBox::YEncLines, false); }

void TMainPresenter::UdLinesChanging(bool& AllowChange) {
  SetRed(TMainBox::YEncLines, false);
  AllowChange = true;
}

bool TMainPresenter::IsRed(TMainBox box) const {
  return box == TMainBox::GewensteRar ? FGewensteRarRed
         : box == TMainBox::YEncLines ? FYEncLinesRed
                                      : false;
}

void TMainPresenter::SetRed(TMainBox box, bool red) {
  // Any box but GewensteRar lands on the line count's flag, so callers pass only the two boxes
  // that are typed into.
  bool& flag = box == TMainBox::GewensteRar ? FGewensteRarRed : FYEncLinesRed;
  if (flag == red)
    return;
  flag = red;
  FView.PaintRed(box, red);
}

std::int32_t TMainPresenter::GetGewensteRar() {
  return StrToInt(FView.BoxText(TMainBox::GewensteRar));
}

void TMainPresenter::SetGewensteRar(std::int32_t Value) {
  FView.SetBoxText(TMainBox::GewensteRar, IntToStr(Value));
}

std::int32_t TMainPresenter::GetYEncLines() { return YEncLinesPosition(FView.UpDownPosition()); }

void TMainPresenter::SetYEncLines(std::int32_t Value) {
  // The cut to 16 bits comes before the clamp: a stored 70000 is clamped as 4464, not as 70000.
  FView.SetUpDownPosition(std::clamp<int>(YEncLinesPosition(Value), MinYEncLines, MaxYEncLines));
}

TFilesizeType TMainPresenter::GetFilesizeTypeIndex() {
  return TCalcRarPar::IntToFilesizeType(FView.FilesizeTypeIndex());
}

void TMainPresenter::SetFilesizeTypeIndex(TFilesizeType Value) {
  FView.SetFilesizeTypeIndex(TCalcRarPar::FilesizeTypeToInt(Value));
}

std::string SegmentenPerBlockText(std::int32_t blocks) {
  return blocks == 0 ? "---" : IntToStr(blocks);
}

std::optional<std::int32_t> YEncLinesOfText(std::string_view text) {
  if (!IsIntegerText(text))
    return std::nullopt;
  try {
    // The text is a whole number by now, so what can still raise is its size, as with 99999999999.
    const std::int32_t lines = StrToInt(text);
    if (lines >= MinYEncLines && lines <= MaxYEncLines)
      return lines;
  } catch (const EConvertError&) {
    // Beyond 32 bits, so beyond the range too.
  }
  return std::nullopt;
}

std::int16_t YEncLinesPosition(std::int32_t stored) {
  // The cast to a signed type turns the upper half negative: 40000 becomes -25536.
  return static_cast<std::int16_t>(
      static_cast<std::uint16_t>(static_cast<std::uint32_t>(stored) & 0xFFFFu));
}

std::string HelpPageAddress() {
  return std::string("http://") + KORVANTA_MAKER_HOST + "/exe/app.php?id=4&action=1";
}

} // namespace korvanta
