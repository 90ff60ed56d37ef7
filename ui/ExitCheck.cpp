#include "ExitCheck.h"

#include "ErrorBox.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QTimer>

#include <algorithm>

namespace korvanta {

void PaintRed(QWidget* box, bool red) {
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base,
                   red ? QColor(Qt::red) : QApplication::palette(box).color(QPalette::Base));
  box->setPalette(palette);
}

void ShowHintInRed(QLabel* result, const QString& hint) {
  QPalette palette = result->palette();
  palette.setColor(QPalette::WindowText,
                   hint.isEmpty() ? QApplication::palette(result).color(QPalette::WindowText)
                                  : QColor(Qt::red));
  result->setPalette(palette);
  result->setToolTip(hint);
}

void TExitCheck::Watch(QWidget* box, std::function<void()> check) {
  FChecks.emplace_back(box, std::move(check));
  box->installEventFilter(this);
}

void TExitCheck::TakeFocusBack(QWidget* box) {
  if (QWidget* popup = QApplication::activePopupWidget())
    popup->close();
  FTakingFocusBack = true;
  box->setFocus(Qt::OtherFocusReason);
  FTakingFocusBack = false;
}

bool TExitCheck::eventFilter(QObject* watched, QEvent* event) {
  if (FSwallowMousePress && watched->isWidgetType() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    // The press that tried to move the focus out of a box that failed its check.
    FSwallowMousePress = false;
    return true;
  }
  if (event->type() != QEvent::FocusOut || FTakingFocusBack)
    return false;
  const auto check = std::find_if(FChecks.begin(), FChecks.end(),
                                  [watched](const auto& entry) { return entry.first == watched; });
  if (check == FChecks.end())
    return false;
  const auto reason = static_cast<QFocusEvent*>(event)->reason();
  const QWidget* next = QApplication::focusWidget();
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || next == nullptr ||
      next == watched || next->window() != FWindow)
    return false;
  // The box first finishes its own focus-out, so that it is in order when the check gives it
  // the focus back.
  watched->event(event);
  const bool byMouse = reason == Qt::MouseFocusReason;
  Guarded([&] {
    check->second();
    if (byMouse && QApplication::focusWidget() == watched)
      SwallowNextMousePress();
  });
  return true;
}

// The press arrives right after the focus change it caused; should none come, the next round
// of the event loop forgets about it.
void TExitCheck::SwallowNextMousePress() {
  FSwallowMousePress = true;
  qApp->installEventFilter(this);
  QTimer::singleShot(0, this, [this] {
    FSwallowMousePress = false;
    qApp->removeEventFilter(this);
  });
}

} // namespace korvanta
