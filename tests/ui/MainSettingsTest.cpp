// The main window with the per-user store behind it, on an offscreen primary screen of 1280 x
// 1024 pixels with a second one of 1920 x 1080 to its right: what the window makes of stored
// values, where it stands without them, and what a close leaves in the store. Each test has a
// configuration directory of its own.
#include "FPost.h"
#include "Main.h"
#include "ModalWatcher.h"
#include "TestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include <memory>

namespace korvanta {

class TFmMainSettingsTest : public QObject {
  Q_OBJECT

private slots:
  void init() {
    FConfigHome = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", FConfigHome->path().toLocal8Bit());
    FModals = std::make_unique<ModalWatcher>();
  }
  void cleanup() {
    FmMain.reset();
    FModals.reset();
    FConfigHome.reset();
  }

  void theScreenIsTheOneTheCentringIsCheckedOn() {
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 1024));
    QCOMPARE(QGuiApplication::screens().size(), 2);
  }

  // Stored values as the window shows them: each unit, and positions on and off the screens. A
  // frame (340 x 279 here) that no screen holds wholly is moved the least distance onto the
  // nearest; one wholly on the second screen stays. What the stored numbers mean is tested
  // where it is decided: the store and the unit codes in tests/core and tests/sys, the line
  // count's low 16 bits in MainTest (settingTheLineCount), the fit in tests/core.
  void storedValuesAreShown_data() {
    QTest::addColumn<QString>(
        "stored"); // RarFilesize, yEncLines, RarFilesizeType, top, left in hex
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("as stored") << "00000014 00001388 00000001 00000064 000000c8"
                               << "20"
                               << "5000"
                               << "KB" << QPoint(200, 100);
    QTest::newRow("unit 0 means Bytes") << "0000000f 00000bb8 00000000 00000064 000000c8"
                                        << "15"
                                        << "3000"
                                        << "Bytes" << QPoint(200, 100);
    QTest::newRow("far top-left of every screen") << "0000000f 00000bb8 00000002 fffff830 fffff830"
                                                  << "15"
                                                  << "3000"
                                                  << "MB" << QPoint(0, 0);
    QTest::newRow("below the primary screen's bottom")
        << "0000000f 00000bb8 00000002 000003e8 00000064"
        << "15"
        << "3000"
        << "MB" << QPoint(100, 1024 - 279);
    QTest::newRow("wholly on the second screen") << "0000000f 00000bb8 00000002 0000012c 000005dc"
                                                 << "15"
                                                 << "3000"
                                                 << "MB" << QPoint(1500, 300);
    QTest::newRow("right of the second screen") << "0000000f 00000bb8 00000002 0000012c 00000fa0"
                                                << "15"
                                                << "3000"
                                                << "MB" << QPoint(3200 - 340, 300);
  }
  void storedValuesAreShown() {
    QFETCH(QString, stored);
    QFETCH(QString, size);
    QFETCH(QString, lines);
    QFETCH(QString, unit);
    QFETCH(QPoint, position);
    WriteStore(stored.split(' '));
    Show();
    QCOMPARE(Combo("CbGewensteRar")->currentText(), size);
    QCOMPARE(Combo("CbyEncLines")->currentText(), lines);
    QCOMPARE(Combo("CbFilesizeType")->currentText(), unit);
    QCOMPARE(FmMain->frameGeometry().topLeft(), position);
    // The start leaves the store as it was; the close stores where the window stands.
    QVERIFY(ReadStore().contains("\"MainWindowPosLeft\"=dword:" + stored.split(' ')[4].toLatin1()));
  }

  // Without a store, or with a value missing, the window stands centred by its outer size, each
  // half truncated on its own: 512 - 279 / 2 = 373, where (1024 - 279) / 2 would give 372. (The
  // offscreen windows have no frame: with one, that platform would keep them on the screen.)
  void withoutStoredValuesTheWindowIsCentred_data() {
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("no store") << QStringList();
    QTest::newRow("left missing") << QStringList{"00000014", "00001388", "00000001", "00000064"};
  }
  void withoutStoredValuesTheWindowIsCentred() {
    QFETCH(QStringList, stored);
    if (!stored.isEmpty())
      WriteStore(stored);
    Show();
    QCOMPARE(FmMain->frameGeometry().size(), QSize(340, 279));
    QCOMPARE(FmMain->frameGeometry().topLeft(), QPoint(640 - 170, 512 - 139));
    QCOMPARE(Combo("CbGewensteRar")->currentText(), QStringLiteral("15"));
    QCOMPARE(Combo("CbyEncLines")->currentText(), QStringLiteral("3000"));
    QCOMPARE(Combo("CbFilesizeType")->currentText(), QStringLiteral("MB"));
  }

  void aCloseStoresWhatANewWindowShows() {
    Show();
    Combo("CbGewensteRar")->setEditText(QStringLiteral("700"));
    Combo("CbyEncLines")->setEditText(QStringLiteral("5000"));
    Combo("CbFilesizeType")->setCurrentIndex(1);
    FmMain->move(123, 45);
    QVERIFY(FmMain->close());
    FmMain.reset();
    Show();
    QCOMPARE(Combo("CbGewensteRar")->currentText(), QStringLiteral("700"));
    QCOMPARE(Combo("CbyEncLines")->currentText(), QStringLiteral("5000"));
    QCOMPARE(Combo("CbFilesizeType")->currentText(), QStringLiteral("KB"));
    QCOMPARE(FmMain->frameGeometry().topLeft(), QPoint(123, 45));
  }

  void closingWithABadSizeKeepsTheWindowAndTheStoreAsTheyWere() {
    WriteStore({"00000014", "00001388", "00000001", "00000064", "000000c8"});
    const QByteArray before = ReadStore();
    Show();
    Combo("CbGewensteRar")->setEditText(QStringLiteral("abc"));
    QVERIFY(!FmMain->close());
    QCOMPARE(FModals->Texts(), QStringList{QStringLiteral("'abc' is not a valid integer value.")});
    QVERIFY(FmMain->isVisible());
    QCOMPARE(ReadStore(), before);
    Combo("CbGewensteRar")->setEditText(QStringLiteral("25"));
    QVERIFY(FmMain->close());
    QVERIFY(ReadStore().contains("\"RarFilesize\"=dword:00000019\n"));
  }

  // A stored text with a control character (U+0000 to U+001F, DEL), which the store refuses to
  // write back, reads as missing: every close goes through without a box, the default takes its
  // place and the values after it are written (Redundancy, missing here, comes last). A line
  // break cannot stand in a line of the file: the file is damaged, and set aside.
  void aStoredTextWithAControlCharacterNeverKeepsTheWindowOpen() {
    for (const char* name : {"PostSize", "PostName"}) {
      for (int c = 0; c <= 0x7F; c = c == 0x1F ? 0x7F : c + 1) {
        const QByteArray row = QByteArray(name) + " with character " + QByteArray::number(c);
        WriteStore({"00000014", "00001388", "00000001", "00000064", "000000c8"},
                   "\"PostSizeType\"=dword:00000001\n\"" + QByteArray(name) + "\"=\"my" +
                       QByteArray(1, static_cast<char>(c)) + "post\"\n");
        Show();
        QVERIFY2(FmMain->close(), row);
        QVERIFY2(FModals->Texts().isEmpty(), row + ": " + FModals->Texts().join(' ').toUtf8());
        const QByteArray stored = ReadStore();
        const QByteArray value = QByteArray(name) == "PostSize" ? "4" : "post";
        QVERIFY2(stored.contains("\"" + QByteArray(name) + "\"=\"" + value + "\"\n"), row);
        QVERIFY2(stored.contains("\"Redundancy\"=dword:0000000a\n"), row);
        FmMain.reset();
        QVERIFY(QFile::remove(StorePath()));
      }
    }
  }

  // The post dialog stands beside the window, top edges level: at its right where the screen
  // that holds the window has room there, else at its left; so on the second screen too. Wider
  // than its form for whole commands (540 pixels here), it narrows to the room beside a centred
  // window. A longer command widens it no further than the screen or the window.
  void thePostDialogStandsBesideTheWindow_data() {
    QTest::addColumn<QString>("left"); // MainWindowPosLeft in hex, none for the centring
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("width");
    QTest::newRow("left on the primary screen") << "00000064" << true << 540;
    QTest::newRow("centred on the primary screen") << QString() << true << 1280 - 810;
    QTest::newRow("near the primary screen's right edge") << "00000352" << false << 540;
    QTest::newRow("at the second screen's right edge") << "00000ad4" << false << 540;
    QTest::newRow("at the second screen's left edge") << "00000500" << true << 540;
  }
  void thePostDialogStandsBesideTheWindow() {
    QFETCH(QString, left);
    QFETCH(bool, right);
    QFETCH(int, width);
    if (!left.isEmpty())
      WriteStore({"0000000f", "00000bb8", "00000002", "00000064", left});
    Show();
    QTest::mouseClick(FmMain->findChild<QPushButton*>(QStringLiteral("Button5")), Qt::LeftButton);
    auto* post = FmMain->findChild<TFmPost*>();
    QVERIFY(post != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(post));
    const QRect main = FmMain->frameGeometry();
    QRect beside = post->frameGeometry();
    QCOMPARE(beside.width(), width);
    QCOMPARE(beside.top(), main.top());
    QCOMPARE(beside.left(), right ? main.right() + 1 : main.left() - beside.width());
    const QRect screen = FmMain->screen()->availableGeometry();
    QVERIFY(screen.contains(beside));
    post->findChild<QLineEdit*>(QStringLiteral("EPostName"))
        ->setText(QStringLiteral("a name that makes every command much longer than before"));
    beside = post->frameGeometry();
    QVERIFY(!beside.intersects(main));
    QVERIFY(screen.contains(beside));
  }

  // Closing the window with the post dialog open closes the dialog first: what it holds is
  // stored with the window's values, and a new window's dialog opens with it.
  void aCloseWithThePostDialogOpenStoresItsValues() {
    Show();
    QTest::mouseClick(FmMain->findChild<QPushButton*>(QStringLiteral("Button5")), Qt::LeftButton);
    auto* post = FmMain->findChild<TFmPost*>();
    QVERIFY(post != nullptr);
    post->findChild<QComboBox*>(QStringLiteral("CbPostSize"))->setEditText(QStringLiteral("7"));
    post->findChild<QLineEdit*>(QStringLiteral("EPostName"))->setText(QStringLiteral("holiday"));
    post->findChild<QLineEdit*>(QStringLiteral("ERedundancy"))->setText(QStringLiteral("20"));
    QVERIFY(FmMain->close());
    QVERIFY(!post->isVisible());
    const QByteArray stored = ReadStore();
    QVERIFY2(stored.contains("\"PostSize\"=\"7\"\n"), stored.constData());
    QVERIFY(stored.contains("\"PostName\"=\"holiday\"\n"));
    QVERIFY(stored.contains("\"Redundancy\"=dword:00000014\n"));
    QVERIFY(FModals->Texts().isEmpty());
    FmMain.reset();
    Show();
    QTest::mouseClick(FmMain->findChild<QPushButton*>(QStringLiteral("Button5")), Qt::LeftButton);
    post = FmMain->findChild<TFmPost*>();
    QVERIFY(post != nullptr);
    QCOMPARE(post->findChild<QLineEdit*>(QStringLiteral("EPostName"))->text(),
             QStringLiteral("holiday"));
  }

