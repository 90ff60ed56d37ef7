#pragma once
// The application's error box on Windows, a message box: ShowErrorBox and ShowException for the
// shared handler boundary (core/Guarded.h). It is owned by the active window of this program,
// which Windows disables meanwhile and activates again afterwards, with the focus back on the
// control that had it.
#include "Guarded.h"
