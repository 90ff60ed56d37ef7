// The Info dialog under the offscreen platform. This test program carries a file version of its
// own (KORVANTA_EXPECTED_VERSION, written into its file by the build; empty when it has none),
// which the dialog must read from the running executable's file and show after one blank.
#include "FInfo.h"
#include "InfoTexts.h"
#include "Main.h"
#include "TestMain.h"
#include "UrlLabel.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <functional>

using namespace korvanta;

using CloseAction = std::function<void(TFmInfo&)>;
// Lets a CloseAction travel in a QVariant, which is how Closes_data passes functions through a
// table column. The macro specialises a Qt template and so has to stand outside any namespace.
Q_DECLARE_METATYPE(CloseAction)

namespace {

// Runs `during` on the modal dialog once ShowFormInfo has it on the screen, and gives up (rejecting
// it) after a few seconds so that a dialog that does not close cannot hang the test.
struct ShownDialog {
  bool Seen = false;
  QPointer<TFmInfo> Dialog; // null once the dialog is gone
  bool Closed = false;
};

// `open` blocks in the dialog's own event loop, so the work is done by two timers that fire inside
// that loop; both must be started before `open` is called. `during` therefore runs while `open` is
// still on the stack, and has to close the dialog itself or leave it to the watchdog.
ShownDialog ShowAndDo(const std::function<void()>& open, const CloseAction& during) {
  ShownDialog shown;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
    auto* dialog = qobject_cast<TFmInfo*>(QApplication::activeModalWidget());
    if (!dialog || shown.Seen)
      return;
    // Set before `during` runs: `during` may spin the event loop itself, as Closes does while it
    // waits for activation, and the next tick 5 ms later would otherwise start it a second time.
    shown.Seen = true;
    shown.Dialog = dialog;
    during(*dialog);
  });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, &watchdog, [&] {
    if (auto* dialog = qobject_cast<TFmInfo*>(QApplication::activeModalWidget()))
      dialog->reject();
  });
  poll.start();
  watchdog.start(5000);
  open();
  // A single-shot timer goes inactive when it fires, so it is still active only if `open` returned
  // by itself within the 5 seconds. That also holds when no dialog came up at all, which is why
  // Seen is reported separately.
  shown.Closed = watchdog.isActive();
  return shown;
}

// Never returns null: qFatal ends the whole test program when the name or type does not match.
// Callers can thus use the result unchecked, also inside lambdas, where a failing QVERIFY would
// leave only the lambda.
template <class T> T* Child(QWidget& dialog, const char* name) {
  T* child = dialog.findChild<T*>(QLatin1String(name));
  if (!child)
    qFatal("no %s in the dialog", name);
  return child;
}

QString Text(QWidget& dialog, const char* name) { return Child<QLabel>(dialog, name)->text(); }

} // namespace

