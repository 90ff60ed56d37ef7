#pragma once
// Putting a text on the system clipboard, replacing what it held.
#include <QString>

namespace korvanta {

// Stores text as plain text; raises Exception "Cannot open clipboard" when the clipboard does not
// take it.
void SetClipboardText(const QString& text);

} // namespace korvanta
