#include "PngIcon.h"

#include <QImageReader>
#include <QPixmap>

namespace korvanta {

QIcon PngIcon(const QStringList& files) {
  QIcon icon;
  for (const QString& file : files) {
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImageReader(&reader));
  }
  return icon;
}

} // namespace korvanta
