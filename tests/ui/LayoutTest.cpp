// Where the main window's texts stand, measured in the pixels it paints: once at the screen's own
// scale and once at twice it (CMakeLists.txt runs this class a second time with
// QT_SCALE_FACTOR=2). Texts are compared by their ink: a pixel darker than the frames, the button
// faces and the disabled texts, so only the black of a text. Where two controls are compared, both
// are given the same digits, whose ink then stands exactly where their text does: a label's and a
// box's text are placed from the font's height, whatever the characters.
#include "Main.h"
#include "TestMain.h"

#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <memory>

namespace korvanta {

namespace {

bool IsInk(QRgb pixel) { return qGray(pixel) < 100; }

// The ink of a text within an area of the painted window, in device pixels.
struct TInk {
  int Left = 0, Right = 0, Bottom = 0; // the outermost columns, the lowest row (the baseline)
  bool Found = false;
};

TInk InkIn(const QImage& painted, const QRect& area) {
  TInk ink;
  ink.Left = area.right();
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (IsInk(painted.pixel(x, y))) {
        ink.Left = std::min(ink.Left, x);
        ink.Right = std::max(ink.Right, x);
        ink.Bottom = y;
        ink.Found = true;
      }
  return ink;
}

// Where a control's text is drawn: a combo box's in its line edit, a line edit's within its frame.
QWidget* TextArea(QWidget* control) {
  if (auto* combo = qobject_cast<QComboBox*>(control))
    return combo->lineEdit();
  return control;
}

void SetText(QWidget* control, const QString& text) {
  if (auto* combo = qobject_cast<QComboBox*>(control))
    combo->setEditText(text);
  else if (auto* edit = qobject_cast<QLineEdit*>(control))
    edit->setText(text);
  else
    qobject_cast<QLabel*>(control)->setText(text);
}

} // namespace

class TLayoutTest : public QObject {
  Q_OBJECT

private slots:
  void init() {
    FmMain = std::make_unique<TFmMain>([] {});
    FmMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FmMain.get()));
    // No box has the focus, so none draws a focus frame or a cursor into what is measured.
    Child<QWidget>("BnCalcRarPar")->setFocus();
  }
  void cleanup() { FmMain.reset(); }

  // The longest texts each box is meant for are shown whole, with the cursor behind them as
  // after typing: the box does not scroll them, so they look the same with the cursor in front.
  // Sizes of six digits (512000 KB); the highest line count; the results' longest 32-bit texts.
  void longestTextsAreWhollyVisible_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("six-digit size") << "CbGewensteRar"
                                    << "512000";
    QTest::newRow("highest line count") << "CbyEncLines"
                                        << "10000";
    QTest::newRow("RAR size") << "EMeestEfficientRAR"
                              << "-2147483648";
    QTest::newRow("block size") << "EMeestEfficientPAR"
                                << "2147483647";
  }
  void longestTextsAreWhollyVisible() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    auto* edit = qobject_cast<QLineEdit*>(TextArea(Child<QWidget>(box)));
    SetText(Child<QWidget>(box), text);
    edit->setCursorPosition(static_cast<int>(text.size()));
    const QImage atEnd = edit->grab().toImage();
    edit->setCursorPosition(0);
    const QImage atStart = edit->grab().toImage();
    QVERIFY2(atEnd == atStart,
             qPrintable(QStringLiteral("\"%1\" is %2 pixels wide, its box's text field %3")
                            .arg(text)
                            .arg(edit->fontMetrics().horizontalAdvance(text))
                            .arg(edit->width())));
    const TInk ink = InkIn(atStart.convertToFormat(QImage::Format_RGB32), atStart.rect());
    QVERIFY(ink.Found);
  }

  // The unit box, which the size box leaves less room, still shows each unit whole: the style
  // draws the name, unscrolled and unelided, in its text field, inside the frame and the arrow.
  void everyUnitFitsTheUnitBox() {
    auto* unit = Child<QComboBox>("CbFilesizeType");
    QStyleOptionComboBox option;
    option.initFrom(unit);
    option.editable = false;
    const QRect field = unit->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, unit);
    for (int i = 0; i < unit->count(); ++i)
      QVERIFY2(unit->fontMetrics().horizontalAdvance(unit->itemText(i)) <= field.width() - 2,
               qPrintable(QStringLiteral("\"%1\" is %2 pixels wide, the unit box's text field %3")
                              .arg(unit->itemText(i))
                              .arg(unit->fontMetrics().horizontalAdvance(unit->itemText(i)))
                              .arg(field.width() - 2)));
  }

  // Each label's text and the text of the box beside it stand on one baseline.
  void labelAndBoxTextShareTheBaseline_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("box");
    QTest::newRow("size") << "Label1"
                          << "CbGewensteRar";
    QTest::newRow("line count") << "Label2"
                                << "CbyEncLines";
    QTest::newRow("RAR size") << "Label3"
                              << "EMeestEfficientRAR";
    QTest::newRow("block size") << "Label4"
                                << "EMeestEfficientPAR";
    QTest::newRow("block count") << "Label5"
                                 << "LSegmentenPerBlock";
  }
  void labelAndBoxTextShareTheBaseline() {
    QFETCH(QString, label);
    QFETCH(QString, box);
    const QImage painted = Painted({label, box});
    const TInk labelInk = InkIn(painted, DeviceRect(Child<QWidget>(label)));
    const TInk boxInk = InkIn(painted, DeviceRect(TextArea(Child<QWidget>(box))));
    QVERIFY(labelInk.Found && boxInk.Found);
    QCOMPARE(labelInk.Bottom, boxInk.Bottom);
  }

  // The block count's row continues the two rows above it: its baseline as far below theirs as
  // they are apart, its label ending where theirs end, the count starting where their boxes'
  // texts start.
  void blockCountRowAlignsWithTheRowsAbove() {
    const QStringList labels{QStringLiteral("Label3"), QStringLiteral("Label4"),
                             QStringLiteral("Label5")};
    const QStringList texts{QStringLiteral("EMeestEfficientRAR"),
                            QStringLiteral("EMeestEfficientPAR"),
                            QStringLiteral("LSegmentenPerBlock")};
    const QImage painted = Painted(labels + texts);
    std::vector<TInk> label, text;
    for (const QString& name : labels)
      label.push_back(InkIn(painted, DeviceRect(Child<QWidget>(name))));
    for (const QString& name : texts)
      text.push_back(InkIn(painted, DeviceRect(TextArea(Child<QWidget>(name)))));
    QCOMPARE(label[2].Bottom - label[1].Bottom, label[1].Bottom - label[0].Bottom);
    QCOMPARE(text[2].Bottom - text[1].Bottom, text[1].Bottom - text[0].Bottom);
    QCOMPARE(label[1].Right, label[0].Right);
    QCOMPARE(label[2].Right, label[0].Right);
    QCOMPARE(text[1].Left, text[0].Left);
    QCOMPARE(text[2].Left, text[0].Left);
  }

private:
  template <class T> T* Child(const QString& name) const {
    T* child = FmMain->findChild<T*>(name);
    Q_ASSERT(child != nullptr);
    return child;
  }

  // The window as it paints itself with the same digits in each named control, in device pixels.
  QImage Painted(const QStringList& controls) const {
    for (const QString& name : controls)
      SetText(Child<QWidget>(name), QStringLiteral("15"));
    return FmMain->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  // A control's area in the painted window, in device pixels, less a frame around a text field
  // (two pixels at the screen's own scale).
  QRect DeviceRect(QWidget* control) const {
    QRect area(control->mapTo(FmMain.get(), QPoint(0, 0)), control->size());
    if (qobject_cast<QLineEdit*>(control) != nullptr)
      area.adjust(2, 2, -2, -2);
    const qreal ratio = FmMain->devicePixelRatioF();
    return {qRound(area.x() * ratio), qRound(area.y() * ratio), qRound(area.width() * ratio),
            qRound(area.height() * ratio)};
  }

  std::unique_ptr<TFmMain> FmMain;
};

} // namespace korvanta

KORVANTA_TEST_MAIN(korvanta::TLayoutTest)
#include "LayoutTest.moc"
