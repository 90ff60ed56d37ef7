#pragma once
// The main window of the Win32 front-end, Korvanta's one working window on Windows.
//
// How data flows through the program on Windows:
//   app/WinMain.cpp runs the application (Application.h): it registers the window classes,
//   creates this window from its dialog template (Korvanta.rc) and runs the message loop, which
//   gives each keyboard message first to the window's shortcuts, button mnemonics and dialog keys.
//   Creating the window makes the one calculator (core/CalcRarParUnit.h) and loads the per-user
//   settings into the inputs and the position (core/Settings.h) before the window is shown.
//   The inputs live in the controls only: the desired size in CbGewensteRar (text), its unit in
//   CbFilesizeType (index = TFilesizeType code), the yEnc lines in UdLines (the native up-down,
//   which keeps its own position and writes it into its buddy CbyEncLines). The accessors
//   Get/Set... are the only way in and out, for the calculation and the settings alike.
//   Bereken runs the shared calculation (core/MainRules.h), which reads the accessors and shows
//   the results; the copy buttons copy the last shown values through the clipboard.
//   Closing saves the settings; when that fails the error box says why and the window stays.
//   The end of the session (WM_ENDSESSION) saves as a close does, without a box.
//   Each message is handled inside one try block: what a handler raises goes to the error box
//   (ErrorBox.h) and never into Windows.
#include "CalcRarParUnit.h"
#include "MainRules.h"
#include "Settings.h"

#include <array>
#include <memory>
#include <string>
#include <windows.h>

namespace korvanta {

// A message the window posts itself when the focus has left one of its combo boxes.
inline constexpr UINT WM_EXITCHECK = WM_APP + 1;

class TFmMain final : private TCalcWindow {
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
  // (Tab, arrows). True when the message has been handled.
  bool PreTranslateMessage(MSG& message);

  // The handlers, named after their source and event. Each may raise; the window procedure
  // hands what they raise to the error box.
  void FormShow();
  void FormClose();
  void BnCopyRarFilesizeClick();
  void BnCopyParBlocksizeClick();
  void AShowFormInfoExecute();
  void ACloseFormMainExecute();
  void AStartCalcExecute();
  void CbGewensteRarExit();
  void AShowHelpExecute();
  void CbyEncLinesExit();
  void CbyEncLinesChange();
  void CbGewensteRarChange();
  void UdLinesChanging(bool& AllowChange);

private:
  static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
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
  bool RunButtonMnemonic(const MSG& message);

  // The accessors (TCalcWindow).
  void SetGewensteRar(std::int32_t Value);
  std::int32_t GetGewensteRar() override;
  void SetYEncLines(std::int32_t Value);
  std::int32_t GetYEncLines() override;
  void SetFilesizeTypeIndex(TFilesizeType Value);
  TFilesizeType GetFilesizeTypeIndex() override;
  void ShowMeestEfficientRar(const std::string& text) override;
  void ShowMeestEfficientPar(const std::string& text) override;
  void ShowSegmentenPerBlock(const std::string& text) override;

  HWND Item(int id) const { return ::GetDlgItem(FHandle, id); }
  void CheckInteger(int comboId);
  void SetRed(int comboId, bool red);
  void ShowPar2LimitHint();
  void SetAccessibleNames();
  bool IsRed(HWND combo) const;
  RECT FrameRect() const;
  void LoadSettings();
  void SaveSettings();

  HWND FHandle = nullptr;
  HACCEL FAccelerators = nullptr;
  HICON FCopyGlyph = nullptr;
  HBRUSH FRedBrush = nullptr;
  HWND FBlocksTip = nullptr;   // the tooltip on the block count
  HWND FCopyTips = nullptr;    // the copy buttons' tooltips
  std::wstring FPar2LimitHint; // empty while the block count is within par2's limit
  bool FGewensteRarRed = false;
  bool FYEncLinesRed = false;
  std::unique_ptr<TCalcRarPar> CalcRarPar;
  RECT FNormalFrame{};   // the frame when last neither minimised nor maximised
  bool FClosed = false;  // the session's end has closed the window
  TMainResults FResults; // the last shown RAR size and block size, which the copy buttons copy
};

} // namespace korvanta
