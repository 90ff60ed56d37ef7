// Loading and saving the window's inputs and position in the per-user store. The rules (all
// five stored values or all five defaults, the order, the centring) live in core/Settings.cpp;
// here the window's inputs, frame position and size, and the primary screen meet them.
#include "Main.h"

#include "Settings.h"
#include "WindowFrame.h"
#include "ui_Main.h"

#include <QGuiApplication>
#include <QScreen>

namespace korvanta {

// Top and Left are the position of the window's frame, the size the centring uses its outer
// size. The settings are loaded before the window is first mapped, when Qt does not know the
// frame yet: then the window manager is asked for it, so that the window is centred by its
// outer size from the start.
void TFmMain::LoadSettings() {
  const QMargins frame = ExpectedFrameMargins(this);
  const QSize outer = size().grownBy(frame);
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize screenSize = screen != nullptr ? screen->geometry().size() : QSize(0, 0);
  const TSettings settings = korvanta::LoadSettings().value_or(
      DefaultSettings(screenSize.width(), screenSize.height(), outer.width(), outer.height()));
  ui->CbGewensteRar->setEditText(QString::fromStdString(settings.GewensteRar));
  SetYEncLines(settings.YEncLines);
  SetFilesizeTypeIndex(settings.FilesizeType);
  // Qt would take a position given before mapping as the client's own, and the window manager
  // honours that: the client goes where the frame's top-left at (Left, Top) puts it.
  setGeometry(QRect(QPoint(settings.Left + frame.left(), settings.Top + frame.top()), size()));
}

void TFmMain::SaveSettings() {
  const QPoint frame = FramePosition(this);
  korvanta::SaveSettings({ui->CbGewensteRar->currentText().toStdString(), GetYEncLines(),
                          GetFilesizeTypeIndex(), frame.y(), frame.x()});
}

} // namespace korvanta
