/*
 * Registers the three window classes, then runs one main window, which sees each message before it
 * is dispatched.
 */
#include "Application.h"

#include "ErrorBox.h"
#include "FInfo.h"
#include "FPost.h"
#include "Main.h"

#include <commctrl.h>

namespace korvanta {

void InitApplication(HINSTANCE instance) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
  ::InitCommonControlsEx(&controls);
  TFmMain::RegisterWindowClass(instance);
  TFmInfo::RegisterWindowClass(instance);
  TFmPost::RegisterWindowClass(instance);
}

int RunApplication(int showCommand) {
  TFmMain FmMain;
  ::ShowWindow(FmMain.Handle(), showCommand);
  MSG message;
  // GetMessageW gives 0 for WM_QUIT and -1 on failure, so comparing with 0 ends the loop on both.
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    // A message taken here is not dispatched as well, or it would be handled twice.
    if (FmMain.PreTranslateMessage(message))
      continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

} // namespace korvanta
