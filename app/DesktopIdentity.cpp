#include "DesktopIdentity.h"

#include <QGuiApplication>
#include <QIcon>

namespace korvanta {

void SetDesktopIdentity() {
  // The icon comes with the program, so that it shows also when the program runs uninstalled.
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/%1/korvanta.png").arg(size), QSize(size, size));
  QGuiApplication::setWindowIcon(icon);
  // Lets Wayland compositors and task bars match the windows to the desktop entry.
  QGuiApplication::setDesktopFileName(QStringLiteral(KORVANTA_APP_ID));
}

} // namespace korvanta
