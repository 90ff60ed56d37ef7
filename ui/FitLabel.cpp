/*
 * Fits labels to their text and shifts the form around them. Measure records which widgets lie
 * below the band at each level up to the window; Fit then applies only the difference from the
 * current band, so repeated calls do not add up.
 */
#include "FitLabel.h"

#include <QLabel>

#include <algorithm>

namespace korvanta {

void FitLabelToText(QLabel* label) {
  const QRect old = label->geometry();
  const QSize text = label->sizeHint();
  // QRect::right() is left + width - 1, hence the + 1: a label at 10, 50 wide, with text 30 wide
  // moves to 30 and still ends at 60.
  const int left =
      (label->alignment() & Qt::AlignRight) ? old.right() + 1 - text.width() : old.left();
  label->setGeometry(left, old.top(), text.width(), std::max(old.height(), text.height()));
}

void TTextBand::Measure(QWidget* widget, int shownGap) {
  FWidget = widget;
  FHeight = widget->height();
  FBelow.clear();
  FAround.clear();
  QWidget* window = widget->window();
  for (QWidget* level = widget; level != window; level = level->parentWidget()) {
    const int bottom = level->y() + level->height();
    int next = bottom;
    bool first = true;
    for (QWidget* sibling :
         level->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (sibling != level && sibling->y() >= bottom) {
        FBelow.push_back(sibling);
        next = first ? sibling->y() : std::min(next, sibling->y());
        first = false;
      }
    if (level == widget) {
      FBand = shownGap > 0 ? 0 : next - widget->y();
      FGap = shownGap > 0 ? shownGap : next - bottom;
    } else {
      FAround.push_back(level);
    }
  }
}

int TTextBand::Needed() const {
  if (const auto* label = qobject_cast<const QLabel*>(FWidget))
    return label->text().isEmpty() ? 0 : label->heightForWidth(label->width());
  return FWidget->isHidden() ? 0 : FHeight;
}

void TTextBand::Fit() {
  const int needed = Needed();
  const int band = needed > 0 ? needed + FGap : 0;
  // With a label 20 high and a gap of 6 the band is 26; text needing 40 makes it 46, a change of
  // 20, and clearing it then gives -46.
  const int change = band - FBand;
  if (qobject_cast<QLabel*>(FWidget) != nullptr)
    FWidget->resize(FWidget->width(), needed);
  if (change == 0)
    return;
  FBand = band;
  for (QWidget* below : FBelow)
    below->move(below->x(), below->y() + change);
  for (QWidget* around : FAround)
    around->resize(around->width(), around->height() + change);
  QWidget* window = FWidget->window();
  window->setFixedHeight(window->height() + change);
}

} // namespace korvanta
