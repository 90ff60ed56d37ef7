// The application's error box: its text rule, its caption, buttons and icon, its modality, the
// focus afterwards, and the application object that catches what a handler lets escape.
#include "ErrorBox.h"
#include "ModalWatcher.h"
#include "Exception.h"
#include "TestMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

class ErrorBoxTest : public QObject {
  Q_OBJECT

private slots:
  void fullStopRule_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter gets one") << "Geen geldige bestandsgrootte"
                                     << "Geen geldige bestandsgrootte.";
    QTest::newRow("digit gets one") << "Fout 42" << "Fout 42.";
    QTest::newRow("question mark gets one") << "Wat?" << "Wat?.";
    QTest::newRow("colon gets one") << "Fout:" << "Fout:.";
    QTest::newRow("slash gets one") << "a/" << "a/.";
    QTest::newRow("non-ASCII last byte gets one") << "efficiënt ë" << "efficiënt ë.";
    QTest::newRow("full stop stays") << "Klaar." << "Klaar.";
    QTest::newRow("quote stays") << "Failed to set data for 'yEncLines'"
                                 << "Failed to set data for 'yEncLines'";
    QTest::newRow("parenthesis stays") << "fout (zie boven)" << "fout (zie boven)";
    QTest::newRow("blank stays") << "fout " << "fout ";
    QTest::newRow("exclamation mark stays") << "Fout!" << "Fout!";
    QTest::newRow("comma stays") << "a," << "a,";
    QTest::newRow("hyphen stays") << "a-" << "a-";
    QTest::newRow("empty stays empty") << "" << "";
  }
  void fullStopRule() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(korvanta::ErrorBoxText(message.toStdString())), shown);
  }

  void aBoxIsCaptionedWithTheTitleAndGivesTheFocusBack() {
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    second->setFocus();

    ModalWatcher watcher;
    korvanta::ShowException(korvanta::Exception("Geen geldige bestandsgrootte"));

    QCOMPARE(watcher.Boxes().size(), 1u);
    const ShownErrorBox& box = watcher.Boxes().front();
    QCOMPARE(box.text, QStringLiteral("Geen geldige bestandsgrootte."));
    QCOMPARE(box.caption, QStringLiteral("Korvanta"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons.size(), 1);
    QCOMPARE(QString(box.buttons.front()).remove(QLatin1Char('&')), QStringLiteral("OK"));
    QVERIFY(box.applicationModal);
    QTRY_COMPARE(QApplication::focusWidget(), second);
  }

  // A message that quotes typed text shows it as typed: "<b>15</b>" keeps its angle brackets
  // rather than turning into a bold 15.
  void markupInAMessageIsShownAsTyped() {
    ModalWatcher watcher;
    korvanta::ShowException(korvanta::EConvertError("'<b>15</b>' is not a valid integer value"));
    QCOMPARE(watcher.Boxes().size(), 1u);
    QCOMPARE(watcher.Boxes().front().text, QStringLiteral("'<b>15</b>' is not a valid integer value."));
    QCOMPARE(watcher.Boxes().front().textFormat, Qt::PlainText);
  }

  // What a handler lets escape ends in the box and the event loop runs on.
  void anEscapedErrorEndsInTheBox() {
    QPushButton button;
    connect(&button, &QPushButton::clicked, &button,
            [] { throw korvanta::EConvertError("'abc' is not a valid integer value"); });
    button.show();
    ModalWatcher watcher;
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(watcher.Texts(), QStringList{QStringLiteral("'abc' is not a valid integer value.")});
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(watcher.Texts().size(), 2);
  }
};

KORVANTA_TEST_MAIN(ErrorBoxTest)
#include "ErrorBoxTest.moc"
