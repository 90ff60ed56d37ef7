#pragma once
// Opening an address (a web page, a mail address) with the program the desktop has for it.
#include <QString>

#include <functional>

namespace korvanta {

// Never through a shell, and silent: an address that nothing can open is not reported.
void OpenUrl(const QString& address);

// What OpenUrl does: QDesktopServices unless a test has put a recorder here.
extern std::function<void(const QString&)> UrlOpener;

} // namespace korvanta