private:
  QString StorePath() const {
    return FConfigHome->path() + QStringLiteral("/Huvelstam/Korvanta.reg");
  }

  // The values in the order RarFilesize, yEncLines, RarFilesizeType, MainWindowPosTop,
  // MainWindowPosLeft, as eight hex digits each.
  void WriteStore(const QStringList& values, const QByteArray& more = {}) {
    static const char* const names[] = {"RarFilesize", "yEncLines", "RarFilesizeType",
                                        "MainWindowPosTop", "MainWindowPosLeft"};
    QByteArray text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Huvelstam\\Korvanta]\n";
    for (qsizetype i = 0; i < values.size(); ++i)
      text += QByteArray("\"") + names[i] + "\"=dword:" + values[i].toLatin1() + "\n";
    text += more;
    QVERIFY(QDir().mkpath(FConfigHome->path() + QStringLiteral("/Huvelstam")));
    QFile file(StorePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  QByteArray ReadStore() const {
    QFile file(StorePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  void Show() {
    FmMain = std::make_unique<TFmMain>();
    FmMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(FmMain.get()));
  }
  QComboBox* Combo(const char* name) {
    return FmMain->findChild<QComboBox*>(QString::fromLatin1(name));
  }

  std::unique_ptr<QTemporaryDir> FConfigHome;
  std::unique_ptr<ModalWatcher> FModals;
  std::unique_ptr<TFmMain> FmMain;
};

} // namespace korvanta

KORVANTA_TEST_MAIN(korvanta::TFmMainSettingsTest)
#include "MainSettingsTest.moc"
