// Both windows in the user's language: the locale variables are set as a user's session sets
// them, the language is taken as the program takes it at start, and each control shows its
// Dutch, English or German text (a table of control and the three). In each language the
// mnemonics are unique and every text is whole, inside its parent and clear of the other
// controls.
#include "FInfo.h"
#include "FPost.h"
#include "Main.h"
#include "TestMain.h"
#include "Translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTimer>

namespace korvanta {

namespace {

// A row is filled in the order Dutch, English, German. The name is the control's Qt object name,
// by which ShownText finds it.
struct TControlText {
  const char* control;
  QString dutch;
  QString english;
  QString german;

  // A language other than "en" and "de" gets the Dutch text, so "nl" needs no case of its own. The
  // reference points into the row, and the tables live as long as the program.
  const QString& In(const QString& language) const {
    return language == QLatin1String("en")   ? english
           : language == QLatin1String("de") ? german
                                             : dutch;
  }
};

// The controls' texts as shown (the Info dialog's title and version line get the version after
// them, so they are compared up to it). An empty control name is the window itself.
const TControlText MainTexts[] = {
    {"Label1", "Gewenste grootte RAR bestanden:", "Desired size of the RAR files:",
     "Gewünschte RAR-Dateigröße:"},
    {"Label2", "Aantal yEnc lines:", "Number of yEnc lines:", "Anzahl yEnc-Zeilen:"},
    {"BnCalcRarPar", "&Bereken meest efficiënte instellingen", "&Calculate most efficient settings",
     "&Effizienteste Einstellungen berechnen"},
    {"GroupBox2", "Meest efficiënte instellingen", "Most efficient settings",
     "Effizienteste Einstellungen"},
    {"Label3", "RAR bestandsgrootte (bytes):", "RAR file size (bytes):", "RAR-Dateigröße (Bytes):"},
    {"Label4", "PAR2 block size:", "PAR2 block size:", "PAR2-Blockgröße:"},
    {"Label5", "Aantal blocks per RAR bestand:", "Number of blocks per RAR file:",
     "Anzahl Blöcke pro RAR-Datei:"},
    {"Button3", "&Info", "&Info", "&Info"},
    {"Button4", "&Help", "&Help", "&Hilfe"},
    {"Button5", "&Post...", "&Post...", "&Post..."},
    {"Button2", "&Sluiten", "Cl&ose", "&Schließen"},
    {"", "Korvanta", "Korvanta", "Korvanta"},
};

// The space that ends "Korvanta " and "Version: " is what makes CompareTexts compare only the
// start of the shown text. Without it the version behind them would fail the row; a space ending
// another row would loosen that row's check too.
const TControlText InfoTexts[] = {
    {"", "Info", "Info", "Info"},
    {"LTitle", "Korvanta ", "Korvanta ", "Korvanta "},
    {"LProducent", "een Huvelstam productie", "a Huvelstam production",
     "eine Huvelstam-Produktion"},
    {"LVersion", "Versie: ", "Version: ", "Version: "},
    {"LCopyright", "Copyright © 2026 Huvelstam", "Copyright © 2026 Huvelstam",
     "Copyright © 2026 Huvelstam"},
    {"LComments",
     "Korvanta is een freeware utility voor het berekenen van de meest efficiënte RAR "
     "bestandsgrootte voor het posten van RAR en PAR2 bestanden op usenet.",
     "Korvanta is a freeware utility that calculates the most efficient RAR file size for posting "
     "RAR and PAR2 files to Usenet.",
     "Korvanta ist ein Freeware-Programm, das die effizienteste RAR-Dateigröße für das Posten von "
     "RAR- und PAR2-Dateien im Usenet berechnet."},
    {"Label2", "E-mail", "E-mail", "E-Mail"},
    {"Label1", "Website", "Website", "Website"},
    {"OKButton", "OK", "OK", "OK"},
};

// The texts before the test changes the post's size or tool. The block and file sizes are those
// the test hands to the dialog, and units count in 1024s: 15,744,000 / 1,048,576 gives 15.0 MB.
// The bytes \302\240 are a no-break space in UTF-8, so an ordinary space there would not match.
// Digit grouping and decimal sign follow the window's language, not the C locale set in main.
const TControlText PostTexts[] = {
    {"", "Post plannen", "Plan a post", "Post planen"},
    {"GbPost", "Post", "Post", "Post"},
    {"Label1", "Grootte van de post:", "Size of the post:", "Größe des Posts:"},
    {"BnChooseFiles", "&Bestanden...", "&Files...", "&Dateien..."},
    {"BnChooseFolder", "&Map...", "F&older...", "&Ordner..."},
    {"Label2", "Naam:", "Name:", "Name:"},
    {"Label3", "Herstel (%):", "Recovery (%):", "Redundanz (%):"},
    {"GbPlan", "Plan", "Plan", "Plan"},
    {"Label4", "RAR bestanden:", "RAR files:", "RAR-Dateien:"},
    {"Label5", "PAR2 blocks in de set:", "PAR2 blocks in the set:", "PAR2-Blöcke im Satz:"},
    {"Label6", "Herstelbestanden:", "Recovery files:", "Reparaturdateien:"},
    {"Label7", "Te uploaden:", "To upload:", "Hochzuladen:"},
    {"Label8", "rar:", "rar:", "rar:"},
    {"Label9", "par2:", "par2:", "par2:"},
    {"BnCopyPlan", "&Kopieer het plan", "&Copy plan", "Plan &kopieren"},
    {"BnClose", "Sluiten", "Close", "Schließen"},
    {"LPostVolume",
     "RAR bestanden van 15.744.000 bytes (15,0\302\240MB), PAR2 blocks van 384.000 bytes",
     "RAR files of 15,744,000 bytes (15.0\302\240MB), PAR2 blocks of 384,000 bytes",
     "RAR-Dateien zu 15.744.000 Bytes (15,0\302\240MB), PAR2-Blöcke zu 384.000 Bytes"},
    {"LPostRecovery", "11 bestanden, 1.119 blocks, 447.861.396 bytes (427,1\302\240MB)",
     "11 files, 1,119 blocks, 447,861,396 bytes (427.1\302\240MB)",
     "11 Dateien, 1.119 Blöcke, 447.861.396 Bytes (427,1\302\240MB)"},
    {"LPostUpload",
     "12.357 artikelen, 4.907.442.110 bytes (4,6\302\240GB) over de lijn; inhoud 4.742.828.692 "
     "bytes (4,4\302\240GB)",
     "12,357 articles, 4,907,442,110 bytes (4.6\302\240GB) on the wire; payload 4,742,828,692 "
     "bytes (4.4\302\240GB)",
     "12.357 Artikel, 4.907.442.110 Bytes (4,6\302\240GB) über die Leitung; Nutzdaten "
     "4.742.828.692 Bytes (4,4\302\240GB)"},
};

// The texts that hold only after the test has set size 15 and the second recovery tool; Label9
// reads "par2:" before that, hence a table apart from PostTexts.
const TControlText PostAdviceTexts[] = {
    {"BnUseAdvice", "3.840 lines gebruiken", "Use 3,840 lines", "3.840 Zeilen verwenden"},
    {"Label9", "parpar:", "parpar:", "parpar:"},
};

// The kind of control decides what counts as its text: a label's or button's text, with its "&"
// still in it, or a group box's title.
QString ShownText(QWidget& window, const char* control) {
  if (!*control)
    return window.windowTitle();
  // The search goes through all levels below the window, so controls inside group boxes are found
  // as well. For an unknown name it gives null, which the casts below pass on as null.
  QWidget* widget = window.findChild<QWidget*>(QLatin1String(control));
  if (auto* label = qobject_cast<QLabel*>(widget))
    return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget))
    return button->text();
  if (auto* group = qobject_cast<QGroupBox*>(widget))
    return group->title();
  // Reached for a missing control and for one of another kind, such as a line edit. The row then
  // fails with the name in its message instead of crashing.
  return QStringLiteral("<no control %1>").arg(QLatin1String(control));
}

