#pragma once
// The frame that the window manager puts around a top-level window, known before the window is
// first mapped, so that it can be placed by its outer size from the start rather than jump once
// the frame appears. Qt learns the frame only after mapping.
#include <QMargins>

class QWidget;

namespace korvanta {

// Asks the window manager for the widths of the frame it will give the window (the EWMH
// request _NET_REQUEST_FRAME_EXTENTS, answered in _NET_FRAME_EXTENTS) and waits a moment for
// the answer. The window's native window is created if need be; its flags must be final. Null
// margins where there is no X11 window manager that answers, or it does not answer in time.
QMargins ExpectedFrameMargins(QWidget* window);

} // namespace korvanta
