#pragma once
// Opening an address (a web page, a mail address) with the program the desktop has for it, or
// with the handler registered for its scheme (QDesktopServices::setUrlHandler).
#include <QString>

namespace korvanta {

// Never through a shell, and silent: an address that nothing can open is not reported.
void OpenUrl(const QString& address);

} // namespace korvanta
