#include "Clipboard.h"

#include "Exception.h"

#include <QClipboard>
#include <QGuiApplication>

namespace korvanta {

void SetClipboardText(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard != nullptr)
    clipboard->setText(text, QClipboard::Clipboard);
  // QClipboard reports no failure; what it hands back is the only proof that it took the text.
  if (clipboard == nullptr || clipboard->text(QClipboard::Clipboard) != text)
    throw Exception("Cannot open clipboard");
}

} // namespace korvanta
