// Loading and saving the window's inputs and position in the per-user store. The rules (all
// five stored values or all five defaults, the order, the centring) live in core/Settings.cpp;
// here the window's inputs, frame position and size, and the primary screen meet them.
#include "Main.h"

#include "FramePlacement.h"
#include "Settings.h"
#include "WindowFrame.h"
#include "ui_Main.h"

namespace korvanta {

// Top and Left are the position of the window's frame in device pixels, the size the centring
// uses its outer size. The settings are loaded before the window is first mapped, when Qt does
// not know the frame yet: then the window manager is asked for it, so that the window is
// centred by its outer size from the start. Where the frame lies is FramePlacement.cpp's
// business.
void TFmMain::LoadSettings() {
  const QMargins frame = ExpectedFrameMargins(this);
  const QSize outer = OuterDeviceSize(this, frame);
  const QSize screenSize = PrimaryScreenDeviceSize();
  const TSettings settings = korvanta::LoadSettings().value_or(
      DefaultSettings(screenSize.width(), screenSize.height(), outer.width(), outer.height()));
  ui->CbGewensteRar->setEditText(QString::fromStdString(settings.GewensteRar));
  SetYEncLines(settings.YEncLines);
  SetFilesizeTypeIndex(settings.FilesizeType);
  FLoadedPosition = {settings.Left, settings.Top};
  PlaceFrame(this, FLoadedPosition, frame);
}

void TFmMain::SaveSettings() {
  const TPoint frame = PositionToStore(WindowCanBePlaced(), FLoadedPosition, StandingFrame(this));
  korvanta::SaveSettings({ui->CbGewensteRar->currentText().toStdString(), GetYEncLines(),
                          GetFilesizeTypeIndex(), frame.Y, frame.X});
}

} // namespace korvanta
