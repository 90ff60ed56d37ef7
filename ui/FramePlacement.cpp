#include "FramePlacement.h"

#include "WindowFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace korvanta {

namespace {

TScreenScale ScaleOf(const QScreen* screen) {
  // Qt keeps a screen's top-left in device pixels in its logical geometry.
  const QPoint origin = screen->geometry().topLeft();
  return {{origin.x(), origin.y()}, screen->devicePixelRatio()};
}

TRect Rect(const QRect& rect) {
  return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

TRect DeviceRect(const QScreen* screen, const QRect& logical) {
  return LogicalToDevice(Rect(logical), ScaleOf(screen));
}

// The screen in device pixels: as the windowing system has it where it tells, else from Qt's
// logical geometry, which may miss the last device pixel of a fractionally scaled screen.
TRect DeviceGeometry(const QScreen* screen) {
  const auto native = NativeScreen(screen);
  return native ? Rect(native->Geometry) : DeviceRect(screen, screen->geometry());
}

TRect DeviceWorkArea(const QScreen* screen) {
  const auto native = NativeScreen(screen);
  return native ? Rect(native->WorkArea) : DeviceRect(screen, screen->availableGeometry());
}

// The screen that holds the point (device pixels), or the primary one.
const QScreen* ScreenAt(TPoint device) {
  for (const QScreen* screen : QGuiApplication::screens()) {
    const TRect area = DeviceGeometry(screen);
    if (device.X >= area.Left && device.X < area.Right && device.Y >= area.Top &&
        device.Y < area.Bottom)
      return screen;
  }
  return QGuiApplication::primaryScreen();
}

int DeviceLength(int logical, double factor) {
  return static_cast<int>(std::lround(logical * factor));
}

} // namespace

QSize PrimaryScreenDeviceSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr)
    return {0, 0};
  const TRect area = DeviceGeometry(screen);
  return {area.Right - area.Left, area.Bottom - area.Top};
}

QSize OuterDeviceSize(const QWidget* window, const QMargins& deviceFrame) {
  const double factor = window->devicePixelRatioF();
  return QSize(DeviceLength(window->width(), factor), DeviceLength(window->height(), factor))
      .grownBy(deviceFrame);
}

std::vector<TRect> DeviceWorkAreas() {
  std::vector<TRect> workAreas;
  for (const QScreen* screen : QGuiApplication::screens())
    workAreas.push_back(DeviceWorkArea(screen));
  return workAreas;
}

void PlaceFrame(QWidget* window, TPoint frameTopLeft, const QMargins& deviceFrame) {
  const TPoint client{frameTopLeft.X + deviceFrame.left(), frameTopLeft.Y + deviceFrame.top()};
  const QScreen* screen = ScreenAt(client);
  const TPoint logical = screen != nullptr ? DeviceToLogical(client, ScaleOf(screen)) : client;
  // Qt would take a position given before mapping as the client's own, and the window manager
  // honours that. A logical position holds a device one only to within the scale factor, so
  // the native window is then put on the device pixel.
  window->setGeometry(QRect(QPoint(logical.X, logical.Y), window->size()));
  MoveNativeWindow(window, QPoint(client.X, client.Y));
}

void PlaceBesideFrame(QWidget* dialog, QWidget* owner, const QMargins& ownerFrame) {
  if (!WindowCanBePlaced())
    return;
  const TPoint at = StandingFrame(owner);
  const QSize outer = OuterDeviceSize(owner, ownerFrame);
  const TRect beside{at.X, at.Y, at.X + outer.width(), at.Y + outer.height()};
  const QMargins frame = ExpectedFrameMargins(dialog);
  const std::vector<TRect> workAreas = DeviceWorkAreas();
  QSize size = OuterDeviceSize(dialog, frame);
  // Wider than its form for whole commands, it gives that up sooner than stand over the owner.
  const double factor = dialog->devicePixelRatioF();
  const int frameWidth = frame.left() + frame.right();
  const int clear = WidthBeside(beside, DeviceLength(dialog->minimumWidth(), factor) + frameWidth,
                                size.width(), size.height(), workAreas);
  if (clear < size.width()) {
    dialog->resize(static_cast<int>((clear - frameWidth) / factor), dialog->height());
    size = OuterDeviceSize(dialog, frame);
  }
  PlaceFrame(dialog, PlaceBeside(beside, size.width(), size.height(), workAreas), frame);
}

TPoint StandingFrame(QWidget* window) {
  if (HasNativeFramePosition()) {
    const QPoint frame = FramePosition(window);
    return {frame.x(), frame.y()};
  }
  const QPoint logical = window->frameGeometry().topLeft();
  const QScreen* screen = window->screen();
  return screen != nullptr ? LogicalToDevice(TPoint{logical.x(), logical.y()}, ScaleOf(screen))
                           : TPoint{logical.x(), logical.y()};
}

bool WindowCanBePlaced() {
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace korvanta
