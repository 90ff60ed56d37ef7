/*
 * Resizes a label to its text in place.
 */
#include "FitLabel.h"

#include <QLabel>

#include <algorithm>

namespace korvanta {

void FitLabelToText(QLabel* label) {
  const QRect old = label->geometry();
  const QSize text = label->sizeHint();
  // QRect::right() is left + width - 1: left 10, width 50 and text 30 give 59 + 1 - 30 = 30.
  const int left =
      (label->alignment() & Qt::AlignRight) ? old.right() + 1 - text.width() : old.left();
  label->setGeometry(left, old.top(), text.width(), std::max(old.height(), text.height()));
}

} // namespace korvanta
