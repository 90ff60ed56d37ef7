// The main window at the end of the desktop session: the close's save, once, and quietly (the
// rule lives in core/SessionEnd.h). No error box: a failed save goes to standard error.
#include "Main.h"

#include "ErrorBoxText.h"
#include "SessionEnd.h"

#include <cstdio>

namespace korvanta {

void TFmMain::SessionEnd() {
  // Before the first show nothing was loaded, so there is nothing to keep.
  bool closed = FClosed || !FShown;
  if (const auto failure = CloseAtSessionEnd(closed, [this] { FormClose(); }))
    std::fprintf(stderr, "korvanta: %s\n", ErrorBoxText(*failure).c_str());
  FClosed = closed;
}

} // namespace korvanta
