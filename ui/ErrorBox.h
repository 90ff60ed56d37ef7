#pragma once
// The application's error box in Qt, a QMessageBox: ShowErrorBox and ShowException for the
// shared handler boundary (core/Guarded.h). It is owned by the active window, and afterwards the
// control that had the focus has it again.
#include "Guarded.h"
