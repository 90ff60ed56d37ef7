// The Qt post dialog as a user meets it: the keyboard's way through it, the plan following the
// typing, the red box with its reason and the red block count with its advice, the controls
// that work while a box is red, Esc keeping the values, the dialog made wider, the plan copied,
// a folder picked in the file dialog, and the copied par2 command run with the real par2 on sparse
// volumes of the planned sizes. The rules themselves are the presenter's
// (tests/core/PostPresenterTest.cpp).
#include "FPost.h"

#include "PostFiles.h"
#include "TestMain.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QAccessible>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace korvanta {

namespace {

// The main window's 15 MB at 3000 lines, as korvanta-calc calculates it.
const TVolumeSizes Mb15{15728640, 3000, 15744000, 384000, 41};

// A file of the size that reads as zeros and takes no room.
void SparseFile(const QString& path, qint64 size) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QVERIFY(file.resize(size));
}

// A folder of empty files, 1000 to a subfolder, on tmpfs where there is one: the walk of a
// million files that froze the window.
class TManyFiles {
public:
  explicit TManyFiles(int count) {
    const QString base = QDir("/dev/shm").exists() ? "/dev/shm" : QDir::tempPath();
    FRoot = base + "/korvanta-many-" + QString::number(QCoreApplication::applicationPid());
    for (int i = 0; i < count; ++i) {
      const QByteArray folder = QFile::encodeName(FRoot + "/" + QString::number(i / 1000));
      if (i % 1000 == 0 && !QDir().mkpath(QString::fromLocal8Bit(folder)))
        qFatal("cannot make %s", folder.constData());
      const int file = ::open((folder + "/" + QByteArray::number(i)).constData(),
                              O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
      if (file < 0)
        qFatal("cannot make the files");
      ::close(file);
    }
  }
  ~TManyFiles() { QDir(FRoot).removeRecursively(); }
  const QString& Root() const { return FRoot; }

private:
  QString FRoot;
};

} // namespace

class TFmPostTest : public QObject {
  Q_OBJECT

private:
  TPostSettings FSettings;
  std::unique_ptr<TFmPost> FDialog;

  template <class T> T* Child(const char* name) {
    auto* child = FDialog->findChild<T*>(QLatin1String(name));
    if (!child)
      qFatal("no control %s", name);
    return child;
  }
  QComboBox* Size() { return Child<QComboBox>("CbPostSize"); }
  QString Shown(const char* label) { return Child<QLabel>(label)->text(); }
  QColor Base(QWidget* box) { return box->palette().color(QPalette::Base); }
  // Answers the file dialog of the next pick with this folder, then calls answered.
  void AnswerFolderPick(QTimer& answer, const QString& folder,
                        std::function<void()> answered = {}) {
    answer.disconnect();
    connect(&answer, &QTimer::timeout, this, [&answer, folder, answered] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* picker = qobject_cast<QFileDialog*>(window);
        if (picker == nullptr || !picker->isVisible())
          continue;
        answer.stop();
        picker->setDirectory(folder);
        QMetaObject::invokeMethod(picker, "accept");
        if (answered)
          answered();
        break;
      }
    });
    answer.start(10);
  }

  void Open(const TVolumeSizes& volume = Mb15) {
    FDialog = std::make_unique<TFmPost>(volume, TFilesizeType::fstMB, FSettings);
    FDialog->show();
    FDialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FDialog.get()));
  }
  // The baselines of the four results with the same digits in each, the ink of the advice, and
  // the dialog's height, as painted. Ink: a pixel darker than the frames and faces.
  struct TPlanRows {
    QList<int> Baselines;
    QList<int> Heights; // the rows' labels', a line or more as their figures need, in pixels drawn
    bool AdviceDrawn = false;
    int AdviceTop = 0, AdviceBottom = 0;
    int Height = 0;
  };
  TPlanRows PlanRows() {
    const char* rows[] = {"LPostRarFiles", "LPostPar2Blocks", "LPostRecovery", "LPostUpload"};
    QStringList kept;
    for (const char* row : rows) {
      kept << Shown(row);
      Child<QLabel>(row)->setText(QStringLiteral("15"));
    }
    const QImage painted = FDialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto ink = [&](QWidget* widget, int& top, int& bottom) {
      const QRect area(widget->mapTo(FDialog.get(), QPoint(0, 0)), widget->size());
      const qreal ratio = painted.devicePixelRatio();
      bool found = false;
      for (int y = qRound(area.top() * ratio); y < qRound((area.bottom() + 1) * ratio); ++y)
        for (int x = qRound(area.left() * ratio); x < qRound((area.right() + 1) * ratio); ++x)
          if (x < painted.width() && y < painted.height() && qGray(painted.pixel(x, y)) < 100) {
            top = found ? std::min(top, y) : y;
            bottom = y;
            found = true;
          }
      return found;
    };
    TPlanRows plan;
    for (const char* row : rows) {
      int top = 0, bottom = 0;
      ink(Child<QLabel>(row), top, bottom);
      plan.Baselines << bottom;
      plan.Heights << qRound(Child<QLabel>(row)->height() * painted.devicePixelRatio());
    }
    plan.AdviceDrawn = ink(Child<QLabel>("LPostPar2Advice"), plan.AdviceTop, plan.AdviceBottom);
    plan.Height = FDialog->height();
    for (int i = 0; i < 4; ++i)
      Child<QLabel>(rows[i])->setText(kept[i]);
    return plan;
  }
  void Type(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
  }

