#include "Application.h"

#include "Accessibility.h"
#include "ErrorBox.h"
#include "Translation.h"

#include <QFont>

namespace korvanta {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The forms are laid out in pixels for an 11-pixel sans serif; a pixel size keeps every text
  // within its control whatever the screen's DPI, and one style everywhere keeps the controls'
  // paddings as the forms were checked with, whatever the desktop's own style would add.
  setStyle(QStringLiteral("Fusion"));
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  setFont(font);
  InstallAccessibleInterfaces();
  InstallTextCatalogue();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowErrorBox("");
  }
  return false;
}

} // namespace korvanta
