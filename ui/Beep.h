#pragma once
// The system's default alert sound, played when an input fails its check.
#include <functional>

namespace korvanta {

void Beep();

// What Beep() does: QApplication::beep unless a test has put a recorder here.
extern std::function<void()> BeepSound;

} // namespace korvanta