// Some tests inspect a TFmInfo built directly on the stack; those about closing, links and the
// shortcut open it modally and act on it through ShowAndDo. FConfig serves the whole run, while
// FOpened is emptied before each test and collects the addresses that the URL handlers receive.
class InfoDialogTest : public QObject {
  Q_OBJECT

public slots:
  // What the desktop would have opened.
  void Open(const QUrl& url) { FOpened << url.toString(); }

private slots:
  void initTestCase() {
    // The main window loads and saves its settings; keep them away from the user's.
    QVERIFY(FConfig.isValid());
    // Must be set before the first TFmMain is built, so it is done once here, ahead of all tests.
    qputenv("XDG_CONFIG_HOME", FConfig.path().toLocal8Bit());
  }
  void init() {
    FOpened.clear();
    // QDesktopServices calls the handler by its name through the meta-object, so Open has to
    // remain an invokable slot taking a QUrl.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Open");
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "Open");
  }
  // Runs after a failed test too, so the handlers do not stay registered when a check returns
  // early.
  void cleanup() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
  }

  void ShowsTheVersionOfTheRunningExecutable() {
    TFmInfo dialog;
    const QString version = QStringLiteral(KORVANTA_EXPECTED_VERSION);
    const QString shortVersion = version.section(QLatin1Char('.'), 0, 1);
    QCOMPARE(Text(dialog, "LTitle"), QStringLiteral("Korvanta ") + shortVersion);
    QCOMPARE(Text(dialog, "LVersion"), QStringLiteral("Versie: ") + version);
  }

  void ShowsItsTextsAndLinks() {
    TFmInfo dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Info"));
    QCOMPARE(Text(dialog, "LProducent"), QStringLiteral("een Huvelstam productie"));
    QVERIFY(Text(dialog, "LCopyright").startsWith(QStringLiteral("Copyright \u00a9 ")));
    QCOMPARE(Text(dialog, "LComments"),
             QStringLiteral(
                 "Korvanta is een freeware utility voor het berekenen van de meest efficiënte RAR "
                 "bestandsgrootte voor het posten van RAR en PAR2 bestanden op usenet."));
    QCOMPARE(Text(dialog, "Label2"), QStringLiteral("E-mail"));
    QCOMPARE(Text(dialog, "Label1"), QStringLiteral("Website"));
    // The links are expected as InfoTexts.h supplies them, so a changed address needs no change
    // here; the texts above are spelled out and do.
    auto* mail = Child<TUrlLabel>(dialog, "UrlLabel2");
    QCOMPARE(mail->URL(), QString::fromStdString(MakerEmailLink().URL));
    QCOMPARE(mail->text(), QString::fromStdString(MakerEmailLink().Caption));
    auto* site = Child<TUrlLabel>(dialog, "UrlLabel1");
    QCOMPARE(site->URL(), QString::fromStdString(MakerWebLink().URL));
    QCOMPARE(site->text(), QString::fromStdString(MakerWebLink().Caption));
    auto* ok = Child<QPushButton>(dialog, "OKButton");
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());
  }

  void IsAFixedDialogWithItsFonts() {
    TFmInfo dialog;
    // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
    QCOMPARE(dialog.minimumSize(), dialog.size());
    QCOMPARE(dialog.maximumSize(), dialog.size());
    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));

    auto* title = Child<QLabel>(dialog, "LTitle");
    QVERIFY(title->font().bold());
    QCOMPARE(title->font().pointSize(), 14);
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    QVERIFY(Child<QLabel>(dialog, "LProducent")->font().bold());
    for (const char* plain : {"LVersion", "LCopyright", "LComments", "Label1", "Label2"}) {
      QVERIFY2(!Child<QLabel>(dialog, plain)->font().bold(), plain);
      // Comparing the whole font also catches a different family or size, which the bold check
      // alone would let through.
      QCOMPARE(Child<QLabel>(dialog, plain)->font(), dialog.font());
    }
    QVERIFY(Child<QLabel>(dialog, "LComments")->wordWrap());
  }

  // Every text fits whole inside the panel, and the panel and the button inside the dialog,
  // whatever widths the font gives the texts.
  void EveryTextIsFullyVisible_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"LTitle", "LProducent", "LVersion", "LCopyright", "LComments",
                             "Label2", "UrlLabel2", "Label1", "UrlLabel1"})
      QTest::newRow(name) << name;
  }

  void EveryTextIsFullyVisible() {
    QFETCH(QString, name);
    TFmInfo dialog;
    dialog.show();
    auto* label = dialog.findChild<QLabel*>(name);
    QVERIFY(label);
    auto* panel = Child<QFrame>(dialog, "Panel1");
    // geometry() is relative to the parent, so the comparison with the panel's contentsRect()
    // further down is only meaningful for a direct child of the panel.
    QCOMPARE(label->parentWidget(), panel);
    // A wrapping label has no single natural size: its height depends on its width. It is measured
    // at a width of 281, the others by their size hint.
    const QSize needed =
        label->wordWrap() ? QSize(281, label->heightForWidth(281)) : label->sizeHint();
    QVERIFY2(label->width() >= needed.width() && label->height() >= needed.height(),
             "text clipped");
    QVERIFY2(panel->contentsRect().contains(label->geometry()), "text beyond the panel");
    QVERIFY(dialog.rect().contains(panel->geometry()));
    QVERIFY(dialog.rect().contains(Child<QPushButton>(dialog, "OKButton")->geometry()));
  }

  // Labels that merely touch pass: a box at left 0 with width 10 ends at pixel 9 and does not
  // intersect one starting at 10.
  void LabelsDoNotOverlap() {
    TFmInfo dialog;
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    for (QLabel* a : labels)
      for (QLabel* b : labels)
        if (a != b)
          QVERIFY2(!a->geometry().intersects(b->geometry()),
                   qPrintable(a->objectName() + QStringLiteral(" overlaps ") + b->objectName()));
  }

  // Each way of closing ends ShowFormInfo, and the dialog is gone with it.
  void Closes_data() {
    QTest::addColumn<CloseAction>("close");
    QTest::newRow("Esc") << CloseAction([](TFmInfo& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    QTest::newRow("Enter") << CloseAction([](TFmInfo& d) { QTest::keyClick(&d, Qt::Key_Return); });
    // Qt reports the main key as Key_Return and the keypad's as Key_Enter, so each needs a row of
    // its own.
    QTest::newRow("keypad Enter") << CloseAction(
        [](TFmInfo& d) { QTest::keyClick(&d, Qt::Key_Enter, Qt::KeypadModifier); });
    QTest::newRow("OK clicked") << CloseAction(
        [](TFmInfo& d) { QTest::mouseClick(Child<QPushButton>(d, "OKButton"), Qt::LeftButton); });
    QTest::newRow("close box") << CloseAction([](TFmInfo& d) { d.close(); });
  }

  // The lambda only records what it saw; the checks come after ShowAndDo, because a QVERIFY
  // failing inside the lambda would not end the test function.
  void Closes() {
    QFETCH(CloseAction, close);
    bool okHasFocus = false;
    const ShownDialog shown = ShowAndDo(&TFmInfo::ShowFormInfo, [&](TFmInfo& dialog) {
      // The first focus goes to a window when it becomes active, which may come after it is shown.
      okHasFocus = QTest::qWaitForWindowActive(&dialog) &&
                   QApplication::focusWidget() == Child<QPushButton>(dialog, "OKButton");
      close(dialog);
    });
    QVERIFY2(shown.Closed, "the dialog stayed open");
    QVERIFY(okHasFocus);
    // The QPointer turns null only when the dialog is destroyed, so a dialog that was merely
    // hidden fails here.
    QVERIFY(shown.Seen && !shown.Dialog);
  }

  void OpeningTwiceBuildsTwoDialogsWithTheSameTexts() {
    QStringList texts[2];
    ShownDialog shown[2];
    for (int i = 0; i < 2; ++i) {
      shown[i] = ShowAndDo(&TFmInfo::ShowFormInfo, [&](TFmInfo& dialog) {
        for (QLabel* label : dialog.findChildren<QLabel*>())
          texts[i] << label->objectName() + QLatin1Char('=') + label->text();
        QTest::keyClick(&dialog, Qt::Key_Escape);
      });
      QVERIFY(shown[i].Closed);
    }
    // The fixed count keeps two empty lists from passing as equal. A label added to the dialog has
    // to be counted here.
    QCOMPARE(texts[0].size(), 9);
    QCOMPARE(texts[1], texts[0]);
    QVERIFY(shown[0].Seen && !shown[0].Dialog && shown[1].Seen && !shown[1].Dialog);
  }

  void ClickingALinkOpensItAndKeepsTheDialogOpen() {
    bool openAfterClick = false;
    const ShownDialog shown = ShowAndDo(&TFmInfo::ShowFormInfo, [&](TFmInfo& dialog) {
      QTest::mouseClick(Child<TUrlLabel>(dialog, "UrlLabel1"), Qt::LeftButton);
      QTest::mouseClick(Child<TUrlLabel>(dialog, "UrlLabel2"), Qt::LeftButton);
      // Has to be read inside the lambda, as the dialog is closed by the time ShowAndDo returns.
      openAfterClick = dialog.isVisible();
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QVERIFY(shown.Closed);
    QVERIFY(openAfterClick);
    // Comparing the whole list demands exactly one opening for each click, in the order of the
    // clicks: website first, then e-mail.
    QCOMPARE(FOpened, (QStringList{QString::fromStdString(MakerWebLink().URL),
                                   QString::fromStdString(MakerEmailLink().URL)}));
  }

  // Walks the visible, enabled controls that Tab can reach, gives each the focus in turn and sends
  // the shortcut to it, so a control that swallows the key is found and named.
  void CtrlF1OpensItFromEveryControlOfTheMainWindow() {
    TFmMain main;
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    int controls = 0;
    for (QWidget* control : main.findChildren<QWidget*>()) {
      // The edit inside a combo box takes the focus as part of its combo box.
      if (!control->isVisible() || !control->isEnabled() ||
          !(control->focusPolicy() & Qt::TabFocus) ||
          qobject_cast<QComboBox*>(control->parentWidget()))
        continue;
      main.activateWindow(); // back from the last dialog
      QVERIFY(QTest::qWaitForWindowActive(&main));
      control->setFocus();
      // A widget with a focus proxy hands the focus on to it, so the proxy is the one to wait for.
      QWidget* focused = control->focusProxy() ? control->focusProxy() : control;
      QTRY_COMPARE(QApplication::focusWidget(), focused);
      ++controls;
      // Here the key press is what opens the dialog. If nothing opens, keyClick returns at once
      // with Closed true and Seen false, so Seen is checked first.
      const ShownDialog shown =
          ShowAndDo([control] { QTest::keyClick(control, Qt::Key_F1, Qt::ControlModifier); },
                    [](TFmInfo& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
      QVERIFY2(shown.Seen,
               qPrintable(QStringLiteral("no Info dialog from ") + control->objectName()));
      QVERIFY(shown.Closed);
    }
    // Guards against the filter above skipping nearly everything, which would let the loop pass
    // without testing much.
    QVERIFY(controls >= 4);
  }

private:
  // Lives as long as the test object and removes its directory when destroyed, along with any
  // settings written there.
  QTemporaryDir FConfig;
  QStringList FOpened;
};

KORVANTA_TEST_MAIN(InfoDialogTest)
#include "InfoDialogTest.moc"
