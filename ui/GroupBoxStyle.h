#pragma once
// The group boxes' look on the main window: a frame of one pixel in the palette's mid colour with
// corners rounded by 3 pixels, 6 pixels below the box's top, and the title on that frame's top
// edge, 7 pixels in, where the frame gives way to it with 2 pixels on either side. Everything
// else is the application's style. Titles are plain text: the window's have no mnemonic.
//
// A style sheet said the same, but a style sheet on the window puts every control below it
// through Qt's style sheet machinery (rules looked up, and palettes and fonts resolved, for each
// one when it is polished and painted), which took a tenth of the start-up; this style serves
// the group boxes alone, pixel for pixel as that style sheet drew them.
#include <QProxyStyle>

namespace korvanta {

class TGroupBoxStyle final : public QProxyStyle {
public:
  TGroupBoxStyle();

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                       SubControl subControl, const QWidget* widget = nullptr) const override;
};

} // namespace korvanta
