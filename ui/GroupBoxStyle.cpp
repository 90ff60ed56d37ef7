#include "GroupBoxStyle.h"

#include <QPainter>
#include <QStyleOptionGroupBox>

namespace korvanta {

namespace {

constexpr int FrameTop = 6;
constexpr int Radius = 3;
constexpr int TitleLeft = 7;
constexpr int TitlePadding = 2;

// A one-pixel frame with rounded corners, drawn as Qt draws a style sheet's border, edge by edge
// (bottom, right, left, top), each as a filled strip between its corners and the two eighths
// of the corners' circles next to it; so a corner is drawn twice, with antialiasing, which its
// shade depends on.
void DrawRoundedFrame(QPainter* painter, const QRectF& r, const QColor& colour) {
  constexpr qreal d = 2 * Radius - 1; // the arcs' diameter, on the pixels' centres
  const qreal left = r.left(), top = r.top(), right = r.left() + r.width(),
              bottom = r.top() + r.height();
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QPen pen(colour, 1, Qt::SolidLine, Qt::SquareCap);
  const auto strip = [&](qreal x1, qreal y1, qreal x2, qreal y2) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawRect(QRectF(x1, y1, x2 - x1, y2 - y1));
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
  };
  const auto arc = [&](qreal x, qreal y, int start, int span) {
    painter->drawArc(QRectF(x + 0.5, y + 0.5, d, d), start * 16, span * 16);
  };
  // Bottom edge and its corners.
  strip(left + Radius, bottom - 1, right - Radius, bottom);
  arc(left, bottom - 2 * Radius, -90, -45);
  arc(right - 2 * Radius, bottom - 2 * Radius, -90, 45);
  // Right edge.
  strip(right - 1, top + Radius, right, bottom - Radius);
  arc(right - 2 * Radius, top, 45, -45);
  arc(right - 2 * Radius, bottom - 2 * Radius, 315, 45);
  // Left edge.
  strip(left, top + Radius, left + 1, bottom - Radius);
  arc(left, top, 135, 45);
  arc(left, bottom - 2 * Radius, 180, 45);
  // Top edge.
  strip(left + Radius, top, right - Radius, top + 1);
  arc(left, top, 135, -45);
  arc(right - 2 * Radius, top, 45, 45);
  painter->restore();
}

} // namespace

TGroupBoxStyle::TGroupBoxStyle() = default;

QRect TGroupBoxStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                     SubControl subControl, const QWidget* widget) const {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || box == nullptr)
    return QProxyStyle::subControlRect(control, option, subControl, widget);
  const QRect frame = box->rect.adjusted(0, FrameTop, 0, 0);
  switch (subControl) {
  case SC_GroupBoxFrame: return frame;
  case SC_GroupBoxContents: return frame.adjusted(1, 1, -1, -1);
  case SC_GroupBoxLabel: {
    // As wide as the title and one space; the title is centred in it.
    const int width = box->fontMetrics.size(0, box->text + QLatin1Char(' ')).width();
    return visualRect(box->direction, box->rect,
                      QRect(box->rect.left() + TitleLeft + TitlePadding, box->rect.top(), width,
                            box->fontMetrics.height()));
  }
  default: return {};
  }
}

void TGroupBoxStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || box == nullptr)
    return QProxyStyle::drawComplexControl(control, option, painter, widget);
  const QColor frameColour = box->palette.color(QPalette::Mid);
  const QRect frame = subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget);
  if (box->text.isEmpty()) {
    DrawRoundedFrame(painter, frame, frameColour);
    return;
  }
  const QRect label = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
  painter->save();
  painter->setClipRegion(QRegion(box->rect) - label.adjusted(-TitlePadding, 0, TitlePadding, 0));
  DrawRoundedFrame(painter, frame, frameColour);
  painter->restore();
  int alignment = Qt::AlignCenter | Qt::TextShowMnemonic;
  if (!styleHint(SH_UnderlineShortcut, box, widget))
    alignment |= Qt::TextHideMnemonic;
  drawItemText(painter, label, alignment, box->palette, box->state & State_Enabled, box->text,
               QPalette::WindowText);
}

} // namespace korvanta
