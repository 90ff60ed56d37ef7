// Loading and saving the window's inputs and position. There is no per-user store yet: every
// start takes the defaults, and a save reads the values as it will store them, so that an input
// that cannot be read stops the close, but writes them nowhere.
#include "Main.h"

#include <QGuiApplication>
#include <QScreen>

namespace korvanta {

void TFmMain::LoadSettings() {
  SetGewensteRar(15);
  SetYEncLines(3000);
  SetFilesizeTypeIndex(TFilesizeType::fstMB);
  // Centred on the primary screen by the outer size; each half is truncated on its own.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize screenSize = screen != nullptr ? screen->geometry().size() : QSize();
  const QSize outer = frameGeometry().size();
  move(x(), screenSize.height() / 2 - outer.height() / 2);
  move(screenSize.width() / 2 - outer.width() / 2, y());
}

void TFmMain::SaveSettings() {
  [[maybe_unused]] const std::int32_t rarFilesize = GetGewensteRar();
  [[maybe_unused]] const std::int32_t yEncLines = GetYEncLines();
  [[maybe_unused]] const std::int32_t rarFilesizeType =
      TCalcRarPar::FilesizeTypeToInt(GetFilesizeTypeIndex());
  [[maybe_unused]] const std::int32_t top = y();
  [[maybe_unused]] const std::int32_t left = x();
}

} // namespace korvanta
