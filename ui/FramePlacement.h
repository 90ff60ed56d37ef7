#pragma once
// The main window's frame on the desktop in the unit the store holds: device pixels, the
// frame's top-left, whatever Qt's scaling (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS). The rules
// (the fit into the work areas, what is stored where windows cannot be placed) live in the
// presenter (core/MainPresenter.h), the units in core/ScreenPlacement.h; here Qt's screens and
// the window meet them.
#include "ScreenPlacement.h"

#include <QMargins>
#include <QSize>

#include <vector>

class QWidget;

namespace korvanta {

// The primary screen's size in device pixels (none without a screen).
QSize PrimaryScreenDeviceSize();

// The window's outer size in device pixels, with the frame the window manager gives it
// (`deviceFrame`, in device pixels as the window manager counts).
QSize OuterDeviceSize(const QWidget* window, const QMargins& deviceFrame);

// The work area of every screen (the screen less the panels), in device pixels.
std::vector<TRect> DeviceWorkAreas();

// Puts the window, before it is first mapped, so that its frame's top-left stands at
// `frameTopLeft` in device pixels.
void PlaceFrame(QWidget* window, TPoint frameTopLeft, const QMargins& deviceFrame);

// Puts the dialog, before it is first mapped, beside the owner's frame (`ownerFrame`, the window
// manager's around the owner) as PlaceBeside puts it, fitted into the work areas, narrowed
// towards its minimum width where that keeps it clear of the owner. Nothing where windows cannot
// be placed, which leaves it to the compositor.
void PlaceBesideFrame(QWidget* dialog, QWidget* owner, const QMargins& ownerFrame);

// Where the frame's top-left stands, in device pixels.
TPoint StandingFrame(QWidget* window);

// Whether the windowing system lets a program place its window and learn where it stands: not
// on Wayland.
bool WindowCanBePlaced();

} // namespace korvanta