private slots:
  void init() { FSettings = {"4", 3, "post", 10}; }
  void cleanup() { FDialog.reset(); }

  void opensInTheSizeBoxAndTabsThroughInOrder() {
    Open();
    QCOMPARE(QApplication::focusWidget(), Size());
    const QStringList expected{"CbPostSizeType",    "BnChooseFiles",    "BnChooseFolder",
                               "EPostName",         "ERedundancy",      "CbRecoveryTool",
                               "ERarCommand",       "BnCopyRarCommand", "EPar2Command",
                               "BnCopyPar2Command", "ENyuuCommand",     "BnCopyNyuuCommand",
                               "BnCopyPlan",        "BnClose",          "CbPostSize"};
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
  }

  void thePlanFollowsTheTypingAndTurnsRedBeyondPar2sLimit() {
    Open();
    QCOMPARE(Shown("LPostVolume"),
             "RAR bestanden van 15.744.000 bytes (15,0\302\240MB), PAR2 blocks van 384.000 bytes");
    QCOMPARE(Shown("LPostRarFiles"),
             "273 bestanden, het laatste 12.599.296 bytes (12,0\302\240MB)");
    Type(Size(), "4x");
    QCOMPARE(Base(Size()), QColor(Qt::red));
    QCOMPARE(Shown("LPostRarFiles"), "---");
    QCOMPARE(Child<QLineEdit>("EPar2Command")->text(), "---");
    // par2's blocks as the command gives them, 21 articles each: within its limit, not red, and
    // the words beneath say so.
    Type(Size(), "200");
    QCOMPARE(Base(Size()), QApplication::palette(Size()).color(QPalette::Base));
    QLabel* blocks = Child<QLabel>("LPostPar2Blocks");
    const QColor normal = QApplication::palette(blocks).color(QPalette::WindowText);
    QCOMPARE(blocks->text(), "27.281");
    QCOMPARE(blocks->palette().color(QPalette::WindowText), normal);
    QVERIFY(Shown("LPostPar2Advice")
                .startsWith("De par2 opdracht neemt PAR2 blocks van 21 hele artikelen"));
    QCOMPARE(Shown("LPostPar2Advice"), blocks->toolTip());
    QVERIFY(Shown("LPostVolume")
                .endsWith("PAR2 blocks van 8.064.000 bytes (7,7\302\240MB) (21 artikelen van "
                          "384.000 bytes)"));
    QVERIFY(Child<QLineEdit>("EPar2Command")->text().startsWith("par2 create -s8064000 -r10 -- "));
    // More RAR files than par2 takes blocks: red, and why.
    Type(Size(), "3000001000");
    QCOMPARE(blocks->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(blocks->toolTip().startsWith("Meer dan 32.768 PAR2 blocks in de set"));
    QCOMPARE(Child<QLineEdit>("EPar2Command")->text(), "---");
    Type(Size(), "2");
    QCOMPARE(blocks->palette().color(QPalette::WindowText), normal);
    QCOMPARE(Shown("LPostPar2Advice"), QString());
  }

  // Where the plan's rows and the advice are drawn: without advice the recovery row follows the
  // blocks row as the rows above follow each other (a row whose figures take two lines as much
  // further as its second line); with it, the advice stands whole between them, the recovery row
  // close below it, and the dialog as much higher as its rows moved and grew.
  void theAdviceTakesTheRoomOfItsTextAndNoneWithout() {
    Open();
    const TPlanRows without = PlanRows();
    Type(Size(), "200");
    QVERIFY(!Shown("LPostPar2Advice").isEmpty());
    const TPlanRows with = PlanRows();
    const int pitch =
        without.Baselines[1] - without.Baselines[0] - (without.Heights[0] - without.Heights[1]);
    QVERIFY(!without.AdviceDrawn);
    QCOMPARE(without.Baselines[2] - without.Baselines[1], pitch);
    QCOMPARE(without.Baselines[3] - without.Baselines[2],
             pitch + without.Heights[2] - without.Heights[1]);
    QVERIFY(with.AdviceDrawn);
    QVERIFY(with.AdviceTop > with.Baselines[1]);
    QVERIFY(with.AdviceBottom < with.Baselines[2] - pitch / 2);
    QVERIFY2(with.Baselines[2] - with.AdviceBottom <= pitch + pitch / 2,
             qPrintable(QStringLiteral("%1 pixels from the advice to the recovery row")
                            .arg(with.Baselines[2] - with.AdviceBottom)));
    auto* advice = Child<QLabel>("LPostPar2Advice");
    QVERIFY(advice->height() >= advice->heightForWidth(advice->width()));
    QCOMPARE(with.Height - without.Height, with.Baselines[2] - without.Baselines[2] +
                                               with.Heights[2] + with.Heights[3] -
                                               without.Heights[2] - without.Heights[3]);
    Type(Size(), "4");
    QCOMPARE(PlanRows().Baselines, without.Baselines);
    QCOMPARE(FDialog->height(), without.Height);
  }

  // The advice's button beneath the advice's words: shown while the advice names a line count to
  // use (15 GB at 15 MB and 3000 lines is more PAR2 blocks than par2 takes), as wide as its
  // caption, in the Tab order after the tool list, and with a band of the dialog only while it
  // shows: the rows below move down by its height and the form's gap under it, the dialog grows
  // by as much, and all of that goes again when it hides.
  void theAdvicesButtonTakesItsRoomOnlyWhileItShows() {
    FSettings = {"15", 3, "post", 10};
    Open();
    auto* button = Child<QPushButton>("BnUseAdvice");
    auto* advice = Child<QLabel>("LPostPar2Advice");
    auto* below = Child<QLabel>("Label6");
    QVERIFY(button->isVisible());
    QCOMPARE(button->text(), "3.840 lines gebruiken");
    QVERIFY(button->width() >= button->sizeHint().width());
    QCOMPARE(button->x(), advice->x());
    QVERIFY(button->y() > advice->geometry().bottom());
    QVERIFY(below->y() > button->geometry().bottom());
    Child<QComboBox>("CbRecoveryTool")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), "ERarCommand");

    const int shownAt = below->y(), shownHeight = FDialog->height();
    const int band = below->y() - button->y();
    QVERIFY(band > button->height());
    FDialog->ShowAdvice({});
    QVERIFY(!button->isVisible());
    QCOMPARE(below->y(), shownAt - band);
    QCOMPARE(FDialog->height(), shownHeight - band);
    const std::string longer = "Use 3,840 lines, a caption longer than the form's button";
    FDialog->ShowAdvice(longer);
    QVERIFY(button->isVisible());
    QCOMPARE(below->y(), shownAt);
    QCOMPARE(FDialog->height(), shownHeight);
    QVERIFY(button->width() >=
            button->fontMetrics().horizontalAdvance(QString::fromStdString(longer)));

    // A post that fits: no button, and the rows and the dialog as they stand without one.
    Type(Size(), "4");
    QVERIFY(!button->isVisible());
    const int fitsHeight = FDialog->height();
    Type(Size(), "15");
    QVERIFY(button->isVisible());
    Type(Size(), "4");
    QCOMPARE(FDialog->height(), fitsHeight);
  }

  // The recovery command's label and its copy button's tooltip and name follow the tool chosen;
  // the three command boxes start together, clear of the longest label.
  void theRecoveryLineIsNamedAfterItsTool() {
    Open();
    struct TRow {
      int tool;
      const char* label;
      const char* tip;
    };
    const TRow rows[] = {{1, "parpar:", "Kopieer de parpar opdracht"},
                         {2, "par2j:", "Kopieer de par2j opdracht"},
                         {0, "par2:", "Kopieer de par2 opdracht"}};
    auto* label = Child<QLabel>("Label9");
    auto* copy = Child<QToolButton>("BnCopyPar2Command");
    auto* par2 = Child<QLineEdit>("EPar2Command");
    for (const TRow& row : rows) {
      Child<QComboBox>("CbRecoveryTool")->setCurrentIndex(row.tool);
      QCOMPARE(label->text(), row.label);
      QCOMPARE(copy->toolTip(), row.tip);
      QAccessibleInterface* named = QAccessible::queryAccessibleInterface(copy);
      QVERIFY(named != nullptr);
      QCOMPARE(named->text(QAccessible::Name), row.tip);
      QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
      QVERIFY2(label->geometry().right() < par2->x(), row.label);
      for (const char* other : {"ERarCommand", "ENyuuCommand"}) {
        QCOMPARE(Child<QLineEdit>(other)->x(), par2->x());
        QCOMPARE(Child<QLineEdit>(other)->geometry().right(), par2->geometry().right());
      }
      QVERIFY(par2->geometry().right() < copy->x());
    }
  }

  // A red box says why beside it, visibly and to a screen reader, and the focus moves on: Tab
  // leaves it, and the unit list and the pick buttons work by mouse. Esc then closes the
  // dialog and the values that hold one are taken back.
  void aRedBoxSaysWhyAndLetsTheFocusGo() {
    Open();
    const int opened = FDialog->height();
    const int filesAt = Child<QPushButton>("BnChooseFiles")->y();
    QLabel* reason = Child<QLabel>("LPostSizeReason");
    QVERIFY(reason->text().isEmpty());
    Type(Size(), "4,700");
    QCOMPARE(Base(Size()), QColor(Qt::red));
    const QString why = "'4,700 GB' is dubbelzinnig: schrijf '4.700 GB' voor decimalen of "
                        "'4700 GB' voor duizendtallen";
    QCOMPARE(reason->text(), why);
    QVERIFY(reason->isVisible());
    QCOMPARE(reason->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(reason->height() >= reason->fontMetrics().height());
    QVERIFY(FDialog->height() > opened);
    // Beside the box: beneath it, the buttons below moved down clear of it.
    QCOMPARE(reason->x(), Size()->x());
    QVERIFY(reason->y() >= Size()->geometry().bottom());
    QVERIFY(Child<QPushButton>("BnChooseFiles")->y() > reason->geometry().bottom());
    // The redundancy's up-down moved down with its box, at its right edge.
    auto* updown = Child<QWidget>("UdRedundancy");
    QCOMPARE(updown->geometry().topLeft(),
             Child<QLineEdit>("ERedundancy")->geometry().topRight() + QPoint(1, 0));
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(Size());
    QVERIFY(box != nullptr);
    QCOMPARE(box->text(QAccessible::Description), why);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), "CbPostSizeType");

    // The unit list opens at a click while the size box is red and takes the pick.
    Size()->setFocus();
    auto* units = Child<QComboBox>("CbPostSizeType");
    QTest::mouseClick(units, Qt::LeftButton);
    QTRY_VERIFY(units->view()->isVisible());
    units->hidePopup();
    units->setCurrentIndex(2);
    QCOMPARE(Size()->currentText(), "4,700");
    QVERIFY(reason->text().startsWith("'4,700 MB' is dubbelzinnig"));
    // A pick button clicked from the red box opens its file dialog.
    Size()->setFocus();
    bool asked = false;
    QTimer cancel;
    connect(&cancel, &QTimer::timeout, this, [&] {
      for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* picker = qobject_cast<QFileDialog*>(window); picker && picker->isVisible()) {
          asked = true;
          cancel.stop();
          QMetaObject::invokeMethod(picker, "reject");
        }
    });
    cancel.start(10);
    QTest::mouseClick(Child<QPushButton>("BnChooseFolder"), Qt::LeftButton);
    QTRY_VERIFY(asked);
    FDialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FDialog.get()));

    Type(Size(), "4,7");
    QVERIFY(reason->text().isEmpty());
    QCOMPARE(box->text(QAccessible::Description), QString());
    // The reason's room goes with it.
    QCOMPARE(reason->height(), 0);
    QCOMPARE(Child<QPushButton>("BnChooseFiles")->y(), filesAt);
    Type(Child<QLineEdit>("EPostName"), "holiday");
    Type(Child<QLineEdit>("ERedundancy"), "250");
    QCOMPARE(Child<QLabel>("LRedundancyReason")->text(), "'250' ligt niet tussen 0 en 100");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), "CbRecoveryTool");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!FDialog->isVisible());
    QCOMPARE(FSettings, (TPostSettings{"4,7", 2, "holiday", 10}));
  }

  // "4.7GB" typed in the size box is read with its unit, and the list follows.
  void aUnitTypedInTheSizeBoxMovesTheList() {
    Open();
    auto* units = Child<QComboBox>("CbPostSizeType");
    units->setCurrentIndex(0);
    Type(Size(), "4.7GB");
    QCOMPARE(units->currentText(), "GB");
    QCOMPARE(Shown("LPostRarFiles"), "321 bestanden, het laatste 8.506.573 bytes (8,1\u00A0MB)");
    QCOMPARE(Base(Size()), QApplication::palette(Size()).color(QPalette::Base));
  }

  // Opened again with what was kept, as korvanta.exe and the page open it: a plan beyond
  // par2's limit with its count red, a kept size that is no number red with its reason.
  void opensRedWhereTheKeptValuesAreRed() {
    FSettings = {"3000001000", 3, "post", 10};
    Open();
    QLabel* blocks = Child<QLabel>("LPostPar2Blocks");
    QVERIFY(blocks->toolTip().startsWith("Meer dan 32.768 PAR2 blocks in de set"));
    QCOMPARE(blocks->palette().color(QPalette::WindowText), QColor(Qt::red));
    FDialog.reset();
    FSettings = {"abc", 3, "post", 10};
    Open();
    QCOMPARE(Base(Size()), QColor(Qt::red));
    QVERIFY(Child<QLabel>("LPostSizeReason")->text().startsWith("'abc' is geen grootte"));
  }

  // The whole par2 command as it opens, and the command boxes grow with a wider dialog.
  void widerShowsWholeCommands() {
    FSettings = {"4", 3, "My Holiday 2026 in the mountains", 10};
    Open();
    auto* par2 = Child<QLineEdit>("EPar2Command");
    QVERIFY(par2->fontMetrics().horizontalAdvance(par2->text()) < par2->contentsRect().width());
    QVERIFY(par2->geometry().right() < Child<QToolButton>("BnCopyPar2Command")->x());
    QVERIFY(FDialog->maximumWidth() > FDialog->width());
    const int before = par2->width();
    const QPoint close = Child<QPushButton>("BnClose")->pos();
    FDialog->resize(FDialog->width() + 200, FDialog->height());
    QTRY_COMPARE(par2->width(), before + 200);
    QCOMPARE(Child<QLineEdit>("ERarCommand")->width(), par2->width());
    QCOMPARE(Child<QPushButton>("BnClose")->pos(), close + QPoint(200, 0));
    QCOMPARE(Child<QToolButton>("BnCopyPar2Command")->x(), par2->geometry().right() + 5);
    // A longer name widens the dialog for the whole command.
    Type(Child<QLineEdit>("EPostName"), "My Holiday 2026 in the mountains of the south, day 1");
    QVERIFY(par2->fontMetrics().horizontalAdvance(par2->text()) < par2->contentsRect().width());
  }

  // Copy plan (Alt+K) puts the plan on the clipboard as the dialog shows it, one line each.
  void copyPlanPutsThePlanOnTheClipboard() {
    Open();
    QGuiApplication::clipboard()->clear();
    // A mnemonic clicks its button after a moment.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier);
    QTRY_VERIFY(!QGuiApplication::clipboard()->text().isEmpty());
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    QCOMPARE(lines.value(0), "Grootte van de post: 4 GB");
    QVERIFY(lines.contains("RAR bestanden: " + Shown("LPostRarFiles")));
    QVERIFY(lines.contains("Te uploaden: " + Shown("LPostUpload")));
    QVERIFY(lines.contains("par2: " + Child<QLineEdit>("EPar2Command")->text()));
  }

  // A folder picked in the file dialog: the exact sum of its sparse files, in bytes, and its
  // name.
  void aPickedFolderGivesItsExactSum() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath("holiday");
    QVERIFY(QDir().mkpath(folder + "/sub"));
    SparseFile(folder + "/a.mkv", 3'000'000'001);
    SparseFile(folder + "/sub/b.nfo", 999);
    Open();
    QTimer answer;
    AnswerFolderPick(answer, folder);
    Child<QPushButton>("BnChooseFolder")->click();
    QTRY_COMPARE(Size()->currentText(), "3000001000");
    QCOMPARE(Child<QComboBox>("CbPostSizeType")->currentText(), "Bytes");
    QCOMPARE(Child<QLineEdit>("EPostName")->text(), "holiday");
  }

  // The walk of a million files runs off the window's thread: the dialog answers its
  // accessibility interface while it runs (the longest wait is printed), the
  // count shows from half a second on, Esc stops the walk with every input as it was and the
  // dialog open, and a second Esc closes it.
  void aMillionFilesNeverFreezeTheDialogAndEscStopsTheirWalk() {
    QElapsedTimer made;
    made.start();
    const TManyFiles files(1'000'000);
    qInfo("made 10^6 files in %lld ms", made.elapsed());
    Open();
    Type(Child<QLineEdit>("EPostName"), "kept");
    qint64 longest = 0;
    int answers = 0;
    QElapsedTimer sinceAnswer;
    QTimer probe;
    connect(&probe, &QTimer::timeout, this, [&] {
      QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(FDialog.get());
      QVERIFY(dialog != nullptr && !dialog->text(QAccessible::Name).isEmpty());
      longest = std::max(longest, sinceAnswer.restart());
      ++answers;
    });
    QTimer answer;
    AnswerFolderPick(answer, files.Root(), [&] {
      sinceAnswer.start();
      probe.start(20);
    });
    Child<QPushButton>("BnChooseFolder")->click();
    QTRY_VERIFY_WITH_TIMEOUT(Shown("LPostPick").startsWith("Tellen: "), 20000);
    // The count shows from half a second on: a dialog that answers meanwhile answers every 20 ms
    // or so, a frozen one at most once.
    QVERIFY2(answers >= 5, qPrintable(QString::number(answers)));
    QVERIFY(Child<QPushButton>("BnStop")->isVisible());
    // KORVANTA_SCREENSHOTS=DIR keeps the dialog as it counts there, at the screen's scale.
    const QString shots = qEnvironmentVariable("KORVANTA_SCREENSHOTS");
    if (!shots.isEmpty())
      FDialog->grab().save(shots + "/post-walk-" + QString::number(FDialog->devicePixelRatio()) +
                           "x.png");
    QTest::keyClick(FDialog.get(), Qt::Key_Escape);
    QVERIFY(FDialog->isVisible());
    QVERIFY(Shown("LPostPick").startsWith("Tellen gestopt na "));
    QVERIFY(!Child<QPushButton>("BnStop")->isVisible());
    QTest::qWait(300);
    probe.stop();
    qInfo("longest wait for the dialog's answer during the walk: %lld ms", longest);
    QCOMPARE(Size()->currentText(), "4");
    QCOMPARE(Child<QLineEdit>("EPostName")->text(), "kept");
    QTest::keyClick(FDialog.get(), Qt::Key_Escape);
    QTRY_VERIFY(!FDialog->isVisible());

    // The whole walk, to its end.
    Open();
    AnswerFolderPick(answer, files.Root());
    Child<QPushButton>("BnChooseFolder")->click();
    QTRY_COMPARE_WITH_TIMEOUT(Size()->currentText(), "0", 60000);
    QVERIFY(!Child<QPushButton>("BnStop")->isVisible());
    // What the size came from, in place of the count.
    QVERIFY2(Shown("LPostPick").endsWith(": 1.000.000 bestanden"), qPrintable(Shown("LPostPick")));
    probe.stop();
    qInfo("longest wait for the dialog's answer during the whole walk: %lld ms", longest);
  }

  // The par2 command as copied, run in a shell over sparse volumes of the sizes rar makes:
  // par2 writes the files that the plan names, of the sizes it gives, as many as the dialog
  // shows.
  void theCopiedPar2CommandMakesThePlannedFiles() {
    if (QStandardPaths::findExecutable("par2").isEmpty())
      QSKIP("par2 is not installed");
    Open();
    Type(Size(), "50");
    Child<QComboBox>("CbPostSizeType")->setCurrentIndex(2);
    Type(Child<QLineEdit>("EPostName"), "my post");
    QCOMPARE(Shown("LPostRarFiles"), "4 bestanden, het laatste 5.196.800 bytes (5,0\302\240MB)");
    QCOMPARE(Shown("LPostRecovery"), "4 bestanden, 14 blocks, 5.415.072 bytes (5,2\302\240MB)");
    Child<QToolButton>("BnCopyPar2Command")->click();
    const QString command = QGuiApplication::clipboard()->text();
    QVERIFY(command.startsWith("par2 create -s384000 -r10 -- "));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::int64_t bytes50 = 50 * 1048576LL;
    const TWholePost post =
        PlanWholePost(Mb15, bytes50, MostLinesForPost(Mb15, bytes50, "my post"));
    const TRecoveryPlan plan =
        PlanWholePostRecovery(Mb15, post, {TRecoveryRequest::TAmount::Percent, 10}, "my post");
    const std::vector<std::string> volumes = RarVolumeNames("my post", post.plan.volumes);
    for (std::size_t i = 0; i < volumes.size(); ++i)
      SparseFile(dir.filePath(QString::fromStdString(volumes[i])),
                 i + 1 < volumes.size() ? Mb15.rarVolumeSize : post.plan.lastVolumeSize);
    QProcess shell;
    shell.setWorkingDirectory(dir.path());
    // One thread and no progress: par2's default of a thread per core crawls on a busy machine.
    shell.start("sh", {"-c", "par2() { sub=$1; shift; command par2 \"$sub\" -t1 -q -q \"$@\"; }; " +
                                 command});
    QVERIFY(shell.waitForFinished(120000));
    QVERIFY2(shell.exitCode() == 0, shell.readAllStandardError().constData());

    QStringList expected{QString::fromStdString(plan.index.name)};
    qint64 bytes = plan.index.size;
    QCOMPARE(QFileInfo(dir.filePath(expected.front())).size(), plan.index.size);
    for (const TPar2File& file : plan.recoveryFiles) {
      expected << QString::fromStdString(file.name);
      QCOMPARE(QFileInfo(dir.filePath(expected.back())).size(), file.size);
      bytes += file.size;
    }
    QStringList written = QDir(dir.path()).entryList({"*.par2"}, QDir::Files, QDir::Name);
    expected.sort();
    QCOMPARE(written, expected);
    QCOMPARE(written.size() - 1, 4);
    QCOMPARE(bytes, 5415072);
  }
};

} // namespace korvanta

KORVANTA_TEST_MAIN(korvanta::TFmPostTest)
#include "PostTest.moc"
