// The yardsticks for korvanta's start-up, all plain Qt Widgets windows of the same size and title:
//   bare_window          nothing in it
//   bare_window --label  one line of text, which is what any window with text pays for fonts and
//                        text layout
//   bare_window --form   the same form as korvanta's main window, written plainly: the same
//                        controls with the same texts (the catalogue's, as the build compiled
//                        them in, in the language korvanta takes from the locale), lists, places
//                        and sizes, in the same style and font, and nothing else (no translator,
//                        settings, icons, style sheet, custom widgets, frame or screen queries,
//                        accessible interfaces)
#include "TextIds.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

// Every text of every language, compiled in as the core has them; nothing of the core's code.
namespace korvanta {
namespace {
#include "TextCatalogue.inc"
} // namespace
} // namespace korvanta

namespace {

using korvanta::TTextId;

// A locale's or a LANGUAGE entry's language: "de" of "de_AT.UTF-8".
std::string_view LanguageOf(std::string_view name) {
  return name.substr(0, name.find_first_of("_.@"));
}

// The catalogue's language as korvanta takes it from the locale: LANGUAGE's list, then the
// messages locale's language; Dutch, the program's own, under C or POSIX; English where the
// catalogue has none of them.
std::size_t LanguageIndex() {
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
      locale = value;
      break;
    }
  if (LanguageOf(locale).empty() || locale == "C" || locale.rfind("C.", 0) == 0 ||
      locale == "POSIX")
    return 0;
  const char* list = std::getenv("LANGUAGE");
  std::string asked = list != nullptr ? list : "";
  asked += ":" + std::string(locale);
  for (std::size_t at = 0; at < asked.size();) {
    const std::size_t end = std::min(asked.find(':', at), asked.size());
    const std::string_view code = LanguageOf(std::string_view(asked).substr(at, end - at));
    for (std::size_t index = 0; index < korvanta::Codes.size(); ++index)
      if (korvanta::Codes[index] == code)
        return index;
    at = end + 1;
  }
  for (std::size_t index = 0; index < korvanta::Codes.size(); ++index)
    if (korvanta::Codes[index] == "en")
      return index;
  return 0;
}

const std::size_t Language = LanguageIndex();

QString Text(TTextId id) {
  const std::string_view text = korvanta::Texts[Language][static_cast<std::size_t>(id)];
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* Label(QWidget* parent, const QString& text, QRect place, Qt::Alignment alignment) {
  auto* label = new QLabel(text, parent);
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

QPushButton* Button(QWidget* parent, const QString& text, QRect place) {
  auto* button = new QPushButton(text, parent);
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
  input->setGeometry(8, 8, 325, 121);
  Label(input, Text(TTextId::MainDesiredSize), {11, 21, 166, 13}, Qt::AlignRight);
  Label(input, Text(TTextId::MainLines), {93, 53, 84, 13}, Qt::AlignRight);
  Combo(input, {184, 16, 69, 21}, true, {"5", "10", "15", "20", "25", "30", "35", "40", "45", "50"},
        "15");
  Combo(input, {260, 16, 57, 21}, false, {"Bytes", "KB", "MB"}, "MB");
  Combo(input, {184, 48, 69, 21}, true, {"3000", "4000", "5000"}, "3000");
  ToolButton(input, {253, 48, 17, 10}, Qt::UpArrow);
  ToolButton(input, {253, 58, 17, 11}, Qt::DownArrow);
  Button(input, Text(TTextId::MainCalculate), {8, 80, 309, 25});

  auto* output = new QGroupBox(Text(TTextId::MainResults), window);
  output->setGeometry(8, 136, 325, 105);
  Label(output, Text(TTextId::MainRarSize), {22, 21, 139, 13}, Qt::AlignRight);
  Label(output, Text(TTextId::MainBlockSize), {80, 45, 81, 13}, Qt::AlignRight);
  Label(output, Text(TTextId::MainBlockCount), {9, 69, 152, 13}, Qt::AlignRight);
  Label(output, QStringLiteral("---"), {171, 69, 9, 13}, Qt::AlignLeft);
  ReadOnlyEdit(output, {168, 16, 81, 21});
  ReadOnlyEdit(output, {168, 40, 81, 21});
  CopyButton(output, {256, 16, 23, 22});
  CopyButton(output, {256, 40, 23, 22});

  Button(window, Text(TTextId::MainInfo), {8, 248, 75, 25});
  Button(window, Text(TTextId::MainHelp), {88, 248, 75, 25});
  Button(window, Text(TTextId::MainPost), {168, 248, 75, 25});
  Button(window, Text(TTextId::MainClose), {252, 248, 81, 25});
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
  window.setFixedSize(340, 279);
  if (arguments.contains(QStringLiteral("--label")))
    (new QLabel(Text(TTextId::MainDesiredSize), &window))->move(19, 32);
  if (form)
    BuildForm(&window);
  window.show();
  return QApplication::exec();
}
