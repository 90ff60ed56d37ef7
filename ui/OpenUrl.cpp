/*
 * Hands a strictly parsed address to Qt's desktop services to open.
 */
#include "OpenUrl.h"

#include <QDesktopServices>
#include <QUrl>

namespace korvanta {

void OpenUrl(const QString& address) { QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode)); }

} // namespace korvanta
