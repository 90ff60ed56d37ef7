#pragma once
// The Info dialog: the product's name with its short version, the full version, the producer,
// the copyright line, a description and two links to the maker. Modal over the window it is
// opened from; a fresh dialog is built from its template for every showing and destroyed when it
// closes, so the version is read from the file each time. OK, Enter and Esc close it.
#include "DialogWindow.h"

#include <windows.h>

namespace korvanta {

class TFmInfo final : public TDialogWindow<TFmInfo> {
public:
  // Once per program, before the first ShowFormInfo.
  static void RegisterWindowClass(HINSTANCE instance);

  // Builds the dialog, shows it modally over owner and returns when it has closed.
  static void ShowFormInfo(HWND owner);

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
  void SetFonts();

  HFONT FTitleFont = nullptr;
  HFONT FBoldFont = nullptr;
  HFONT FLinkFont = nullptr;
};

} // namespace korvanta
