#include "OpenUrl.h"

#include <QDesktopServices>
#include <QUrl>

namespace korvanta {

namespace {

void OpenWithDesktop(const QString& address) {
  QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

} // namespace

std::function<void(const QString&)> UrlOpener = &OpenWithDesktop;

void OpenUrl(const QString& address) { UrlOpener(address); }

} // namespace korvanta
