/*
 * Turns each resource file into one pixmap of the icon, passing over a file whose header and
 * length disagree.
 */
#include "PixelIcon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QtEndian>

namespace korvanta {

QIcon PixelIcon(const QStringList& files) {
  QIcon icon;
  for (const QString& file : files) {
    // Stored uncompressed: the bytes stay where the program holds them.
    const QByteArray bytes = QResource(file).uncompressedData();
    if (bytes.size() < 8)
      continue;
    const auto width = qFromLittleEndian<quint32>(bytes.constData());
    const auto height = qFromLittleEndian<quint32>(bytes.constData() + 4);
    // The cap keeps the 32-bit product from overflowing; 16 by 16 pixels need exactly 8 + 1024 =
    // 1032 bytes.
    if (width == 0 || width > 4096 || height == 0 || height > 4096 ||
        static_cast<qsizetype>(8 + 4 * width * height) != bytes.size())
      continue;
    // The image borrows the bytes, so the pixmap is made while they still live.
    const QImage image(reinterpret_cast<const uchar*>(bytes.constData() + 8),
                       static_cast<int>(width), static_cast<int>(height),
                       static_cast<qsizetype>(4 * width), QImage::Format_RGBA8888_Premultiplied);
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

} // namespace korvanta
