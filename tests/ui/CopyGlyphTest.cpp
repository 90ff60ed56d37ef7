// The copy buttons' glyph on scaled screens. The program comes with the glyph drawn twice: 16
// pixels for an unscaled screen and 32 for twice the pixels, the same design with finer lines.
// This program runs with QT_SCALE_FACTOR=2 (see CMakeLists.txt), so the window stands on a screen
// of device pixel ratio 2 as on a HiDPI laptop; what it paints there must be the 32-pixel image
// as drawn, not the 16-pixel one blown up. The icon is also asked at the other ratios directly.
#include "Main.h"
#include "TestMain.h"

#include <QImage>
#include <QPixmap>
#include <QToolButton>

#include <memory>

namespace korvanta {

namespace {

// The pixels alone, transparent ones all alike: images read from a file named @2x, and pixmaps
// for a scaled screen, come with their device pixel ratio, which image comparisons also weigh.
QImage Pixels(const QImage& image) {
  QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  pixels.setDevicePixelRatio(1.0);
  return pixels;
}

QImage GlyphFile(const QString& name) {
  return Pixels(QImage(QStringLiteral(":/images/") + name, "png"));
}

// Whether the opaque pixels of `glyph` all stand unchanged somewhere in `painted`.
bool ShowsGlyph(const QImage& painted, const QImage& glyph) {
  for (int top = 0; top + glyph.height() <= painted.height(); ++top)
    for (int left = 0; left + glyph.width() <= painted.width(); ++left) {
      bool all = true;
      for (int y = 0; all && y < glyph.height(); ++y)
        for (int x = 0; all && x < glyph.width(); ++x) {
          const QRgb pixel = glyph.pixel(x, y);
          all = qAlpha(pixel) != 255 || painted.pixel(left + x, top + y) == pixel;
        }
      if (all)
        return true;
    }
  return false;
}

} // namespace

class TCopyGlyphTest : public QObject {
  Q_OBJECT

private slots:
  void init() {
    FmMain = std::make_unique<TFmMain>([] {});
    FmMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FmMain.get()));
  }
  void cleanup() { FmMain.reset(); }

  // Both images come with the program, and the larger is not the smaller one enlarged: else
  // the checks below could not tell which one was painted.
  void glyphsDrawnForEachScale() {
    const QImage single = GlyphFile(QStringLiteral("copy.png"));
    const QImage twice = GlyphFile(QStringLiteral("copy@2x.png"));
    QCOMPARE(single.size(), QSize(16, 16));
    QCOMPARE(twice.size(), QSize(32, 32));
    QVERIFY(twice != single.scaled(32, 32));
  }

  // What the window paints on the doubled screen: each button shows the 32-pixel glyph pixel
  // for pixel.
  void buttonPaintsTheDoubleGlyph_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("RAR file size") << QStringLiteral("BnCopyRarFilesize");
    QTest::newRow("PAR2 block size") << QStringLiteral("BnCopyParBlocksize");
  }
  void buttonPaintsTheDoubleGlyph() {
    QFETCH(QString, button);
    QCOMPARE(FmMain->devicePixelRatioF(), 2.0);
    auto* copy = FmMain->findChild<QToolButton*>(button);
    QVERIFY(copy != nullptr);
    const QPixmap painted = copy->grab();
    QCOMPARE(painted.devicePixelRatio(), 2.0);
    const QImage image = Pixels(painted.toImage());
    QVERIFY2(ShowsGlyph(image, GlyphFile(QStringLiteral("copy@2x.png"))),
             "the button does not show the 32-pixel glyph as drawn");
  }

  // The icon at each ratio that screens are scaled by: the 16-pixel glyph unscaled, the
  // 32-pixel one where the ratio is above 1, shrunk smoothly for a fractional ratio.
  void iconAtEachRatio_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QImage>("expected");
    const QImage single = GlyphFile(QStringLiteral("copy.png"));
    const QImage twice = GlyphFile(QStringLiteral("copy@2x.png"));
    const auto shrunk = [&twice](int size) {
      return twice.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    QTest::newRow("1") << 1.0 << single;
    QTest::newRow("1.25") << 1.25 << shrunk(20);
    QTest::newRow("1.5") << 1.5 << shrunk(24);
    QTest::newRow("1.75") << 1.75 << shrunk(28);
    QTest::newRow("2") << 2.0 << twice;
  }
  void iconAtEachRatio() {
    QFETCH(double, ratio);
    QFETCH(QImage, expected);
    const QToolButton* copy = FmMain->findChild<QToolButton*>(QStringLiteral("BnCopyRarFilesize"));
    QVERIFY(copy != nullptr);
    const QPixmap pixmap = copy->icon().pixmap(copy->iconSize(), ratio);
    QCOMPARE(Pixels(pixmap.toImage()), expected);
    QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(copy->iconSize()));
  }

private:
  std::unique_ptr<TFmMain> FmMain;
};

} // namespace korvanta

KORVANTA_TEST_MAIN(korvanta::TCopyGlyphTest)
#include "CopyGlyphTest.moc"