// The table is taken by reference to the array, so its length comes along. A failed QVERIFY2
// returns from this function only: the table's later rows are not compared, while the calling test
// goes on to its next check.
template <std::size_t N>
void CompareTexts(QWidget& window, const TControlText (&table)[N], const QString& language) {
  for (const TControlText& row : table) {
    const QString& expected = row.In(language);
    const QString shown = ShownText(window, row.control);
    // The version that follows the title and the version line differs between test programs.
    const QString compared =
        expected.endsWith(QLatin1Char(' ')) ? shown.left(expected.size()) : shown;
    // The message gives the whole shown text, also where only its start was compared. The three
    // arguments go in with one call, so a percent sign within a text is not taken for a
    // placeholder.
    QVERIFY2(
        compared == expected,
        qPrintable(
            QStringLiteral("%1: '%2', not '%3'").arg(QLatin1String(row.control), shown, expected)));
  }
}

// The letter after each "&" of the window's buttons and labels, each once.
void MnemonicsAreUnique(QWidget& window) {
  QSet<QChar> letters;
  // Hidden controls count too, as they may appear later beside the others. With one letter on two
  // controls, Qt treats the key as ambiguous and clicks neither.
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
      text = button->text();
    else if (auto* label = qobject_cast<QLabel*>(widget))
      text = label->text();
    // Only the first "&" counts, and one at the very end marks no letter. In "Cl&ose" it is at 2,
    // so the letter is the "o"; "c" is taken by "&Calculate" in the same window.
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    if (at < 0 || at + 1 >= text.size())
      continue;
    // Case makes no difference to Alt with a letter, so "&Ordner..." and "F&older..." would both
    // claim "o".
    const QChar letter = text.at(at + 1).toLower();
    QVERIFY2(!letters.contains(letter),
             qPrintable(QStringLiteral("mnemonic %1 twice").arg(letter)));
    letters.insert(letter);
  }
}

