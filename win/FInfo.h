#pragma once
// The Info dialog: the product's name with its short version, the full version, the producer,
// the copyright line, a description and two links to the maker. Modal over the window it is
// opened from; a fresh dialog is built from its template for every showing and destroyed when it
// closes, so the version is read from the file each time. OK, Enter and Esc close it. It is laid
// out at the DPI of the window it is opened from, whose monitor it is centred on.
#include "DialogWindow.h"

#include <windows.h>

namespace korvanta {

class TFmInfo final : public TDialogWindow<TFmInfo> {
public:
  // Once per program, before the first ShowFormInfo.
  static void RegisterWindowClass(HINSTANCE instance);

  // Builds the dialog, shows it modally over owner and returns when it has closed. dpi: the
  // DPI the owner is laid out for; 0 for the one the dialog is made at.
  static void ShowFormInfo(HWND owner, UINT dpi = 0);

private:
  TFmInfo() = default;
  ~TFmInfo();
  TFmInfo(const TFmInfo&) = delete;
  TFmInfo& operator=(const TFmInfo&) = delete;

  friend class TDialogWindow<TFmInfo>;

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  BOOL OnInitDialog(HWND window, HWND focus, LPARAM param);
  void OnCommand(HWND window, int id, HWND control, UINT code);
  HBRUSH OnCtlColorStatic(HWND window, HDC dc, HWND control, int type);

  // Appends the running program's version to the title (major.minor) and to the version line
  // (all four numbers), each after one blank.
  void FormCreate();
  // The title's, the producer's and the links' fonts, made from the dialog's font: at the start
  // and for each new DPI.
  void SetFonts();
  void DpiChanged();

  UINT FOwnerDpi = 0;
  HFONT FTitleFont = nullptr;
  HFONT FBoldFont = nullptr;
  HFONT FLinkFont = nullptr;
};

} // namespace korvanta
