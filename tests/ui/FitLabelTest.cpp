// Labels sized to their text: a right-aligned label keeps its right edge and grows to the left,
// any other keeps its left edge; neither gets lower than it was.
#include "FitLabel.h"
#include "TestMain.h"

#include <QLabel>

#include <algorithm>

// Gives a label a known box, lets FitLabelToText resize it and checks the rectangle that comes
// out. The data function supplies an alignment and a longer or shorter text; the test function
// runs once for each row with a parent and label of its own.
class FitLabelTest : public QObject {
  Q_OBJECT

private slots:
  void keepsTheEdgeItIsAlignedTo_data() {
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("text");
    QTest::newRow("right-aligned, longer text")
        << int(Qt::AlignRight | Qt::AlignVCenter) << "Gewenste grootte van een RAR-volume:";
    QTest::newRow("right-aligned, shorter text") << int(Qt::AlignRight | Qt::AlignVCenter) << "x";
    QTest::newRow("left-aligned, longer text")
        << int(Qt::AlignLeft | Qt::AlignVCenter) << "Gewenste grootte van een RAR-volume:";
    QTest::newRow("left-aligned, shorter text") << int(Qt::AlignLeft | Qt::AlignVCenter) << "x";
  }
  void keepsTheEdgeItIsAlignedTo() {
    QFETCH(int, alignment);
    QFETCH(QString, text);
    QWidget parent;
    auto* label = new QLabel(text, &parent);
    label->setAlignment(Qt::Alignment(alignment));
    // QRect::right() is left + width - 1, so this box spans 100 to 159: a label that comes out 20
    // wide starts at 140 when right-aligned, at 100 otherwise.
    const QRect before(100, 40, 60, 30);
    label->setGeometry(before);
    korvanta::FitLabelToText(label);
    const QRect after = label->geometry();
    QCOMPARE(after.width(), label->sizeHint().width());
    QVERIFY(after.width() >= label->fontMetrics().horizontalAdvance(text));
    QCOMPARE(after.top(), before.top());
    QCOMPARE(after.height(), std::max(before.height(), label->sizeHint().height()));
    // Masked, not compared, because the value also carries AlignVCenter.
    if (alignment & Qt::AlignRight)
      QCOMPARE(after.right(), before.right());
    else
      QCOMPARE(after.left(), before.left());
  }
};

KORVANTA_TEST_MAIN(FitLabelTest)
#include "FitLabelTest.moc"
