#pragma once
// A label that looks like a link (blue, underlined, the hand cursor) and opens its URL with the
// desktop's handler when clicked with the left button. Promoted from QLabel in Designer; a form
// sets URL as a dynamic property, which reaches SetURL.
//   - Its caption follows the shared caption rules (core/UrlCaption.h).
//   - Captions are drawn with mnemonics: "&" is hidden and underlines the next character,
//     "&&" draws one "&". The label sizes itself to its caption.
//   - Its font is its own from construction on: a later change of the parent's font passes it by.
#include "UrlCaption.h"

#include <QLabel>

namespace korvanta {

class TUrlLabel : public QLabel {
  Q_OBJECT
  Q_PROPERTY(QString URL READ URL WRITE SetURL)

public:
  explicit TUrlLabel(QWidget* parent = nullptr);

  QString URL() const { return QString::fromStdString(FCaption.URL()); }
  void SetURL(const QString& value);

  // Hides QLabel::setText so that every caption change, also from a form, goes through the
  // caption rules; QLabel's own setText is not virtual.
  void setText(const QString& caption);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // Opens the URL exactly as stored; whether that works is not reported.
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void CaptionChanged();

  TUrlCaption FCaption;
  bool FPressed = false;
};

} // namespace korvanta
