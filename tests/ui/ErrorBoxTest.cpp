// The application's error box: its caption, buttons and icon, its modality, the focus
// afterwards, and the application object that catches what a handler lets escape. Its "." rule
// is the shared one (tests/core/SharedTextsTest.cpp); the box shows its result.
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
    QCOMPARE(watcher.Boxes().front().text,
             QStringLiteral("'<b>15</b>' is not a valid integer value."));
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
