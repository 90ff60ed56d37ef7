// Drops on the Qt windows, as the toolkit delivers them to the control under the pointer: only
// local files are taken, wherever on the window they land (an edit box would take a file's
// address in as text), and other drags stay the controls' own. The real drops from another
// program, through X drag and drop, are the end-to-end step_drop; the rules of a drop are the
// presenters' (tests/core).
#include "FPost.h"
#include "FileDrop.h"
#include "Main.h"

#include "TestMain.h"

#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace korvanta {

namespace {

const TVolumeSizes Mb15{15728640, 3000, 15744000, 384000, 41};

std::unique_ptr<QMimeData> Urls(const QList<QUrl>& urls) {
  auto data = std::make_unique<QMimeData>();
  data->setUrls(urls);
  return data;
}

// Offers the data to the control as a drag that enters and moves over its middle; whether the
// control (or the window's watch on it) took it, and then drops it when it did.
bool Drop(QWidget* control, const QMimeData* data) {
  const QPoint middle = control->rect().center();
  QDragEnterEvent enter(middle, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(control, &enter);
  if (!enter.isAccepted())
    return false;
  QDragMoveEvent move(middle, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                      Qt::NoModifier);
  QApplication::sendEvent(control, &move);
  QDropEvent drop(QPointF(middle), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                  Qt::NoModifier);
  QApplication::sendEvent(control, &drop);
  QTest::qWait(50); // the drop is handed on from the event loop
  return drop.isAccepted();
}

} // namespace

class TFileDropTest : public QObject {
  Q_OBJECT

private:
  QTemporaryDir FDir;
  TPostSettings FSettings;

  QString Make(const QString& name, qint64 size) {
    QFile file(FDir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
      qFatal("cannot make %s", qPrintable(name));
    return file.fileName();
  }

private slots:
  void init() { FSettings = {"4", 3, "post", 10}; }

  void localPathsOnlyWhenEveryAddressIsALocalFile() {
    const QString file = Make("één.mkv", 7);
    QCOMPARE(LocalPaths(Urls({QUrl::fromLocalFile(file)}).get()),
             std::vector<std::string>{QFile::encodeName(file).toStdString()});
    QVERIFY(LocalPaths(Urls({QUrl::fromLocalFile(file), QUrl("https://example.org/a.mkv")}).get())
                .empty());
    QVERIFY(LocalPaths(Urls({}).get()).empty());
    QMimeData text;
    text.setText(QStringLiteral("file:///etc/passwd"));
    QVERIFY(LocalPaths(&text).empty());
  }

  // On the name box itself the files are picked, not written in as text; the box's own drops of
  // text stay its own, and addresses that are no local files are refused without a change.
  void thePostDialogPicksFilesDroppedOnAnyOfItsControls() {
    TFmPost dialog(Mb15, TFilesizeType::fstMB, FSettings);
    dialog.show();
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("EPostName"));
    auto* size = dialog.findChild<QComboBox*>(QStringLiteral("CbPostSize"));
    const QString one = Make("one", 1000), two = Make("two", 7);
    QVERIFY(Drop(name, Urls({QUrl::fromLocalFile(one), QUrl::fromLocalFile(two)}).get()));
    QCOMPARE(size->currentText(), QStringLiteral("1007"));
    QCOMPARE(name->text(), QStringLiteral("one"));

    QVERIFY(!Drop(size, Urls({QUrl("https://example.org/big.mkv")}).get()));
    QVERIFY(!Drop(&dialog, Urls({QUrl::fromLocalFile(one), QUrl("sftp://host/b")}).get()));
    QCOMPARE(size->currentText(), QStringLiteral("1007"));

    QMimeData text;
    text.setText(QStringLiteral("holiday"));
    name->clear();
    QVERIFY(Drop(name, &text));
    QCOMPARE(name->text(), QStringLiteral("holiday"));
    QCOMPARE(size->currentText(), QStringLiteral("1007"));
  }

  // On the main window a drop opens the post dialog beside it, which takes the drop at once; the
  // window stays usable. A second drop goes to the dialog already open, which comes to the front.
  void theMainWindowOpensThePostDialogWithTheDrop() {
    TFmMain window([] {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString folder = FDir.filePath(QStringLiteral("Holiday"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/inner")));
    Make(QStringLiteral("Holiday/a"), 3000);
    Make(QStringLiteral("Holiday/inner/b"), 5);
    QVERIFY(Drop(&window, Urls({QUrl::fromLocalFile(folder)}).get()));
    auto* post = window.findChild<TFmPost*>();
    QVERIFY(post != nullptr);
    QVERIFY(post->isVisible());
    QVERIFY(!post->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    const auto size = [post] {
      return post->findChild<QComboBox*>(QStringLiteral("CbPostSize"))->currentText();
    };
    QTRY_COMPARE(size(), QStringLiteral("3005"));
    QCOMPARE(post->findChild<QLineEdit*>(QStringLiteral("EPostName"))->text(),
             QStringLiteral("Holiday"));

    const QString other = Make(QStringLiteral("other.mkv"), 70);
    QVERIFY(Drop(&window, Urls({QUrl::fromLocalFile(other)}).get()));
    QCOMPARE(window.findChildren<TFmPost*>().size(), 1);
    QTRY_COMPARE(size(), QStringLiteral("70"));
    QCOMPARE(post->findChild<QLineEdit*>(QStringLiteral("EPostName"))->text(),
             QStringLiteral("other"));
  }
};

} // namespace korvanta

#include "DropTest.moc"

KORVANTA_TEST_MAIN(korvanta::TFileDropTest)
