#include "ErrorBox.h"

#include "ErrorBoxText.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace korvanta {

void ShowErrorBox(const std::string& message) {
  QPointer<QWidget> focus = QApplication::focusWidget();
  // The title is not made Qt's application display name, which the X11 and Wayland platforms
  // would append to every other window's title ("Info — Korvanta").
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(ApplicationTitle),
                  QString::fromStdString(ErrorBoxText(message)), QMessageBox::Ok,
                  QApplication::activeWindow());
  // A message quotes what the user typed, which is shown as typed, never as markup.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  if (focus != nullptr && focus->isVisible()) {
    focus->activateWindow();
    focus->setFocus(Qt::ActiveWindowFocusReason);
  }
}

void ShowException(const std::exception& error) { ShowErrorBox(error.what()); }

} // namespace korvanta
