// The up-down on its own, with a combo box as its associate, set up as the main window uses it:
// 1..10000, steps of 1000, starting at 3000.
#include "TestMain.h"
#include "UpDown.h"

#include <QComboBox>
#include <QToolButton>

#include <memory>

using korvanta::TUpDown;

// Checks an up-down control by typing into its associate, clicking its arrows or setting its
// position, then comparing up to three results: the position, the associate's text and the number
// of Changing signals. QtTest runs init before and cleanup after every test function and every
// data row, so no row sees widgets or counts left by another. The text and the position are
// separate states: typed text stays pending until it is taken over, and many of the expected
// values depend on that gap.
class UpDownTest : public QObject {
  Q_OBJECT

private slots:
  void init() {
    FParent = std::make_unique<QWidget>();
    FAssociate = new QComboBox(FParent.get());
    FAssociate->setEditable(true);
    FAssociate->setGeometry(184, 48, 57, 21);
    FUpDown = new TUpDown(FParent.get());
    FUpDown->resize(17, 21);
    FUpDown->SetMin(1);
    FUpDown->SetMax(10000);
    FUpDown->SetIncrement(1000);
    FUpDown->SetPosition(3000);
    // Associated last, when the combo box has its geometry and the up-down its size, range and
    // position; the first test expects both the placement and the text 3000 to follow from this.
    FUpDown->SetAssociate(FAssociate);
    // The count starts after the setup, so the position set above is not in it. The counting slot
    // leaves the bool alone and so never refuses a change.
    FChanging = 0;
    connect(FUpDown, &TUpDown::Changing, this, [this](bool&) { ++FChanging; });
  }
  // Deleting the parent deletes the combo box and the up-down with it; their raw pointers dangle
  // until the next init.
  void cleanup() { FParent.reset(); }

  void sitsAtTheRightEdgeOfItsAssociateAndNeverTakesTheFocus() {
    // The associate starts at x 184 and is 57 wide, so the up-down begins at 184 + 57 = 241.
    QCOMPARE(FUpDown->geometry(), QRect(241, 48, 17, 21));
    QCOMPARE(FUpDown->focusPolicy(), Qt::NoFocus);
    for (QToolButton* arrow : FUpDown->findChildren<QToolButton*>())
      QCOMPARE(arrow->focusPolicy(), Qt::NoFocus);
    QCOMPARE(FAssociate->currentText(), QStringLiteral("3000"));
  }

