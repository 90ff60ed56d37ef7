#pragma once
// What the program asks of the window manager's frame around its two windows, and what it
// learns of that frame before a window is first mapped. Qt's own window flags reach only part
// of the desktop's conventions, and Qt learns the frame only after mapping; both matter for a
// fixed dialog that must stand centred by its outer size from the start.
#include <QMargins>
#include <QPoint>
#include <QRect>

#include <optional>

class QScreen;
class QWidget;

namespace korvanta {

// Sends the X server the questions that the show will ask (the names of the conventions' atoms,
// the monitors), so that the answers have come by then and the show does not wait for them.
// Call it before the window is built. Does nothing off X11.
void PrepareNativeFrame();

// Asks for a fixed-size dialog frame with the close box only, in each way the X11 desktop
// conventions offer, on top of the window's Qt flags and fixed size: the window type dialog
// (EWMH _NET_WM_WINDOW_TYPE, normal as the fallback) and the Motif hints (move and close,
// border, title and window menu; no resizing, no minimise or maximise box). Call it before the
// window is first mapped; it creates the native window if need be. Does nothing off X11. A
// dialog that Widens may also be resized (Qt's minimum and maximum size keep its height).
enum class TFrameSizing { Fixed, Widens };
void AskForFixedDialogFrame(QWidget* window, TFrameSizing sizing = TFrameSizing::Fixed);

// Asks the window manager for the widths of the frame it will give the window (the EWMH
// request _NET_REQUEST_FRAME_EXTENTS, answered in _NET_FRAME_EXTENTS) and waits a moment for
// the answer. The window's native window is created if need be; its hints must be final. Null
// margins where there is no X11 window manager that answers, or it does not answer in time.
QMargins ExpectedFrameMargins(QWidget* window);

// The top-left of the window's frame on the screen, as the X server and the window manager
// have it: Qt's own idea of the position can miss where the window manager put the window.
// Off X11, the widget's own position.
QPoint FramePosition(QWidget* window);

// Whether FramePosition and MoveNativeWindow work in the windowing system's own device pixels
// (X11), rather than through Qt's logical position.
bool HasNativeFramePosition();

// Puts the window's client area at the point in device pixels, on X11 where Qt's logical
// position cannot name every device pixel of a scaled screen. Call it after Qt has been given
// the nearest logical position, before the window is first mapped. Does nothing off X11.
void MoveNativeWindow(QWidget* window, QPoint client);

// A screen and its work area (the screen less the panels) in the windowing system's device
// pixels.
struct TNativeScreen {
  QRect Geometry;
  QRect WorkArea;
};

// The screen as the X server has it. Qt's logical geometry of a scaled screen holds its top-left
// in device pixels but its size rounded to whole logical pixels: 1280 device pixels at 1.75 are
// 731 logical ones, which make 1279. None off X11, or where the server names no monitor so.
std::optional<TNativeScreen> NativeScreen(const QScreen* screen);

} // namespace korvanta
