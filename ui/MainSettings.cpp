// The window's frame, the screens and their work areas, for the presenter's show and close
// sequence with the stored settings (core/MainPresenter.h), in device pixels as the store holds
// them. Where the frame lies at Qt's scales is FramePlacement.cpp's business.
#include "Main.h"

#include "FramePlacement.h"

namespace korvanta {

// The settings are loaded before the window is first mapped, when Qt does not know the frame
// yet: the window manager has been asked for it (showEvent), so that the window is centred by
// its outer size from the start.
TSize TFmMain::FrameSize() {
  const QSize outer = OuterDeviceSize(this, FFrameMargins);
  return {outer.width(), outer.height()};
}

TPoint TFmMain::FrameTopLeft() { return StandingFrame(this); }

TSize TFmMain::ScreenSize() {
  const QSize size = PrimaryScreenDeviceSize();
  return {size.width(), size.height()};
}

void TFmMain::MoveFrame(TPoint topLeft) { PlaceFrame(this, topLeft, FFrameMargins); }

std::vector<TRect> TFmMain::WorkAreas() { return DeviceWorkAreas(); }

bool TFmMain::CanPlaceFrame() { return WindowCanBePlaced(); }

} // namespace korvanta