  void positionTakesOverTheAssociatesText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::newRow("number within range") << "5000" << 5000;
    QTest::newRow("lower bound") << "1" << 1;
    QTest::newRow("upper bound") << "10000" << 10000;
    QTest::newRow("plus sign") << "+7" << 7;
    QTest::newRow("leading zeros") << "0042" << 42;
    // Typed text out of range is dropped, not clamped: "0" leaves 3000, while SetPosition(-5)
    // below gives 1.
    QTest::newRow("below range keeps last") << "0" << 3000;
    QTest::newRow("above range keeps last") << "20000" << 3000;
    QTest::newRow("negative keeps last") << "-5" << 3000;
    QTest::newRow("letters keep last") << "abc" << 3000;
    QTest::newRow("blank inside keeps last") << "5 000" << 3000;
    QTest::newRow("beyond 32 bits keeps last") << "99999999999" << 3000;
    QTest::newRow("empty keeps last") << "" << 3000;
  }
  void positionTakesOverTheAssociatesText() {
    QFETCH(QString, text);
    QFETCH(int, position);
    FAssociate->setEditText(text);
    QCOMPARE(FUpDown->Position(), 3000); // a typed text counts once it is taken over
    FUpDown->TakeOverAssociatesText();
    QCOMPARE(FUpDown->Position(), position);
    QCOMPARE(FAssociate->currentText(), text); // taking it over never rewrites the text
    QCOMPARE(FChanging, 0);
  }

  void arrows_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("changing");
    QTest::newRow("up from 3000") << "3000"
                                  << "UpButton" << 4000 << 1;
    QTest::newRow("down from 3000") << "3000"
                                    << "DownButton" << 2000 << 1;
    // 9500 + 1000 = 10500, which is cut to the maximum; the position still moves, so Changing is
    // emitted once.
    QTest::newRow("up stops at 10000") << "9500"
                                       << "UpButton" << 10000 << 1;
    QTest::newRow("up at 10000 does nothing") << "10000"
                                              << "UpButton" << 10000 << 0;
    // 500 - 1000 = -500, which is raised to the minimum of 1.
    QTest::newRow("down stops at 1") << "500"
                                     << "DownButton" << 1 << 1;
    QTest::newRow("down at 1 does nothing") << "1"
                                            << "DownButton" << 1 << 0;
    // Steps are added to the position as it is, without rounding to multiples of 1000: 1 + 1000 =
    // 1001.
    QTest::newRow("up from 1") << "1"
                               << "UpButton" << 1001 << 1;
    QTest::newRow("steps from the typed number") << "5500"
                                                 << "UpButton" << 6500 << 1;
    // 20000 is not taken over, so the step starts from 3000 and ends at 4000.
    QTest::newRow("steps from the last position after text out of range")
        << "20000"
        << "UpButton" << 4000 << 1;
  }
  void arrows() {
    QFETCH(QString, typed);
    QFETCH(QString, arrow);
    QFETCH(int, position);
    QFETCH(int, changing);
    // Only sets the text; the click has to take it over before stepping.
    FAssociate->setEditText(typed);
    auto* button = FUpDown->findChild<QToolButton*>(arrow);
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(FUpDown->Position(), position);
    QCOMPARE(FChanging, changing);
    if (changing > 0)
      QCOMPARE(FAssociate->currentText(), QString::number(position));
  }

  void settingThePosition_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("changing");
    QTest::newRow("within range") << 4464 << 4464 << 1;
    QTest::newRow("the position it has") << 3000 << 3000 << 0;
    QTest::newRow("above the range") << 20000 << 10000 << 1;
    QTest::newRow("below the range") << -5 << 1 << 1;
    QTest::newRow("ten thousand without separators") << 10000 << 10000 << 1;
  }
  void settingThePosition() {
    QFETCH(int, value);
    QFETCH(int, position);
    QFETCH(int, changing);
    // A text that is no number shows whether SetPosition wrote to the associate: it must survive
    // when the position stays the same.
    FAssociate->setEditText(QStringLiteral("untouched"));
    FUpDown->SetPosition(value);
    QCOMPARE(FChanging, changing);
    QCOMPARE(FAssociate->currentText(),
             changing > 0 ? QString::number(position) : QStringLiteral("untouched"));
    QCOMPARE(FUpDown->Position(), position);
  }

  // The up-down compares with what it last knew, not with the associate's text.
  void settingTheLastKnownPositionLeavesATypedTextAlone() {
    // The position is still 3000 here, so setting 3000 is no change and must not overwrite the
    // pending 5000.
    FAssociate->setEditText(QStringLiteral("5000"));
    FUpDown->SetPosition(3000);
    QCOMPARE(FAssociate->currentText(), QStringLiteral("5000"));
    QCOMPARE(FChanging, 0);
  }

  void aRefusedChangeKeepsThePosition() {
    // Runs after the counting slot from init, which leaves the flag alone, so the refusal stands
    // when the signal returns. It covers both the direct set and the arrow click.
    connect(FUpDown, &TUpDown::Changing, this, [](bool& allowChange) { allowChange = false; });
    FUpDown->SetPosition(5000);
    QTest::mouseClick(FUpDown->findChild<QToolButton*>(QStringLiteral("UpButton")), Qt::LeftButton);
    QCOMPARE(FUpDown->Position(), 3000);
    QCOMPARE(FAssociate->currentText(), QStringLiteral("3000"));
  }

private:
  // Owns the two widgets below through Qt's parent-child tree.
  std::unique_ptr<QWidget> FParent;
  QComboBox* FAssociate = nullptr;
  TUpDown* FUpDown = nullptr;
  int FChanging = 0;
};

KORVANTA_TEST_MAIN(UpDownTest)
#include "UpDownTest.moc"
