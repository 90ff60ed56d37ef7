#include "PngIcon.h"

#include <QImageReader>
#include <QPixmap>

namespace korvanta {

QIcon PngIcon(const QStringList& files) {
  QIcon icon;
  for (const QString& file : files) {
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    QPixmap pixmap = QPixmap::fromImageReader(&reader);
    // Each image is taken as one size of the icon, chosen by its pixels alone. The reader marks
    // a file named @2x as meant for a ratio of 2, and Qt 6.4's icon engine then passes it over
    // for the smaller image at ratios between 1 and 2 (1.25, 1.5), enlarging that one instead.
    pixmap.setDevicePixelRatio(1.0);
    icon.addPixmap(pixmap);
  }
  return icon;
}

} // namespace korvanta
