// A build step: a PNG's pixels as Qt decodes it, premultiplied RGBA after 8 bytes of width and
// height (little-endian), for PixelIcon.h.
//   png_to_pixels IN.png OUT.pixels
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fputs("usage: png_to_pixels IN.png OUT.pixels\n", stderr);
    return 2;
  }
  QImageReader reader(QString::fromLocal8Bit(argv[1]), "png");
  reader.setAutoDetectImageFormat(false);
  const QImage image = reader.read().convertToFormat(QImage::Format_RGBA8888_Premultiplied);
  if (image.isNull()) {
    std::fprintf(stderr, "png_to_pixels: cannot read %s\n", argv[1]);
    return 1;
  }
  QByteArray bytes(8, '\0');
  qToLittleEndian<quint32>(static_cast<quint32>(image.width()), bytes.data());
  qToLittleEndian<quint32>(static_cast<quint32>(image.height()), bytes.data() + 4);
  for (int y = 0; y < image.height(); ++y)
    bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), 4 * image.width());
  QFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "png_to_pixels: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
