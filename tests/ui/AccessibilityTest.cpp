// What a screen reader finds in the two windows, asked through Qt's accessibility interface, which
// Qt's AT-SPI bridge serves to the screen readers on Linux: each control's role and name in Dutch
// and in English (a table), that every control taking the focus is named, the tooltips, and what
// the combo boxes, the up-down and the links offer beyond their names.
#include "FInfo.h"
#include "FPost.h"
#include "InfoTexts.h"
#include "Main.h"
#include "TestMain.h"
#include "Translation.h"
#include "UpDown.h"
#include "UrlLabel.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QComboBox>
#include <QDesktopServices>
#include <QHelpEvent>
#include <QLineEdit>
#include <QToolTip>
#include <QUrl>

#include <memory>
#include <vector>

namespace korvanta {

namespace {

struct TAccessibleControl {
  const char* control; // an empty name is the window itself
  QAccessible::Role role;
  QString dutch;
  QString english;
  bool tooltip; // the name is shown as the tooltip too; no other control has one
};

// The controls that take the focus, in the tab order, and the others a screen reader meets.
// Names derived from a label keep its colon, as Qt takes the label's text whole.
const TAccessibleControl MainControls[] = {
    {"", QAccessible::Window, "Korvanta", "Korvanta", false},
    {"CbGewensteRar", QAccessible::ComboBox,
     "Gewenste grootte RAR bestanden:", "Desired size of the RAR files:", false},
    {"CbFilesizeType", QAccessible::ComboBox, "Eenheid van de gewenste grootte",
     "Unit of the desired size", false},
    {"CbyEncLines", QAccessible::ComboBox, "Aantal yEnc lines:", "Number of yEnc lines:", false},
    {"BnCalcRarPar", QAccessible::PushButton, "Bereken meest efficiënte instellingen",
     "Calculate most efficient settings", false},
    {"EMeestEfficientRAR", QAccessible::EditableText,
     "RAR bestandsgrootte (bytes):", "RAR file size (bytes):", false},
    {"EMeestEfficientPAR", QAccessible::EditableText,
     "PAR2 block size:", "PAR2 block size:", false},
    {"Button3", QAccessible::PushButton, "Info", "Info", false},
    {"Button4", QAccessible::PushButton, "Help", "Help", false},
    {"Button5", QAccessible::PushButton, "Post...", "Post...", false},
    {"Button2", QAccessible::PushButton, "Sluiten", "Close", false},
    {"UdLines", QAccessible::SpinBox, "Aantal yEnc lines:", "Number of yEnc lines:", false},
    {"UpButton", QAccessible::PushButton, "Meer", "More", false},
    {"DownButton", QAccessible::PushButton, "Minder", "Less", false},
    {"BnCopyRarFilesize", QAccessible::PushButton, "Kopieer de RAR bestandsgrootte",
     "Copy the RAR file size", true},
    {"BnCopyParBlocksize", QAccessible::PushButton, "Kopieer de PAR2 block size",
     "Copy the PAR2 block size", true},
};

const TAccessibleControl InfoControls[] = {
    {"", QAccessible::Dialog, "Info", "Info", false},
    {"Panel1", QAccessible::Grouping, "", "", false},
    {"OKButton", QAccessible::PushButton, "OK", "OK", false},
};

// The post dialog's controls are named by their labels, the copy buttons by their tooltips.
const TAccessibleControl PostControls[] = {
    {"", QAccessible::Dialog, "Post plannen", "Plan a post", false},
    {"CbPostSize", QAccessible::ComboBox, "Grootte van de post:", "Size of the post:", false},
    {"CbPostSizeType", QAccessible::ComboBox, "Eenheid van de grootte van de post",
     "Unit of the size of the post", false},
    {"BnChooseFiles", QAccessible::PushButton, "Bestanden...", "Files...", false},
    {"BnChooseFolder", QAccessible::PushButton, "Map...", "Folder...", false},
    {"EPostName", QAccessible::EditableText, "Naam:", "Name:", false},
    {"ERedundancy", QAccessible::EditableText, "Herstel (%):", "Recovery (%):", false},
    {"UdRedundancy", QAccessible::SpinBox, "Herstel (%):", "Recovery (%):", false},
    {"CbRecoveryTool", QAccessible::ComboBox, "Hersteltool:", "Recovery tool:", false},
    {"ERarCommand", QAccessible::EditableText, "rar:", "rar:", false},
    {"BnCopyRarCommand", QAccessible::PushButton, "Kopieer de rar opdracht", "Copy the rar command",
     true},
    {"EPar2Command", QAccessible::EditableText, "par2:", "par2:", false},
    {"BnCopyPar2Command", QAccessible::PushButton, "Kopieer de par2 opdracht",
     "Copy the par2 command", true},
    {"ENyuuCommand", QAccessible::EditableText, "nyuu:", "nyuu:", false},
    {"BnCopyNyuuCommand", QAccessible::PushButton, "Kopieer de nyuu opdracht",
     "Copy the nyuu command", true},
    {"BnCopyPlan", QAccessible::PushButton, "Kopieer het plan", "Copy plan", false},
    {"BnClose", QAccessible::PushButton, "Sluiten", "Close", false},
};

TPostSettings PostValues;

std::unique_ptr<QWidget> ShownWindow(const QString& window) {
  std::unique_ptr<QWidget> shown;
  if (window == QLatin1String("main"))
    shown = std::make_unique<TFmMain>();
  else if (window == QLatin1String("post"))
    shown = std::make_unique<TFmPost>(TVolumeSizes{15728640, 3000, 15744000, 384000, 41},
                                      TFilesizeType::fstMB, PostValues);
  else
    shown = std::make_unique<TFmInfo>();
  shown->show();
  if (!QTest::qWaitForWindowExposed(shown.get()))
    qFatal("the %s window was not shown", qPrintable(window));
  return shown;
}

QWidget* Control(QWidget& window, const QString& name) {
  if (name.isEmpty())
    return &window;
  auto* control = window.findChild<QWidget*>(name);
  if (!control)
    qFatal("no control named %s", qPrintable(name));
  return control;
}

QAccessibleInterface* Accessible(QObject* object) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
  if (!accessible)
    qFatal("no accessible interface for %s", qPrintable(object->objectName()));
  return accessible;
}

// The controls that a user can give the focus to (their line edits hand the focus to the combo
// boxes), found through the accessibility tree from the window down, as a screen reader walks it.
void CollectFocusable(QAccessibleInterface* accessible, std::vector<QAccessibleInterface*>& found) {
  for (int i = 0; i < accessible->childCount(); ++i) {
    QAccessibleInterface* child = accessible->child(i);
    if (!child)
      continue;
    const QAccessible::State state = child->state();
    auto* widget = qobject_cast<QWidget*>(child->object());
    if (state.focusable && !state.invisible && widget && !widget->focusProxy())
      found.push_back(child);
    CollectFocusable(child, found);
  }
}

template <std::size_t N> QStringList ControlNames(const TAccessibleControl (&table)[N]) {
  QStringList names;
  for (const TAccessibleControl& row : table)
    names << QString::fromLatin1(row.control);
  return names;
}

// Stands in for the desktop: records the addresses handed to it.
class OpenedUrls : public QObject {
  Q_OBJECT

public:
  OpenedUrls() {
    for (const char* scheme : {"http", "mailto"})
      QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
  }
  ~OpenedUrls() override {
    for (const char* scheme : {"http", "mailto"})
      QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
  }
  QStringList List;

public slots:
  void Open(const QUrl& url) { List << url.toString(); }
};

} // namespace

