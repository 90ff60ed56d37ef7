/*
 * Plays the alert through a replaceable function, which must not be empty.
 */
#include "Beep.h"

#include <QApplication>

namespace korvanta {

std::function<void()> BeepSound = &QApplication::beep;

void Beep() { BeepSound(); }

} // namespace korvanta
