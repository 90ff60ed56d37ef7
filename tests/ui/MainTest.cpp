// The main window under the offscreen platform, driven through its controls: keys typed into the
// combo boxes, clicks on buttons and arrows, Tab, shortcuts and mnemonics. The window beeps
// through a recorder given to it, copies to the offscreen platform's real clipboard and opens
// addresses through Qt's URL handler registry, where the test records them. What is checked is
// the glue: that keys, clicks, the wheel and the focus reach the presenter (core/MainPresenter.h,
// whose rules are tested once in tests/core/MainPresenterTest.cpp), the tab order, painting red,
// the clipboard, the form's geometry, and when the exit check does not run.
#include "FPost.h"
#include "Main.h"
#include "MainPresenter.h"
#include "ModalWatcher.h"
#include "TestMain.h"
#include "UpDown.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

namespace korvanta {

class TFmMainTest : public QObject {
  Q_OBJECT

public slots:
  // What the desktop would have opened.
  void Open(const QUrl& url) { FOpened << url.toString(); }

private slots:
  void init() {
    FBeeps = 0;
    FOpened.clear();
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Open");
    FModals = std::make_unique<ModalWatcher>();
    FmMain = std::make_unique<TFmMain>([this] { ++FBeeps; });
    FmMain->show();
    FmMain->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FmMain.get()));
    Rar()->setFocus();
    QCOMPARE(QApplication::focusWidget(), Rar());
  }
  void cleanup() {
    FmMain.reset();
    FModals.reset();
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
  }

  void theWindowIsAFixedDialogTitledKorvanta() {
    QCOMPARE(FmMain->windowTitle(), QStringLiteral("Korvanta"));
    QCOMPARE(FmMain->minimumSize(), FmMain->size());
    QCOMPARE(FmMain->maximumSize(), FmMain->size());
    const Qt::WindowFlags flags = FmMain->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    QTest::keyClick(Rar(), Qt::Key_Escape);
    QVERIFY(FmMain->isVisible());
  }

  // The presenter centres the frame by the size that the window manager is expected to give it.
  void firstShowIsCentredByTheOuterFrame() {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QSize outer = FmMain->frameGeometry().size();
    QCOMPARE(FmMain->y(), screen.height() / 2 - outer.height() / 2);
    QCOMPARE(FmMain->x(), screen.width() / 2 - outer.width() / 2);
  }

  void theUnitBoxIsPickOnly() {
    TFmMain fresh;
    auto* unit = fresh.findChild<QComboBox*>(QStringLiteral("CbFilesizeType"));
    QVERIFY(!unit->isEditable());
    QCOMPARE(unit->count(), 3);
    QCOMPARE(unit->itemText(0), QStringLiteral("Bytes"));
    QCOMPARE(unit->itemText(1), QStringLiteral("KB"));
    QCOMPARE(unit->itemText(2), QStringLiteral("MB"));
  }

  // Every text of the window is fully visible: labels are as wide as their text and overlap no
  // other control; buttons are wider than their caption.
  void everyTextFitsItsControl_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5"})
      QTest::newRow(name) << name;
  }
  void everyTextFitsItsControl() {
    QFETCH(QString, name);
    auto* label = Child<QLabel>(name);
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
    QVERIFY(label->height() >= label->fontMetrics().height());
    QVERIFY(label->parentWidget()->contentsRect().contains(label->geometry()));
    for (QWidget* other : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (other != label && other->isVisible())
        QVERIFY2(!other->geometry().intersects(label->geometry()), qPrintable(other->objectName()));
  }

  void everyButtonShowsItsActionsCaption_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("Info") << "Button3"
                          << "AShowFormInfo"
                          << "&Info" << QKeySequence("Ctrl+F1");
    QTest::newRow("Sluiten") << "Button2"
                             << "ACloseFormMain"
                             << "&Sluiten" << QKeySequence();
    QTest::newRow("Bereken") << "BnCalcRarPar"
                             << "AStartCalc"
                             << "&Bereken meest efficiënte instellingen" << QKeySequence();
    QTest::newRow("Help") << "Button4"
                          << "AShowHelp"
                          << "&Help" << QKeySequence("F1");
    QTest::newRow("Post") << "Button5"
                          << "AShowFormPost"
                          << "&Post..." << QKeySequence();
  }
  void everyButtonShowsItsActionsCaption() {
    QFETCH(QString, button);
    QFETCH(QString, action);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    auto* push = Child<QPushButton>(button);
    auto* act = Child<QAction>(action);
    QCOMPARE(act->text(), caption);
    QCOMPARE(act->shortcut(), shortcut);
    QVERIFY(act->isEnabled());
    QCOMPARE(push->text(), caption);
    QString visible = caption;
    visible.remove(QLatin1Char('&'));
    QVERIFY2(push->fontMetrics().horizontalAdvance(visible) + 8 <= push->width(),
             qPrintable(visible));
  }

  void tabOrderRunsThroughTheWindowAndBack() {
    const QStringList expected{"CbFilesizeType",
                               "CbyEncLines",
                               "BnCalcRarPar",
                               "EMeestEfficientRAR",
                               "EMeestEfficientPAR",
                               "Button3",
                               "Button4",
                               "Button5",
                               "Button2",
                               "CbGewensteRar"};
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QApplication::processEvents();
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
    QCOMPARE(FBeeps, 0);
  }

  void inlineCompletionFromThePresets_data() {
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("selected");
    QTest::newRow("first preset with that start") << "CbGewensteRar"
                                                  << "1"
                                                  << "10"
                                                  << "0";
    QTest::newRow("second digit narrows") << "CbGewensteRar"
                                          << "15"
                                          << "15"
                                          << "";
    QTest::newRow("single-digit preset") << "CbGewensteRar"
                                         << "5"
                                         << "5"
                                         << "";
    QTest::newRow("no preset starts so") << "CbGewensteRar"
                                         << "9"
                                         << "9"
                                         << "";
    QTest::newRow("lines preset") << "CbyEncLines"
                                  << "4"
                                  << "4000"
                                  << "000";
  }
  void inlineCompletionFromThePresets() {
    QFETCH(QString, combo);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, selected);
    auto* box = Child<QComboBox>(combo);
    box->setFocus();
    box->clearEditText();
    QTest::keyClicks(box, typed);
    QCOMPARE(box->currentText(), shown);
    QCOMPARE(box->lineEdit()->selectedText(), selected);
  }

  // Bereken with the inputs typed as a user would, after an optional earlier calculation: the
  // up-down takes a typed line count within its range; one outside it is refused, as the exit
  // check refuses it, and what was shown before stays. The calculation's and the display's rules
  // are the presenter's (tests/core/MainPresenterTest.cpp).
  void calculationThroughTheControls_data() {
    QTest::addColumn<QString>("before"); // line count typed for an earlier calculation, if any
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("rar");
    QTest::addColumn<QString>("par");
    QTest::addColumn<QString>("blocks");
    QTest::newRow("15 MB at 3000 lines") << ""
                                         << "15" << 2 << "3000"
                                         << "15744000"
                                         << "384000"
                                         << "41";
    QTest::newRow("5000 lines typed") << ""
                                      << "15" << 2 << "5000"
                                      << "16000000"
                                      << "640000"
                                      << "25";
    QTest::newRow("20000 lines typed: refused, nothing shown") << ""
                                                               << "15" << 2 << "20000"
                                                               << ""
                                                               << ""
                                                               << "---";
    QTest::newRow("20000 lines typed after 5000 was used: refused, 5000's results stay")
        << "5000"
        << "15" << 2 << "20000"
        << "16000000"
        << "640000"
        << "25";
  }
  void calculationThroughTheControls() {
    QFETCH(QString, before);
    QFETCH(QString, size);
    QFETCH(int, unit);
    QFETCH(QString, lines);
    QFETCH(QString, rar);
    QFETCH(QString, par);
    QFETCH(QString, blocks);
    if (!before.isEmpty()) {
      Type(Lines(), before);
      Child<QAction>("AStartCalc")->trigger();
    }
    Type(Rar(), size);
    Unit()->setCurrentIndex(unit);
    Type(Lines(), lines);
    // Alt+B leaves the focus in the line count's box, so no exit check runs before Bereken.
    QTest::keyClick(Lines(), Qt::Key_B, Qt::AltModifier);
    const bool refused = lines == QLatin1String("20000");
    QTRY_COMPARE(FBeeps, refused ? 1 : 0);
    QCOMPARE(FModals->Texts(), QStringList());
    QTRY_COMPARE(Child<QLineEdit>("EMeestEfficientPAR")->text(), par);
    QCOMPARE(Child<QLineEdit>("EMeestEfficientRAR")->text(), rar);
    QCOMPARE(Child<QLabel>("LSegmentenPerBlock")->text(), blocks);
    QCOMPARE(Lines()->currentText(), lines);
    QCOMPARE(ShowsRed(Lines()), refused);
    QTRY_COMPARE(QApplication::focusWidget(), Lines());
  }

  void aLongerBlockCountIsFullyVisible() {
    Type(Rar(), "1000");
    Unit()->setCurrentIndex(2);
    SetLines(1);
    auto* blocks = Child<QLabel>("LSegmentenPerBlock");
    const int left = blocks->x(); // where the "---" stands
    Child<QAction>("AStartCalc")->trigger();
    QCOMPARE(blocks->text(), QStringLiteral("8192000"));
    QCOMPARE(blocks->x(), left);
    QVERIFY(blocks->width() >= blocks->fontMetrics().horizontalAdvance(blocks->text()));
  }

  // A block count beyond par2's limit of 32768 source blocks turns red and explains itself in
  // a tooltip; the count itself, and where it stands, are as they would be without the hint.
  void blocksBeyondPar2sLimit_data() {
    QTest::addColumn<QString>("before"); // size calculated earlier at the same line count, if any
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("blocks");
    QTest::addColumn<QString>("hint");
    const QString refused =
        QStringLiteral("Meer dan 32768 PAR2 blocks per RAR bestand: par2 weigert zo'n bestand.\n");
    QTest::newRow("within") << ""
                            << "15" << 3000 << "41"
                            << "";
    QTest::newRow("beyond") << ""
                            << "7" << 1 << "57344"
                            << refused + QStringLiteral("Vanaf 2 yEnc lines per artikel past het.");
    QTest::newRow("back within after beyond") << "7"
                                              << "4" << 1 << "32768"
                                              << "";
  }
  void blocksBeyondPar2sLimit() {
    QFETCH(QString, before);
    QFETCH(QString, size);
    QFETCH(int, lines);
    QFETCH(QString, blocks);
    QFETCH(QString, hint);
    Unit()->setCurrentIndex(2);
    SetLines(lines);
    auto* label = Child<QLabel>("LSegmentenPerBlock");
    const QPoint where = label->pos();
    if (!before.isEmpty()) {
      Type(Rar(), before);
      Child<QAction>("AStartCalc")->trigger();
    }
    Type(Rar(), size);
    QTest::mouseClick(Child<QPushButton>("BnCalcRarPar"), Qt::LeftButton);
    QCOMPARE(FModals->Texts(), QStringList());

    QCOMPARE(label->text(), blocks);
    QCOMPARE(label->pos(), where);
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(blocks));
    QCOMPARE(Lines()->currentText(), QString::number(lines));
    QCOMPARE(ShowsRed(label), !hint.isEmpty());
    QCOMPARE(label->toolTip(), hint);
    if (!hint.isEmpty()) {
      QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
      QApplication::sendEvent(label, &hover);
      QTRY_COMPARE(QToolTip::text(), hint);
      QToolTip::hideText();
    }
  }

  // Leaving a combo box by Tab or by a click on a button runs the presenter's exit check; a
  // failing one paints the box red and takes the focus back, and the click does not happen.
  // Which texts fail is the presenter's rule (tests/core/MainPresenterTest.cpp).
  void exitCheck_data() {
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("leaveBy"); // "tab" or "click"
    QTest::addColumn<bool>("fails");
    QTest::newRow("size letters by tab") << "CbGewensteRar"
                                         << "abc"
                                         << "tab" << true;
    QTest::newRow("size letters by click") << "CbGewensteRar"
                                           << "abc"
                                           << "click" << true;
    QTest::newRow("size whole number") << "CbGewensteRar"
                                       << "15"
                                       << "tab" << false;
    QTest::newRow("lines letters by tab") << "CbyEncLines"
                                          << "abc"
                                          << "tab" << true;
    QTest::newRow("lines letters by click") << "CbyEncLines"
                                            << "abc"
                                            << "click" << true;
    QTest::newRow("lines above the range by tab") << "CbyEncLines"
                                                  << "20000"
                                                  << "tab" << true;
    QTest::newRow("lines zero by click") << "CbyEncLines"
                                         << "0"
                                         << "click" << true;
    QTest::newRow("lines highest") << "CbyEncLines"
                                   << "10000"
                                   << "tab" << false;
  }
  void exitCheck() {
    QFETCH(QString, combo);
    QFETCH(QString, text);
    QFETCH(QString, leaveBy);
    QFETCH(bool, fails);
    auto* box = Child<QComboBox>(combo);
    Type(box, text);
    const QColor normal = box->palette().color(QPalette::Base);
    if (leaveBy == QLatin1String("tab"))
      QTest::keyClick(box, Qt::Key_Tab);
    else
      QTest::mouseClick(Child<QPushButton>("BnCalcRarPar"), Qt::LeftButton);
    // The check runs as the focus leaves the box: it has run once the focus stays gone or is back.
    QTRY_COMPARE(QApplication::focusWidget() == box, fails);
    QCOMPARE(FBeeps, fails ? 1 : 0);
    QCOMPARE(box->palette().color(QPalette::Base), fails ? QColor(Qt::red) : normal);
    QCOMPARE(box->currentText(), text);
    if (fails) {
      // The click that tried to leave did not calculate.
      QCOMPARE(FModals->Texts(), QStringList());
      QCOMPARE(Child<QLineEdit>("EMeestEfficientPAR")->text(), QString());
    }
  }

  void aRedBoxTurnsBackOnAnyChange_data() {
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("change"); // "key", "preset" or "arrow"
    QTest::addColumn<QString>("text");
    QTest::newRow("size: a key, still no number") << "CbGewensteRar"
                                                  << "key"
                                                  << "abcx";
    QTest::newRow("size: the next preset by the arrow key") << "CbGewensteRar"
                                                            << "preset"
                                                            << "";
    QTest::newRow("lines: a key") << "CbyEncLines"
                                  << "key"
                                  << "abcx";
    QTest::newRow("lines: an arrow click") << "CbyEncLines"
                                           << "arrow"
                                           << "4000";
  }
  void aRedBoxTurnsBackOnAnyChange() {
    QFETCH(QString, combo);
    QFETCH(QString, change);
    QFETCH(QString, text);
    auto* box = Child<QComboBox>(combo);
    const QColor normal = box->palette().color(QPalette::Base);
    Type(box, QStringLiteral("abc"));
    QTest::keyClick(box, Qt::Key_Tab);
    QTRY_COMPARE(box->palette().color(QPalette::Base), QColor(Qt::red));
    if (change == QLatin1String("key"))
      QTest::keyClick(box, Qt::Key_X);
    else if (change == QLatin1String("preset"))
      QTest::keyClick(box, Qt::Key_Down);
    else
      QTest::mouseClick(Child<QToolButton>("UpButton"), Qt::LeftButton);
    QCOMPARE(box->currentText(), text.isEmpty() ? box->itemText(box->currentIndex()) : text);
    QVERIFY(box->currentText() != QLatin1String("abc"));
    QCOMPARE(box->palette().color(QPalette::Base), normal);
  }

  // A command that does not move the focus is no exit: the mnemonic Alt+B calculates with the
  // text as it is and reports it, a shortcut runs its action; neither beeps nor paints.
  void commandsWithoutAFocusMoveRunNoExitCheck() {
    Type(Rar(), "abc");
    QTest::keyClick(Rar(), Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(FModals->Texts(),
                 QStringList{QStringLiteral("'abc' is not a valid integer value.")});
    // The box hands the focus back once it has closed, which a busy machine may not have done yet.
    QTRY_COMPARE(QApplication::focusWidget(), Rar());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QCOMPARE(FOpened.size(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1, Qt::ControlModifier);
    QCOMPARE(FModals->Dialogs().size(), 1);
    FmMain->activateWindow(); // the offscreen platform does not hand activation back by itself
    QVERIFY(QTest::qWaitForWindowActive(FmMain.get()));
    QTRY_COMPARE(QApplication::focusWidget(), Rar());
    QCOMPARE(FBeeps, 0);
    QCOMPARE(Rar()->palette().color(QPalette::Base),
             QApplication::palette(Rar()).color(QPalette::Base));
  }

  void activatingAnotherWindowRunsNoExitCheck() {
    Type(Rar(), "abc");
    QWidget other;
    other.show();
    other.activateWindow();
    // The box lost the focus with the activation, which has happened once the other window is
    // active: a check would have beeped by then.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(FBeeps, 0);
    FmMain->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FmMain.get()));
    QCOMPARE(QApplication::focusWidget(), Rar());
    QCOMPARE(FBeeps, 0);
  }

  // Two boxes with bad texts: taking the focus back is no exit of the other box.
  void twoBadBoxesDoNotPlayPingPong() {
    Lines()->setEditText(QStringLiteral("xyz"));
    Rar()->setEditText(QStringLiteral("abc"));
    QTest::mouseClick(Lines()->lineEdit(), Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), Rar());
    QCOMPARE(FBeeps, 1);
    QCOMPARE(Rar()->palette().color(QPalette::Base), QColor(Qt::red));
    QCOMPARE(Lines()->palette().color(QPalette::Base),
             QApplication::palette(Lines()).color(QPalette::Base));
  }

  void shortcutsReachTheirActionsFromEveryControl_data() {
    QTest::addColumn<QString>("control");
    for (const char* name :
         {"CbGewensteRar", "CbFilesizeType", "CbyEncLines", "BnCalcRarPar", "EMeestEfficientRAR",
          "EMeestEfficientPAR", "Button3", "Button4", "Button5", "Button2"})
      QTest::newRow(name) << name;
  }
  void shortcutsReachTheirActionsFromEveryControl() {
    QFETCH(QString, control);
    auto* widget = Child<QWidget>(control);
    widget->setFocus();
    QSignalSpy info(Child<QAction>("AShowFormInfo"), &QAction::triggered);
    QTest::keyClick(widget, Qt::Key_F1);
    QCOMPARE(FOpened, QStringList{QString::fromStdString(HelpPageAddress())});
    QCOMPARE(info.count(), 0);
    QTest::keyClick(widget, Qt::Key_F1, Qt::ControlModifier);
    QCOMPARE(info.count(), 1);
    QCOMPARE(FModals->Dialogs().size(), 1);
    QCOMPARE(FOpened.size(), 1);
  }

  // A click on a copy button puts the result it copies on the clipboard and takes no focus.
  void copyButtons() {
    Child<QAction>("AStartCalc")->trigger();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("earlier"));
    QTest::mouseClick(Child<QToolButton>("BnCopyRarFilesize"), Qt::LeftButton);
    QCOMPARE(clipboard->text(), QStringLiteral("15744000"));
    QTest::mouseClick(Child<QToolButton>("BnCopyParBlocksize"), Qt::LeftButton);
    QCOMPARE(clipboard->text(), QStringLiteral("384000"));
    QCOMPARE(QApplication::focusWidget(), Rar());
  }

  // A clipboard that does not keep the text (here another owner takes it at once) is reported.
  void aClipboardThatCannotBeSetIsReported() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString taken = QStringLiteral("taken");
    QObject owner;
    connect(clipboard, &QClipboard::dataChanged, &owner, [clipboard, taken] {
      if (clipboard->text() != taken)
        clipboard->setText(taken);
    });
    QTest::mouseClick(Child<QToolButton>("BnCopyRarFilesize"), Qt::LeftButton);
    QCOMPARE(FModals->Texts(), QStringList{QStringLiteral("Cannot open clipboard.")});
    QVERIFY(FmMain->isVisible());
  }

  void closingWithABadSizeKeepsTheWindowUntilItIsFixed() {
    Type(Rar(), "abc");
    {
      QVERIFY(!FmMain->close());
      QCOMPARE(FModals->Texts(),
               QStringList{QStringLiteral("'abc' is not a valid integer value.")});
    }
    QVERIFY(FmMain->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(FmMain.get()));
    QCOMPARE(QApplication::focusWidget(), Rar());
    Type(Rar(), "15");
    Child<QAction>("AStartCalc")->trigger();
    QCOMPARE(Child<QLineEdit>("EMeestEfficientRAR")->text(), QStringLiteral("15744000"));
    QTest::keyClick(Rar(), Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(!FmMain->isVisible());
    QCOMPARE(FModals->Texts().size(), 1);
  }

  // Enter and the keypad's Enter on a focused push button click it, as Space does.
  void enterClicksTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
  }
  void enterClicksTheFocusedButton() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    auto* bereken = Child<QPushButton>("BnCalcRarPar");
    bereken->setFocus();
    QTest::keyClick(bereken, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE(Child<QLineEdit>("EMeestEfficientRAR")->text(), QStringLiteral("15744000"));
    auto* info = Child<QPushButton>("Button3");
    info->setFocus();
    QTest::keyClick(info, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE(FModals->Dialogs().size(), 1);
  }

  // The wheel over a box without the focus does not change the value under the pointer (nor
  // take the focus: see the end-to-end test); over the focused box it steps to the next preset.
  void theWheelTurnsOnlyTheFocusedBox_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("notch"); // the wheel's turn, up (+) or down (-)
    QTest::addColumn<QString>("turnedTo");
    QTest::newRow("size box") << "CbGewensteRar" << -120 << "20";
    QTest::newRow("line count box") << "CbyEncLines" << -120 << "4000";
    QTest::newRow("unit box") << "CbFilesizeType" << 120 << "KB";
  }
  void theWheelTurnsOnlyTheFocusedBox() {
    QFETCH(QString, box);
    QFETCH(int, notch);
    QFETCH(QString, turnedTo);
    auto* hovered = Child<QComboBox>(box);
    QComboBox* focused = hovered == Lines() ? Rar() : Lines();
    Type(focused, "abc");
    const QString before = hovered->currentText();
    Wheel(hovered, notch);
    QCOMPARE(QApplication::focusWidget(), focused);
    QCOMPARE(hovered->currentText(), before);
    QCOMPARE(FBeeps, 0);
    QCOMPARE(focused->palette().color(QPalette::Base),
             QApplication::palette(focused).color(QPalette::Base));

    focused->setEditText(QStringLiteral("1"));
    hovered->setFocus();
    Wheel(hovered, notch);
    QCOMPARE(hovered->currentText(), turnedTo);
  }

  // The drop-down list follows the text, whether the settings set it or the user typed it: the
  // Down key steps to the preset after it, and the opened list highlights it.
  void theListFollowsTheText_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("next");
    QTest::newRow("size set from the settings") << "CbGewensteRar"
                                                << "set"
                                                << "15"
                                                << "20";
    QTest::newRow("size set to another preset") << "CbGewensteRar"
                                                << "set"
                                                << "40"
                                                << "45";
    QTest::newRow("size typed") << "CbGewensteRar"
                                << "typed"
                                << "35"
                                << "40";
    QTest::newRow("line count set") << "CbyEncLines"
                                    << "set"
                                    << "4000"
                                    << "5000";
    QTest::newRow("line count typed") << "CbyEncLines"
                                      << "typed"
                                      << "4000"
                                      << "5000";
  }
  void theListFollowsTheText() {
    QFETCH(QString, box);
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, next);
    auto* combo = Child<QComboBox>(box);
    if (how == QLatin1String("typed"))
      Type(combo, text);
    else if (combo == Rar())
      FmMain->FPresenter.SetGewensteRar(text.toInt());
    else
      SetLines(text.toInt());
    QCOMPARE(combo->currentText(), text);
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    QCOMPARE(combo->view()->currentIndex().data().toString(), text);
    combo->hidePopup();
    QTRY_VERIFY(!combo->view()->isVisible());
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), next);
  }

  // A button's mnemonic shows the press and clicks a moment later, so Bereken's click comes after
  // a close that went through in that moment: by Sluiten's mnemonic just before, or by a click
  // on Sluiten just after. It does nothing: the calculator is gone, and no result or error
  // appears.
  void aCommandAfterTheCloseDoesNothing_data() {
    QTest::addColumn<bool>("clickSluiten");
    QTest::newRow("Sluiten's mnemonic, then Bereken's") << false;
    QTest::newRow("Bereken's mnemonic, then a click on Sluiten") << true;
  }
  void aCommandAfterTheCloseDoesNothing() {
    QFETCH(bool, clickSluiten);
    QSignalSpy calculate(Child<QAction>("AStartCalc"), &QAction::triggered);
    if (clickSluiten) {
      QTest::keyClick(Rar(), Qt::Key_B, Qt::AltModifier);
      QTest::mouseClick(Child<QPushButton>("Button2"), Qt::LeftButton);
    } else {
      QTest::keyClick(Rar(), Qt::Key_S, Qt::AltModifier);
      QTest::keyClick(Rar(), Qt::Key_B, Qt::AltModifier);
    }
    QTRY_VERIFY(!FmMain->isVisible());
    QTRY_COMPARE(calculate.count(), 1);
    QCOMPARE(Child<QLineEdit>("EMeestEfficientRAR")->text(), QString());
    QCOMPARE(FModals->Texts(), QStringList());
  }

  // Post... opens the post dialog above the window and not modally: the window takes typing and
  // Bereken meanwhile, and each calculation reaches the dialog, which plans over it. Post... again
  // brings the same dialog to the front; Esc closes it and it goes.
  void thePostDialogStaysOpenAndFollowsBereken() {
    TFmPost* post = OpenPost();
    QVERIFY(!post->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(post->parentWidget(), FmMain.get());
    QCOMPARE(post->windowType(), Qt::Dialog);
    QVERIFY(FModals->Dialogs().isEmpty());
    QVERIFY(PostText("LPostVolume").startsWith("RAR bestanden van 15.744.000 bytes"));

    FmMain->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FmMain.get()));
    Type(Rar(), QStringLiteral("50"));
    QTest::mouseClick(Child<QPushButton>("BnCalcRarPar"), Qt::LeftButton);
    QCOMPARE(Child<QLineEdit>("EMeestEfficientRAR")->text(), QStringLiteral("52608000"));
    QVERIFY2(PostText("LPostVolume").startsWith("RAR bestanden van 52.608.000 bytes"),
             qPrintable(PostText("LPostVolume")));
    QVERIFY(post->isVisible());

    QTest::mouseClick(Child<QPushButton>("Button5"), Qt::LeftButton);
    QCOMPARE(FmMain->findChildren<TFmPost*>().size(), 1);
    QTRY_COMPARE(QApplication::activeWindow(), post);
    QCOMPARE(QApplication::focusWidget()->window(), post);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(FmMain->findChild<TFmPost*>() == nullptr);
    QVERIFY(FmMain->isVisible());
    QCOMPARE(FModals->Texts(), QStringList());
  }

  // The advice's button sets the window's line count where a line count fits, else its desired
  // size, and calculates: the results in the window, and the dialog, still open, planned anew
  // over them (its button hidden once the post fits).
  void theAdvicesButtonSetsTheWindowAndCalculates() {
    TFmPost* post = OpenPost();
    auto* size = post->findChild<QComboBox*>(QStringLiteral("CbPostSize"));
    auto* units = post->findChild<QComboBox*>(QStringLiteral("CbPostSizeType"));
    auto* button = post->findChild<QPushButton*>(QStringLiteral("BnUseAdvice"));
    units->setCurrentIndex(3);
    size->setEditText(QStringLiteral("15"));
    QVERIFY(button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("3.840 lines gebruiken"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(Lines()->currentText(), QStringLiteral("3840"));
    QCOMPARE(Child<QLineEdit>("EMeestEfficientRAR")->text(), QStringLiteral("15728640"));
    QCOMPARE(Child<QLineEdit>("EMeestEfficientPAR")->text(), QStringLiteral("491520"));
    QVERIFY(post->isVisible());
    QVERIFY(!button->isVisible());
    QVERIFY2(PostText("LPostVolume").startsWith("RAR bestanden van 15.728.640 bytes"),
             qPrintable(PostText("LPostVolume")));

    // More RAR files than par2 takes blocks at any line count: the smallest size that fits.
    units->setCurrentIndex(4);
    size->setEditText(QStringLiteral("1"));
    QVERIFY(button->isVisible());
    QVERIFY2(button->text().endsWith(QStringLiteral(" MB gebruiken")), qPrintable(button->text()));
    const QString advised = button->text().section(QLatin1Char(' '), 0, 0);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(Rar()->currentText(), advised);
    QCOMPARE(Lines()->currentText(), QStringLiteral("3840"));
    QVERIFY(!button->isVisible());
    QVERIFY(!PostText("LPostPar2Blocks").isEmpty());
    QCOMPARE(FModals->Texts(), QStringList());
  }

private:
  template <class T> T* Child(const QString& name) {
    auto* child = FmMain->findChild<T*>(name);
    if (child == nullptr)
      qFatal("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return child;
  }
  template <class T> T* Child(const char* name) { return Child<T>(QString::fromLatin1(name)); }
  // Post... clicked: the dialog open and active.
  TFmPost* OpenPost() {
    QTest::mouseClick(Child<QPushButton>("Button5"), Qt::LeftButton);
    auto* post = FmMain->findChild<TFmPost*>();
    if (post == nullptr || !post->isVisible() || !QTest::qWaitForWindowActive(post))
      qFatal("Post... opened no active dialog");
    return post;
  }
  QString PostText(const char* label) {
    return FmMain->findChild<TFmPost*>()->findChild<QLabel*>(QString::fromLatin1(label))->text();
  }
  QComboBox* Rar() { return Child<QComboBox>("CbGewensteRar"); }
  QComboBox* Lines() { return Child<QComboBox>("CbyEncLines"); }
  QComboBox* Unit() { return Child<QComboBox>("CbFilesizeType"); }

  // Types the text into the box as a user would, the focus ending there; a completion from the
  // presets is turned down with Delete, as it would lengthen the text.
  void Type(QComboBox* box, const QString& text) {
    box->setFocus();
    box->clearEditText();
    for (QChar c : text) {
      QTest::keyClicks(box, QString(c));
      if (box->lineEdit()->hasSelectedText())
        QTest::keyClick(box, Qt::Key_Delete);
    }
    QCOMPARE(box->currentText(), text);
  }
  void SetLines(int lines) { FmMain->FPresenter.SetYEncLines(lines); }

  // One notch of the wheel over the box. Sent here it is no spontaneous event, which Qt neither
  // passes on from a child nor lets take the focus; whether a real wheel takes the focus is
  // seen end to end, under a real X server.
  static void Wheel(QComboBox* box, int notch) {
    const QPointF local(box->rect().center());
    QWheelEvent wheel(local, box->mapToGlobal(local), QPoint(), QPoint(0, notch), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    QApplication::processEvents();
  }

  // Whether the widget, drawn as the user sees it, is partly in the error colour: red pixels
  // (the text's edges are blended with the background).
  static bool ShowsRed(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        if (pixel.red() - std::max(pixel.green(), pixel.blue()) > 128)
          return true;
      }
    return false;
  }

  std::unique_ptr<ModalWatcher> FModals;
  std::unique_ptr<TFmMain> FmMain;
  int FBeeps = 0;
  QStringList FOpened;
};

} // namespace korvanta

KORVANTA_TEST_MAIN(korvanta::TFmMainTest)
#include "MainTest.moc"