class TAccessibilityTest : public QObject {
  Q_OBJECT

private slots:
  void cleanup() { UseLanguage(Dutch); }

  void eachControlsRoleAndName_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("tooltip");
    const auto addRows = [](bool english, const char* window, const auto& table) {
      for (const TAccessibleControl& row : table)
        QTest::addRow("%s %s %s", english ? "English" : "Dutch", window,
                      *row.control ? row.control : "window")
            << english << window << row.control << int(row.role)
            << (english ? row.english : row.dutch) << row.tooltip;
    };
    for (bool english : {false, true}) {
      addRows(english, "main", MainControls);
      addRows(english, "info", InfoControls);
      addRows(english, "post", PostControls);
    }
  }
  void eachControlsRoleAndName() {
    QFETCH(bool, english);
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(bool, tooltip);
    UseLanguage(english ? Language("en") : Dutch);
    const std::unique_ptr<QWidget> shown = ShownWindow(window);
    QWidget* widget = Control(*shown, control);
    QAccessibleInterface* accessible = Accessible(widget);
    QCOMPARE(int(accessible->role()), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(widget->toolTip(), tooltip ? name : QString());
    if (tooltip) {
      const QPoint inside = widget->rect().center();
      QHelpEvent hover(QEvent::ToolTip, inside, widget->mapToGlobal(inside));
      QApplication::sendEvent(widget, &hover);
      QTRY_COMPARE(QToolTip::text(), name);
      QToolTip::hideText();
    }
  }

  // A control added to a window without a row in the tables above fails here, whatever its kind.
  void everyControlTakingTheFocusIsNamed_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("main") << "main" << QStringList{"CbGewensteRar",
                                                   "CbyEncLines",
                                                   "BnCalcRarPar",
                                                   "CbFilesizeType",
                                                   "Button2",
                                                   "Button3",
                                                   "EMeestEfficientRAR",
                                                   "Button4",
                                                   "EMeestEfficientPAR",
                                                   "Button5"};
    QTest::newRow("info") << "info" << QStringList{"OKButton"};
    QTest::newRow("post") << "post"
                          << QStringList{"CbPostSize",        "CbPostSizeType",   "BnChooseFiles",
                                         "BnChooseFolder",    "EPostName",        "ERedundancy",
                                         "ERarCommand",       "BnCopyRarCommand", "EPar2Command",
                                         "BnCopyPar2Command", "CbRecoveryTool",   "ENyuuCommand",
                                         "BnCopyNyuuCommand", "BnCopyPlan",       "BnClose"};
  }
  void everyControlTakingTheFocusIsNamed() {
    QFETCH(QString, window);
    QFETCH(QStringList, expected);
    const std::unique_ptr<QWidget> shown = ShownWindow(window);
    std::vector<QAccessibleInterface*> focusable;
    CollectFocusable(Accessible(shown.get()), focusable);
    const QStringList rows =
        ControlNames(MainControls) + ControlNames(InfoControls) + ControlNames(PostControls);
    QStringList found;
    for (QAccessibleInterface* accessible : focusable) {
      const QString control = accessible->object()->objectName();
      found << control;
      QVERIFY2(rows.contains(control), qPrintable(control + QStringLiteral(" has no row")));
      QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
               qPrintable(control + QStringLiteral(" has no name")));
    }
    found.sort();
    expected.sort();
    QCOMPARE(found, expected);
  }

  // The combo boxes keep their names whatever they show; their value is the text shown, and their
  // list opens and closes as the arrow does.
  void comboBoxesTellTheirValueApartFromTheirName_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed"); // typed into an editable box; a key picks in the unit box
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("name");
    QTest::newRow("size") << "CbGewensteRar"
                          << "123"
                          << "123"
                          << "Gewenste grootte RAR bestanden:";
    QTest::newRow("lines") << "CbyEncLines"
                           << "7"
                           << "7"
                           << "Aantal yEnc lines:";
    QTest::newRow("unit") << "CbFilesizeType"
                          << "k"
                          << "KB"
                          << "Eenheid van de gewenste grootte";
  }
  void comboBoxesTellTheirValueApartFromTheirName() {
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, value);
    QFETCH(QString, name);
    const std::unique_ptr<QWidget> shown = ShownWindow(QStringLiteral("main"));
    auto* box = static_cast<QComboBox*>(Control(*shown, control));
    box->setFocus();
    if (box->isEditable()) {
      box->clearEditText();
      for (QChar c : typed) {
        QTest::keyClicks(box, QString(c));
        if (box->lineEdit()->hasSelectedText())
          QTest::keyClick(box, Qt::Key_Delete); // no completion from the presets
      }
    } else {
      QTest::keyClicks(box, typed);
    }
    QAccessibleInterface* accessible = Accessible(box);
    QCOMPARE(accessible->text(QAccessible::Value), value);
    QCOMPARE(accessible->text(QAccessible::Name), name);

    // The list, and the line typed into where there is one; each child knows its place.
    QCOMPARE(accessible->childCount(), box->isEditable() ? 2 : 1);
    QCOMPARE(accessible->child(0)->object(), box->view());
    if (box->isEditable())
      QCOMPARE(accessible->child(1)->object(), box->lineEdit());
    for (int i = 0; i < accessible->childCount(); ++i)
      QCOMPARE(accessible->indexOfChild(accessible->child(i)), i);

    QAccessibleActionInterface* actions = accessible->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(box->view()->isVisible());
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(!box->view()->isVisible());
  }

  // The up-down is a spin button over the line count: its value is the position, which a screen
  // reader may also set, within the range, the box showing it as a click on an arrow would.
  void theUpDownIsASpinButtonOverTheLineCount() {
    const std::unique_ptr<QWidget> shown = ShownWindow(QStringLiteral("main"));
    auto* upDown = static_cast<TUpDown*>(Control(*shown, QStringLiteral("UdLines")));
    auto* lines = static_cast<QComboBox*>(Control(*shown, QStringLiteral("CbyEncLines")));
    QAccessibleInterface* accessible = Accessible(upDown);
    QAccessibleValueInterface* value = accessible->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 3000);
    QCOMPARE(value->minimumValue().toInt(), 1);
    QCOMPARE(value->maximumValue().toInt(), 10000);
    QCOMPARE(value->minimumStepSize().toInt(), 1000);
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("3000"));

    value->setCurrentValue(5000);
    QCOMPARE(upDown->Position(), 5000);
    QCOMPARE(lines->currentText(), QStringLiteral("5000"));
    value->setCurrentValue(20000);
    QCOMPARE(upDown->Position(), 10000);
    QCOMPARE(lines->currentText(), QStringLiteral("10000"));
  }

  // The Info dialog's links are links named by their caption, with their address as the
  // description; pressing one (a screen reader's activation) opens it as a click does.
  void linksTellTheirAddress_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("address");
    const TLink email = MakerEmailLink();
    const TLink web = MakerWebLink();
    QTest::newRow("e-mail") << "UrlLabel2" << QString::fromStdString(email.Caption)
                            << QString::fromStdString(email.URL);
    QTest::newRow("web site") << "UrlLabel1" << QString::fromStdString(web.Caption)
                              << QString::fromStdString(web.URL);
  }
  void linksTellTheirAddress() {
    QFETCH(QString, control);
    QFETCH(QString, caption);
    QFETCH(QString, address);
    const std::unique_ptr<QWidget> shown = ShownWindow(QStringLiteral("info"));
    QAccessibleInterface* accessible = Accessible(Control(*shown, control));
    QCOMPARE(accessible->role(), QAccessible::Link);
    QCOMPARE(accessible->text(QAccessible::Name), caption);
    QCOMPARE(accessible->text(QAccessible::Description), address);
    QAccessibleActionInterface* actions = accessible->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    OpenedUrls opened;
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(opened.List, QStringList{address});
    QVERIFY(shown->isVisible());
  }

  // A link's name is its caption as drawn: "&" marks a mnemonic and is not shown, "&&" shows one.
  void aLinksNameIsItsCaptionAsDrawn_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "www.example.org"
                           << "www.example.org";
    QTest::newRow("mnemonic") << "&Website"
                              << "Website";
    QTest::newRow("doubled") << "R&&D"
                             << "R&D";
    QTest::newRow("both") << "R&&D &site"
                          << "R&D site";
  }
  void aLinksNameIsItsCaptionAsDrawn() {
    QFETCH(QString, caption);
    QFETCH(QString, name);
    TUrlLabel label;
    label.SetURL(QStringLiteral("http://www.example.org"));
    label.setText(caption);
    QCOMPARE(Accessible(&label)->text(QAccessible::Name), name);
  }
};

} // namespace korvanta

KORVANTA_TEST_MAIN(korvanta::TAccessibilityTest)
#include "AccessibilityTest.moc"
