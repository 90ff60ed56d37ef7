// The window's frame and the primary screen, for the presenter's show and close sequence with
// the stored settings (core/MainPresenter.h).
#include "Main.h"

#include "WindowFrame.h"

#include <QGuiApplication>
#include <QScreen>

namespace korvanta {

// The settings are loaded before the window is first mapped, when Qt does not know the frame
// yet: the window manager has been asked for it (showEvent), so that the window is centred by
// its outer size from the start.
TSize TFmMain::FrameSize() {
  const QSize outer = size().grownBy(FFrameMargins);
  return {outer.width(), outer.height()};
}

TPoint TFmMain::FrameTopLeft() {
  const QPoint frame = FramePosition(this);
  return {frame.x(), frame.y()};
}

TSize TFmMain::ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize size = screen != nullptr ? screen->geometry().size() : QSize(0, 0);
  return {size.width(), size.height()};
}

// Qt would take a position given before mapping as the client's own, and the window manager
// honours that: the client goes where the frame's top-left at the given place puts it.
void TFmMain::MoveFrame(TPoint topLeft) {
  setGeometry(
      QRect(QPoint(topLeft.X + FFrameMargins.left(), topLeft.Y + FFrameMargins.top()), size()));
}

} // namespace korvanta
