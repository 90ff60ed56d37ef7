#pragma once
// The post dialog of the Win32 front-end: the whole post planned over the main window's RAR
// file and PAR2 block. The Win32 view of TPostPresenter (core/PostPresenter.h), which holds
// every rule of it; this class lends its controls and forwards their notifications, and what a
// handler raises goes to the error box. Beside the main window, which stays usable, and not
// modal: built from its template each time it opens, at the DPI of the window it is opened from,
// it follows each calculation of that window until Sluiten, Esc, its close box or the window's
// own close (a WM_CLOSE sent to it) closes it, which takes its values back and destroys it. Esc
// first stops a walk of the picks. It can be made wider, its command boxes growing with it, and
// its height follows the reasons beneath red boxes, the advice and the advice's button. Files
// and folders are picked in the common item dialog and summed on a thread of their own, which
// posts WM_WALKREPORT.
#include "Accessible.h"
#include "DialogWindow.h"
#include "PostPresenter.h"
#include "PostWalk.h"

#include <atomic>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace korvanta {

class TFmPost final : public TDialogWindow<TFmPost>, private TPostView {
public:
  // Once per program, before the first ShowFormPost.
  static void RegisterWindowClass(HINSTANCE instance);

  // Builds the dialog, shows it beside owner (the main window, which it then tells of its end
  // with WM_POSTCLOSED), active, and returns its window; it lives until it is closed, the stored
  // values changed as the dialog left them. dpi: the DPI the owner is laid out for. What was
  // dropped on the main window is dropped on the dialog once it shows. postOwner: the main
  // window's presenter, which each calculation reaches the dialog from and its advice goes to.
  static HWND ShowFormPost(HWND owner, UINT dpi, const TVolumeSizes& volume, TFilesizeType unit,
                           TPostSettings& settings, const std::vector<std::string>& dropped = {},
                           TPostOwner* postOwner = nullptr);

  // The dialog's part of the message loop: its dialog keys (Tab, Esc, Enter, mnemonics) for a
  // message to it or one of its controls. True when the message has been handled.
  static bool PreTranslateMessage(HWND dialog, MSG& message);

private:
  TFmPost(const TVolumeSizes& volume, TFilesizeType unit, TPostSettings& settings,
          TPostOwner* postOwner);
  ~TFmPost();
  TFmPost(const TFmPost&) = delete;
  TFmPost& operator=(const TFmPost&) = delete;

  friend class TDialogWindow<TFmPost>;

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  BOOL OnInitDialog(HWND window, HWND focus, LPARAM param);
  void OnCommand(HWND window, int id, HWND control, UINT code);
  HBRUSH OnCtlColorEdit(HWND window, HDC dc, HWND control, int type);
  HBRUSH OnCtlColorStatic(HWND window, HDC dc, HWND control, int type);
  void OnWalkReport();
  void OnGetMinMaxInfo(HWND window, LPMINMAXINFO info);
  LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
  void OnDropFiles(HDROP drop);
  void OnDestroy();
  // The window is gone: so is the dialog.
  void WindowDestroyed();
  // Beside the window it is opened from, at the size its first plan gave it.
  void PlaceBesideOwner();
  // The advice's button as wide as its caption.
  void FitAdviceButton();
  // Takes the values back and destroys the window.
  void EndWith();
  // The texts' bands measured where the template puts the controls at the DPI.
  void MeasureBands();
  // The controls that span the dialog wider, and those at its right moved along, by what the
  // dialog is wider than its template; the texts' bands fitted to their new widths.
  void Widen();
  TTextBand& Band(TPostBox box);
  void SetAccessibleNames();
  void SetDpiImages();
  void DpiChanged();
  std::vector<std::string> Pick(bool folder);

  // TPostView.
  std::string BoxText(TPostBox box) override;
  void SetBoxText(TPostBox box, const std::string& text) override;
  void SetBoxList(TPostBox box, std::span<const std::string_view> items) override;
  int PostSizeTypeIndex() override;
  void SetPostSizeTypeIndex(int index) override;
  void SetUpDownRange(int min, int max) override;
  void SetToolList(std::span<const std::string_view> items) override;
  int ToolIndex() override;
  void SetToolIndex(int index) override;
  void PaintRed(TPostBox box, bool red) override;
  void ShowReason(TPostBox box, const std::string& reason) override;
  void ShowResult(TPostResult field, const std::string& text) override;
  void ShowPar2Hint(const std::string& hint, bool red) override;
  void ShowCommand(TPostCommand command, const std::string& text) override;
  void ShowRecoveryToolLabel(const std::string& label, const std::string& copyTip) override;
  void ShowAdvice(const std::string& caption) override;
  void SetClipboardText(const std::string& text) override;
  std::vector<std::string> ChooseFiles() override;
  std::optional<std::string> ChooseFolder() override;
  void StartWalk(int walk, const std::vector<std::string>& paths) override;
  void StopWalk() override;
  void ShowPickLine(const std::string& text) override;
  void ShowStop(bool shown) override;
  void Close() override;

  HWND Box(TPostBox box) const;
  static int ReasonId(TPostBox box);
  static int ResultId(TPostResult field);

  UINT FOwnerDpi = 0;
  TPostPresenter FPresenter;
  bool FCreated = false;             // notifications count once the form is filled
  std::vector<std::string> FDropped; // dropped on the main window, for the dialog's first show
  std::wstring FPar2Hint;
  bool FPar2Red = false;
  HWND FTips = nullptr;
  HICON FCopyGlyph = nullptr;
  HBRUSH FRedBrush = nullptr;
  std::map<TPostBox, std::wstring> FReasons;
  TTextBand FAdvice;           // the advice beneath the block count, no room without it
  TTextBand FAdviceButtonBand; // the advice's button beneath it, no room while it is hidden
  int FAdviceButtonHeight = 0; // the template's, at the DPI
  int FAdviceButtonWidth = 0;  // the least, the template's at the DPI
  std::wstring FAdviceCaption;
  std::wstring FCopyToolTip;                // the recovery command's copy button's tooltip
  TAccessibleInfo* FCopyToolName = nullptr; // and its name for a screen reader
  // The line at the top and the plan's figures, a line or more as their texts need.
  std::array<TTextBand, ResultBandCount> FResults;
  // The reasons beneath the size, the name and the redundancy, no room without them.
  std::array<TTextBand, 3> FReasonBands;
  int FTemplateWidth = 0; // the client area's, at the DPI
  int FMinFrameWidth = 0;
  int FWidened = 0;                      // what the controls span more than in the template
  std::atomic<HWND> FReportTo = nullptr; // the dialog, for the walking thread
  // Last, so that its thread has ended before anything it reports to goes.
  TBackgroundWalk FWalk{[this] {
    if (HWND to = FReportTo.load())
      ::PostMessageW(to, WM_WALKREPORT, 0, 0);
  }};
};

} // namespace korvanta