// Every label and button shown shows its whole text inside its parent and clear of its siblings.
void TextsAreWholeAndApart(QWidget& window) {
  const QList<QWidget*> widgets = window.findChildren<QWidget*>();
  for (QWidget* widget : widgets) {
    // isVisible is true only when the parents are shown too, so the window must be shown before
    // this check; otherwise every control is skipped and nothing is tested.
    if ((!qobject_cast<QLabel*>(widget) && !qobject_cast<QAbstractButton*>(widget)) ||
        !widget->isVisible())
      continue;
    const QString name = widget->objectName();
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      // A wrapping label's size hint is just one possible shape, so its height is measured at the
      // width it really has. A single-line label must reach its hint in both directions.
      const QSize needed = label->wordWrap()
                               ? QSize(label->width(), label->heightForWidth(label->width()))
                               : label->sizeHint();
      QVERIFY2(label->width() >= needed.width() && label->height() >= needed.height(),
               qPrintable(name + QStringLiteral(" clipped")));
    } else {
      // A button's text with a little room on either side (its size hint has a minimum width).
      const QString text = static_cast<QAbstractButton*>(widget)->text().remove(QLatin1Char('&'));
      QVERIFY2(widget->width() >= widget->fontMetrics().horizontalAdvance(text) + 8,
               qPrintable(name + QStringLiteral(" clipped")));
    }
    // Both rectangles are in the parent's coordinates. The parent is never null, since the list
    // holds only widgets below the window.
    QVERIFY2(widget->parentWidget()->contentsRect().contains(widget->geometry()),
             qPrintable(name + QStringLiteral(" beyond its parent")));
    // Geometry can be compared only between widgets of one parent. Combo boxes and edits count as
    // neighbours here, though their own texts are not checked.
    for (QWidget* other : widgets)
      if (other != widget && other->parentWidget() == widget->parentWidget() &&
          other->isVisible() && !qobject_cast<QGroupBox*>(other))
        QVERIFY2(!widget->geometry().intersects(other->geometry()),
                 qPrintable(name + QStringLiteral(" overlaps ") + other->objectName()));
  }
}

} // namespace

