#pragma once
// The main window of the Win32 front-end, Korvanta's one working window on Windows.
//
// How data flows through the program on Windows:
//   app/WinMain.cpp runs the application (Application.h): it registers the window classes,
//   creates this window from its dialog template (Korvanta.rc) and runs the message loop, which
//   gives each keyboard message first to the window's shortcuts, button mnemonics and dialog keys.
//   The window is the Win32 view of the main window's presenter (core/MainPresenter.h), which
//   holds everything a user can observe of it: the calculator, the last results, which box is
//   red, the par2 hint, the show and close sequence with the stored settings, the exit check's
//   rule and the form's lists and range. Creating the window fills the form and runs the
//   presenter's FormShow before the window is shown. The window procedure (DialogWindow.h)
//   dispatches each message to a small handler here, which forwards it to the presenter's
//   handler of the same event; what a handler raises goes to the error box (ErrorBox.h) and
//   never into Windows. Closing saves the settings; when that fails the window stays. The end of
//   the session (WM_ENDSESSION) saves as a close does, without a box (MainSessionEnd.cpp). The
//   post dialog opens beside the window and stays open with it, one at a time: the loop gives
//   its keyboard messages to it, and the window's close closes it first, so that its values are
//   saved with the window's.
#include "DialogWindow.h"
#include "MainPresenter.h"
#include "Placement.h"

#include <optional>
#include <string>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace korvanta {

class TFmMain final : public TDialogWindow<TFmMain>, private TMainView {
public:
  // Once per program, before the first window is made.
  static void RegisterWindowClass(HINSTANCE instance);

  // Makes the window from its template, hidden, with the settings loaded.
  TFmMain();
  ~TFmMain();
  TFmMain(const TFmMain&) = delete;
  TFmMain& operator=(const TFmMain&) = delete;

  HWND Handle() const { return FHandle; }

  // The window's part of the message loop: shortcuts, push-button mnemonics and the dialog keys
  // (Tab, arrows), and the open post dialog's dialog keys. True when the message has been
  // handled.
  bool PreTranslateMessage(MSG& message);

private:
  friend class TDialogWindow<TFmMain>;

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  BOOL OnInitDialog(HWND window, HWND focus, LPARAM param);
  void OnCommand(HWND window, int id, HWND control, UINT code);
  LRESULT OnNotify(HWND window, int id, NMHDR* header);
  HBRUSH OnCtlColorEdit(HWND window, HDC dc, HWND control, int type);
  HBRUSH OnCtlColorStatic(HWND window, HDC dc, HWND control, int type);
  void OnClose(HWND window);
  void OnDestroy(HWND window);
  // The end of the session (MainSessionEnd.cpp).
  BOOL OnQueryEndSession(HWND window);
  void OnEndSession(HWND window, BOOL ending);
  void OnWindowPosChanged(HWND window, WINDOWPOS* position);
  void OnExitCheck(int id);
  void OnDropFiles(HDROP drop);
  bool RunButtonMnemonic(const MSG& message);
  void SetAccessibleNames();
  void AddTips();
  RECT BlocksTipRect() const;
  // What the window makes for its DPI itself; again for each new DPI.
  void SetDpiImages();
  void AttachUpDownBuddy();
  void SetTipsForDpi();
  void DpiChanged();

  // TMainView.
  std::string BoxText(TMainBox box) override;
  void SetBoxText(TMainBox box, const std::string& text) override;
  void SetBoxList(TMainBox box, std::span<const std::string_view> items) override;
  void SetUpDownRange(int min, int max, int increment) override;
  int UpDownPosition() override;
  void SetUpDownPosition(int position) override;
  int FilesizeTypeIndex() override;
  void SetFilesizeTypeIndex(int index) override;
  void Beep() override;
  void PaintRed(TMainBox box, bool red) override;
  void FocusBack(TMainBox box) override;
  void ShowResult(TMainResult field, const std::string& text) override;
  void ShowPar2LimitHint(const std::string& hint) override;
  void SetClipboardText(const std::string& text) override;
  void OpenAddress(const std::string& address) override;
  void ShowFormInfo() override;
  void ShowFormPost(const TVolumeSizes& volume, TFilesizeType unit, TPostSettings& settings,
                    const std::vector<std::string>& dropped, TPostOwner& owner) override;
  void ActivateFormPost() override;
  void CloseFormPost() override;
  void Close() override;
  TSize FrameSize() override;
  TPoint FrameTopLeft() override;
  TSize ScreenSize() override;
  void MoveFrame(TPoint topLeft) override;
  std::vector<TRect> WorkAreas() override;
  bool CanPlaceFrame() override;

  HWND Box(TMainBox box) const;
  RECT FrameRect() const;

  HACCEL FAccelerators = nullptr;
  HICON FCopyGlyph = nullptr;
  HFONT FTipFont = nullptr; // the tooltips' font at the window's DPI
  HBRUSH FRedBrush = nullptr;
  HWND FGewensteRarBox = nullptr;
  HWND FYEncLinesBox = nullptr;
  HWND FFilesizeTypeBox = nullptr;
  HWND FBlockCountLabel = nullptr;
  HWND FUpDown = nullptr;
  std::optional<TMonitors> FShowMonitors; // while the window's show asks for the screen
  HWND FTips = nullptr;                   // the tooltips: the block count's and the copy buttons'
  std::wstring FPar2LimitHint;            // empty while the block count is within par2's limit
  TMainPresenter FPresenter{*this};
  RECT FNormalFrame{};        // the frame when last neither minimised nor maximised
  HWND FPostDialog = nullptr; // the post dialog while it is open, beside the window
};

} // namespace korvanta
