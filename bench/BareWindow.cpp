// The yardsticks for korvanta's start-up, all plain Qt Widgets windows of the same size and title:
//   bare_window          nothing in it
//   bare_window --label  one line of text, which is what any window with text pays for fonts and
//                        text layout
//   bare_window --form   the same form as korvanta's main window, written plainly: the same
//                        controls with the same texts (Dutch, as korvanta shows them under the
//                        benchmark's locale), lists, places and sizes, in the same style and font,
//                        and nothing else (no translations, settings, icons, style sheet, custom
//                        widgets, frame or screen queries, accessible interfaces)
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace {

QLabel* Label(QWidget* parent, const char* text, QRect place, Qt::Alignment alignment) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setAlignment(alignment | Qt::AlignVCenter);
  // As wide as its text, the right-aligned ones keeping their right edge.
  const int width = label->sizeHint().width();
  const int left = alignment & Qt::AlignRight ? place.right() + 1 - width : place.left();
  label->setGeometry(left, place.top(), width, place.height());
  return label;
}

QComboBox* Combo(QWidget* parent, QRect place, bool editable, const QStringList& items,
                 const QString& text) {
  auto* combo = new QComboBox(parent);
  combo->setGeometry(place);
  combo->setEditable(editable);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->addItems(items);
  if (editable)
    combo->setEditText(text);
  else
    combo->setCurrentText(text);
  return combo;
}

QPushButton* Button(QWidget* parent, const char* text, QRect place) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setGeometry(place);
  button->setAutoDefault(true);
  return button;
}

QToolButton* ToolButton(QWidget* parent, QRect place, Qt::ArrowType arrow) {
  auto* button = new QToolButton(parent);
  button->setGeometry(place);
  button->setArrowType(arrow);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// A copy button: flat until the mouse is over it; the glyph is left out.
QToolButton* CopyButton(QWidget* parent, QRect place) {
  QToolButton* button = ToolButton(parent, place, Qt::NoArrow);
  button->setAutoRaise(true);
  return button;
}

QLineEdit* ReadOnlyEdit(QWidget* parent, QRect place) {
  auto* edit = new QLineEdit(parent);
  edit->setGeometry(place);
  edit->setReadOnly(true);
  return edit;
}

void BuildForm(QWidget* window) {
  auto* input = new QGroupBox(window);
  input->setGeometry(8, 8, 313, 121);
  Label(input, "Gewenste grootte RAR bestanden:", {11, 24, 166, 13}, Qt::AlignRight);
  Label(input, "Aantal yEnc lines:", {93, 56, 84, 13}, Qt::AlignRight);
  Combo(input, {184, 16, 57, 21}, true, {"5", "10", "15", "20", "25", "30", "35", "40", "45", "50"},
        "15");
  Combo(input, {248, 16, 57, 21}, false, {"Bytes", "KB", "MB"}, "MB");
  Combo(input, {184, 48, 57, 21}, true, {"3000", "4000", "5000"}, "3000");
  ToolButton(input, {241, 48, 17, 10}, Qt::UpArrow);
  ToolButton(input, {241, 58, 17, 11}, Qt::DownArrow);
  Button(input, "&Bereken meest efficiënte instellingen", {8, 80, 297, 25});

  auto* output = new QGroupBox(QString::fromUtf8("Meest efficiënte instellingen"), window);
  output->setGeometry(8, 136, 313, 105);
  Label(output, "RAR bestandsgrootte (bytes):", {24, 24, 139, 13}, Qt::AlignRight);
  Label(output, "PAR2 block size:", {80, 48, 81, 13}, Qt::AlignRight);
  Label(output, "Aantal blocks per RAR bestand:", {9, 72, 152, 13}, Qt::AlignRight);
  Label(output, "---", {168, 72, 9, 13}, Qt::AlignLeft);
  ReadOnlyEdit(output, {168, 16, 81, 21});
  ReadOnlyEdit(output, {168, 40, 81, 21});
  CopyButton(output, {256, 16, 23, 22});
  CopyButton(output, {256, 40, 23, 22});

  Button(window, "&Info", {8, 248, 75, 25});
  Button(window, "&Help", {88, 248, 75, 25});
  Button(window, "&Sluiten", {240, 248, 81, 25});
}

} // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QStringList arguments = QApplication::arguments();
  const bool form = arguments.contains(QStringLiteral("--form"));
  if (form) {
    QApplication::setStyle(QStringLiteral("Fusion"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);
  }
  QWidget window;
  window.setWindowTitle(QStringLiteral("Korvanta"));
  window.setFixedSize(328, 279);
  if (arguments.contains(QStringLiteral("--label")))
    (new QLabel(QStringLiteral("Gewenste grootte RAR bestanden:"), &window))->move(19, 32);
  if (form)
    BuildForm(&window);
  window.show();
  return QApplication::exec();
}
