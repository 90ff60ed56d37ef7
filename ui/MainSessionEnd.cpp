// The main window at the end of the desktop session: the presenter's save, once, and quietly
// (TMainPresenter::FormSessionEnd). No error box: a failed save goes to standard error.
#include "Main.h"

#include "ErrorBoxText.h"

#include <cstdio>

namespace korvanta {

void TFmMain::SessionEnd() {
  if (const auto failure = FPresenter.FormSessionEnd())
    std::fprintf(stderr, "korvanta: %s\n", ErrorBoxText(*failure).c_str());
}

} // namespace korvanta
