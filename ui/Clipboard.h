#pragma once
// Putting a text on the system clipboard, replacing what it held.
#include <QString>

#include <functional>

namespace korvanta {

// Stores text as plain text; raises Exception "Cannot open clipboard" when the clipboard does not
// take it.
void SetClipboardText(const QString& text);

// What SetClipboardText does: the system clipboard unless a test has put a recorder here.
extern std::function<void(const QString&)> ClipboardWriter;

} // namespace korvanta