// The language and the environment variables are state of the whole process, shared by these
// tests. Each test therefore sets its language before it builds a window.
class TTranslationTest : public QObject {
  Q_OBJECT

private slots:
  // QtTest runs this after each data row, also after a failed one, so no row's language or
  // variables reach the next.
  void cleanup() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
      qunsetenv(name);
    UseLanguage(Dutch);
  }

  // Each row is an environment as NAME=value strings and the language it must give. Together they
  // fix the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
  void windowsShowTheUsersLanguage_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("language");
    QTest::newRow("en_GB") << QStringList{"LANG=en_GB.UTF-8"} << "en";
    QTest::newRow("en") << QStringList{"LANG=en"} << "en";
    // There are no French texts, so the list moves on to its second entry, and LANG does not get a
    // say.
    QTest::newRow("LANGUAGE en first") << QStringList{"LANGUAGE=fr:en", "LANG=nl_NL.UTF-8"} << "en";
    QTest::newRow("LC_MESSAGES English")
        << QStringList{"LC_MESSAGES=en_US.UTF-8", "LANG=nl_NL.UTF-8"} << "en";
    // A known language without texts of its own gives English; Dutch is for the case where no
    // language is named, as in the last two rows.
    QTest::newRow("fr_FR") << QStringList{"LANG=fr_FR.UTF-8"} << "en";
    QTest::newRow("nl_NL") << QStringList{"LANG=nl_NL.UTF-8"} << "nl";
    QTest::newRow("LC_ALL Dutch over LANG English")
        << QStringList{"LC_ALL=nl_BE.UTF-8", "LANG=en_GB.UTF-8"} << "nl";
    QTest::newRow("de_DE") << QStringList{"LANG=de_DE.UTF-8"} << "de";
    QTest::newRow("LANGUAGE de_AT first")
        << QStringList{"LANGUAGE=de_AT:en", "LANG=en_US.UTF-8"} << "de";
    // The locale C switches LANGUAGE off, so its "en" has no effect here.
    QTest::newRow("C") << QStringList{"LANGUAGE=en", "LC_ALL=C"} << "nl";
    QTest::newRow("nothing set") << QStringList{} << "nl";
  }

  void windowsShowTheUsersLanguage() {
    QFETCH(QStringList, environment);
    QFETCH(QString, language);
    // The first row runs before any cleanup, and a variable left from the tester's own session
    // could overrule the row's.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
      qunsetenv(name);
    // Only the first "=" splits name from value; any later one stays in the value.
    for (const QString& assignment : environment)
      qputenv(qPrintable(assignment.section(QLatin1Char('='), 0, 0)),
              assignment.section(QLatin1Char('='), 1).toUtf8());
    UseLanguage(UserLanguage());

    TFmMain main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    CompareTexts(main, MainTexts, language);
    MnemonicsAreUnique(main);
    TextsAreWholeAndApart(main);

    TFmInfo info;
    info.show();
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    CompareTexts(info, InfoTexts, language);
    MnemonicsAreUnique(info);
    TextsAreWholeAndApart(info);

    // The post dialog with a plan beyond par2's limit, so that its advice is shown too.
    TPostSettings settings;
    // 15744000 is 41 blocks of 384000 bytes. The settings are declared first, so they outlive the
    // dialog.
    TFmPost post({15728640, 3000, 15744000, 384000, 41}, TFilesizeType::fstMB, settings);
    post.show();
    QVERIFY(QTest::qWaitForWindowExposed(&post));
    CompareTexts(post, PostTexts, language);
    MnemonicsAreUnique(post);
    TextsAreWholeAndApart(post);
    // The new size changes the plan's texts and brings up the advice, so the layout is checked
    // again with these longer contents.
    post.findChild<QComboBox*>(QStringLiteral("CbPostSize"))->setEditText(QStringLiteral("200"));
    QVERIFY(!post.findChild<QLabel*>(QStringLiteral("LPostPar2Advice"))->text().isEmpty());
    TextsAreWholeAndApart(post);
    // 15 GB is more PAR2 blocks than par2 takes: the advice's button shows too, and the recovery
    // line is named after the tool.
    post.findChild<QComboBox*>(QStringLiteral("CbPostSize"))->setEditText(QStringLiteral("15"));
    post.findChild<QComboBox*>(QStringLiteral("CbRecoveryTool"))->setCurrentIndex(1);
    CompareTexts(post, PostAdviceTexts, language);
    // CompareTexts finds hidden controls as well, so it does not prove that the button can be
    // seen.
    QVERIFY(post.findChild<QPushButton*>(QStringLiteral("BnUseAdvice"))->isVisible());
    TextsAreWholeAndApart(post);
  }

  // Qt's own dialogs speak the window's language too: the folder chooser that the post dialog
  // opens (Qt's own, as no desktop's is at hand here), its title and its buttons.
  void qtsOwnFileChooserIsInTheWindowsLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("nl") << "nl"
                        << "Map zoeken" << QStringList{"&Kiezen", "Annuleren"};
    QTest::newRow("de") << "de"
                        << "Verzeichnis suchen" << QStringList{"&Auswählen", "Abbrechen"};
    QTest::newRow("en") << "en"
                        << "Find Directory" << QStringList{"&Choose", "Cancel"};
  }

  // The click opens a modal dialog and returns only when that closes, so a timer started
  // beforehand has to read the chooser and dismiss it from within the dialog's own event loop.
  void qtsOwnFileChooserIsInTheWindowsLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QStringList, buttons);
    UseLanguage(Language(language.toStdString()));
    TPostSettings settings;
    TFmPost post({15728640, 3000, 15744000, 384000, 41}, TFilesizeType::fstMB, settings);
    post.show();
    QVERIFY(QTest::qWaitForWindowExposed(&post));
    QString shownTitle;
    QStringList shownButtons;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* chooser = qobject_cast<QFileDialog*>(window);
        // The chooser may not be up yet at this tick; the timer keeps firing until it is.
        if (chooser == nullptr || !chooser->isVisible())
          continue;
        answer.stop();
        shownTitle = chooser->windowTitle();
        for (QAbstractButton* button : chooser->findChild<QDialogButtonBox*>()->buttons())
          shownButtons << button->text();
        // This ends the modal loop and lets the click return. Title and buttons are read before
        // it, while the chooser surely still exists.
        chooser->reject();
        break;
      }
    });
    answer.start(10);
    post.findChild<QPushButton*>(QStringLiteral("BnChooseFolder"))->click();
    // Had no chooser been seen, the title would still be empty and fail here.
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownButtons, buttons);
  }

  // The mnemonics work in the language shown: Alt with the English or German letter calculates.
  void mnemonicCalculatesInTheLanguageShown_data() {
    QTest::addColumn<QString>("language");
    // The key travels as an int and is cast back to Qt::Key in the test. The letters are those of
    // "&Calculate" and "&Effizienteste" in MainTexts.
    QTest::addColumn<int>("key");
    QTest::newRow("en") << "en" << int(Qt::Key_C);
    QTest::newRow("de") << "de" << int(Qt::Key_E);
  }

  void mnemonicCalculatesInTheLanguageShown() {
    QFETCH(QString, language);
    QFETCH(int, key);
    UseLanguage(Language(language.toStdString()));
    TFmMain main;
    main.show();
    main.activateWindow();
    // Being exposed is not enough here: Qt's shortcuts work only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(&main));
    auto* rar = main.findChild<QLineEdit*>(QStringLiteral("EMeestEfficientRAR"));
    QVERIFY(rar);
    // The field must start empty, or the value at the end would not prove that the key calculated.
    QCOMPARE(rar->text(), QString());
    auto* size = main.findChild<QWidget*>(QStringLiteral("CbGewensteRar"));
    size->setFocus();
    QTest::keyClick(size, static_cast<Qt::Key>(key), Qt::AltModifier);
    // A button pressed through its mnemonic is released a moment later, so the result is waited
    // for.
    QTRY_COMPARE(rar->text(), QStringLiteral("15744000"));
  }
};

} // namespace korvanta

// Registers under "TranslationTest", cut from this file's path, before main starts. The class name
// is written in full because this line stands outside the namespace.
KORVANTA_TEST_MAIN(korvanta::TTranslationTest)
#include "TranslationTest.moc"
