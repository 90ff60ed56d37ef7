/*
 * Draws a caption as an underlined blue link and opens the stored URL on a left click. Setting the
 * URL or the caption goes through FCaption, and only when that reports a change is the label's
 * text replaced and its size fitted again. Measuring and painting both use the mnemonic flag, so
 * the size matches what is drawn.
 */
#include "UrlLabel.h"

#include "OpenUrl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace korvanta {

TUrlLabel::TUrlLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  QFont own = font();
  own.setUnderline(true);
  own.setBold(false);
  own.setItalic(false);
  own.setStrikeOut(false);
  // Every attribute counts as set, so the label keeps this font whatever its parent does.
  own.setResolveMask(QFont::AllPropertiesResolved);
  setFont(own);
  QPalette palette;
  palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
  setPalette(palette);
  setCursor(Qt::PointingHandCursor);
}

void TUrlLabel::SetURL(const QString& value) {
  if (FCaption.SetURL(value.toStdString()))
    CaptionChanged();
}

void TUrlLabel::setText(const QString& caption) {
  if (FCaption.SetCaption(caption.toStdString()))
    CaptionChanged();
}

void TUrlLabel::CaptionChanged() {
  // The base class's setText, since this class's own would feed the caption back into FCaption as
  // if a caller had set it.
  QLabel::setText(QString::fromStdString(FCaption.Caption()));
  updateGeometry();
  adjustSize();
  update();
}

QSize TUrlLabel::sizeHint() const {
  const QMargins margins = contentsMargins();
  const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text());
  return textSize.grownBy(margins);
}

QSize TUrlLabel::minimumSizeHint() const { return sizeHint(); }

void TUrlLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextShowMnemonic,
                        palette(), isEnabled(), text(), foregroundRole());
}

void TUrlLabel::mousePressEvent(QMouseEvent* event) {
  FPressed = event->button() == Qt::LeftButton;
  QLabel::mousePressEvent(event);
}

void TUrlLabel::mouseReleaseEvent(QMouseEvent* event) {
  // Press and release must both be the left button, with the release inside the label: dragging
  // off before letting go opens nothing.
  const bool click =
      FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  FPressed = false;
  QLabel::mouseReleaseEvent(event);
  if (click)
    OpenUrl(URL());
}

} // namespace korvanta
