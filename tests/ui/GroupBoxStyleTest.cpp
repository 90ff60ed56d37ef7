// The group boxes are drawn by TGroupBoxStyle where a style sheet drew them before; what the user
// sees must not have changed by a pixel. Qt's own drawing of that style sheet is the reference:
// the whole window, and single group boxes with the titles and states that the drawing depends
// on. The program runs once as it is and once with QT_SCALE_FACTOR=2 (see CMakeLists.txt), where
// the corners' antialiasing and the title's centring fall on other pixels.
#include "GroupBoxStyle.h"
#include "Main.h"
#include "TestMain.h"

#include <QGroupBox>
#include <QImage>

#include <memory>

namespace korvanta {

namespace {

const QString ReferenceStyleSheet = QStringLiteral(
    "QGroupBox { border: 1px solid palette(mid); border-radius: 3px; margin-top: 6px; }\n"
    "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 7px; "
    "padding: 0px 2px; }");

QImage Painted(QWidget* widget) { return widget->grab().toImage(); }

} // namespace

class TGroupBoxStyleTest : public QObject {
  Q_OBJECT

private slots:
  // The window with the style sheet on it, as it was made before: the group boxes, and every
  // control below the style sheet, as they look now.
  void windowLooksAsWithTheStyleSheet() {
    // One window at a time, each the active one, so that both show the focus alike.
    const auto painted = [](bool withStyleSheet) {
      TFmMain window([] {});
      if (withStyleSheet)
        window.setStyleSheet(ReferenceStyleSheet);
      window.show();
      window.activateWindow();
      if (!QTest::qWaitForWindowActive(&window))
        return QImage();
      return Painted(&window);
    };
    const QImage expected = painted(true);
    QVERIFY(!expected.isNull());
    QCOMPARE(expected.devicePixelRatio(), qApp->devicePixelRatio());
    QVERIFY(painted(false) == expected);
  }

  void groupBoxLooksAsWithTheStyleSheet_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("no title") << QString() << QSize(313, 121) << true;
    QTest::newRow("title") << QStringLiteral("Meest efficiënte instellingen") << QSize(313, 105)
                           << true;
    QTest::newRow("disabled") << QStringLiteral("Most efficient settings") << QSize(313, 105)
                              << false;
    QTest::newRow("narrower than its title")
        << QStringLiteral("Meest efficiënte instellingen") << QSize(60, 40) << true;
    QTest::newRow("small") << QStringLiteral("A") << QSize(12, 14) << true;
  }
  void groupBoxLooksAsWithTheStyleSheet() {
    QFETCH(QString, title);
    QFETCH(QSize, size);
    QFETCH(bool, enabled);
    TGroupBoxStyle style;
    QWidget drawnParent, referenceParent;
    referenceParent.setStyleSheet(ReferenceStyleSheet);
    std::vector<QImage> images;
    for (QWidget* parent : {&drawnParent, &referenceParent}) {
      parent->resize(size + QSize(16, 16));
      auto* box = new QGroupBox(title, parent);
      if (parent == &drawnParent)
        box->setStyle(&style);
      box->setGeometry(QRect(QPoint(8, 8), size));
      box->setEnabled(enabled);
      parent->show();
      QVERIFY(QTest::qWaitForWindowExposed(parent));
      images.push_back(Painted(parent));
    }
    QVERIFY(images[0] == images[1]);
  }
};

} // namespace korvanta

KORVANTA_TEST_MAIN(korvanta::TGroupBoxStyleTest)
#include "GroupBoxStyleTest.moc"
