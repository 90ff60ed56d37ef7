// The main window at the end of the Windows session (logging off, shutting down): the
// presenter's save, once (TMainPresenter::FormSessionEnd), then the window goes as after a
// close. No box can be shown while the session ends, so a failed save is lost quietly.
#include "Main.h"

namespace korvanta {

// Windows asks first; the program never holds the session up.
BOOL TFmMain::OnQueryEndSession(HWND) { return TRUE; }

void TFmMain::OnEndSession(HWND, BOOL ending) {
  // Another program may have cancelled the end after all: then the window carries on.
  if (!ending)
    return;
  static_cast<void>(FPresenter.FormSessionEnd());
  ::DestroyWindow(FHandle);
}

} // namespace korvanta
