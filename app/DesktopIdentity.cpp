#include "DesktopIdentity.h"

#include "PixelIcon.h"

#include <QGuiApplication>

namespace korvanta {

void SetDesktopIdentity() {
  // The icon comes with the program, so that it shows also when the program runs uninstalled.
  // Title bars and task bars draw it at 64 pixels at most; the X11 platform turns every size
  // it is given into the window's icon property before the window appears, and the two large
  // ones alone took a sixth of the start-up.
  QStringList files;
  for (int size : {16, 22, 24, 32, 48, 64})
    files << QStringLiteral(":/icons/%1/korvanta.pixels").arg(size);
  QGuiApplication::setWindowIcon(PixelIcon(files));
  // Lets Wayland compositors and task bars match the windows to the desktop entry.
  QGuiApplication::setDesktopFileName(QStringLiteral(KORVANTA_APP_ID));
}

} // namespace korvanta
