#include "ErrorBox.h"

#include "Application.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace korvanta {

std::string ErrorBoxText(std::string message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
    message += '.';
  return message;
}

void ShowErrorBox(const std::string& message) {
  QPointer<QWidget> focus = QApplication::focusWidget();
  QMessageBox box(QMessageBox::Critical, TApplication::Title(),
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
