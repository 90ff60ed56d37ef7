/*
 * Keeps a number and the text of an associated box in step. A click runs Step, which reads the
 * box, clamps the target and hands it to ChangePosition, where Changing may refuse it before the
 * number is written back. SetPosition joins that path without reading the box, while the range
 * setters and TakeOverAssociatesText alter FPosition directly, with no signal and no text written.
 */
#include "UpDown.h"

#include "Conversions.h"
#include "Exception.h"
#include "Texts.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace korvanta {

namespace {

QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow, const char* name,
                         const QString& accessibleName) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAccessibleName(accessibleName);
  button->setArrowType(arrow);
  // While the button is held, auto-repeat emits clicked again and again, and each one is a full
  // Step.
  button->setAutoRepeat(true);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

} // namespace

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent), FUp(ArrowButton(this, Qt::UpArrow, "UpButton",
                                       QString::fromStdString(Text(TTextId::UpDownMore)))),
      FDown(ArrowButton(this, Qt::DownArrow, "DownButton",
                        QString::fromStdString(Text(TTextId::UpDownLess)))) {
  setFocusPolicy(Qt::NoFocus);
  connect(FUp, &QToolButton::clicked, this, [this] { Step(+1); });
  connect(FDown, &QToolButton::clicked, this, [this] { Step(-1); });
}

// Whatever the new box held is overwritten with the current position; the old box loses the
// filter, so its moves no longer shift this control.
void TUpDown::SetAssociate(QWidget* associate) {
  if (FAssociate != nullptr)
    FAssociate->removeEventFilter(this);
  FAssociate = associate;
  if (FAssociate != nullptr) {
    FAssociate->installEventFilter(this);
    PlaceAtAssociate();
    SetAssociatesText(QString::number(FPosition));
  }
}

void TUpDown::SetMin(int value) {
  FMin = value;
  // The upper bound is at least FMin because std::clamp needs ordered bounds: raising Min to 200
  // while Max is still 100 gives position 200.
  FPosition = std::clamp(FPosition, FMin, std::max(FMin, FMax));
}

void TUpDown::SetMax(int value) {
  FMax = value;
  FPosition = std::clamp(FPosition, std::min(FMin, FMax), FMax);
}

void TUpDown::TakeOverAssociatesText() {
  if (FAssociate == nullptr)
    return;
  const std::string text = AssociatesText().toStdString();
  if (!IsIntegerText(text))
    return;
  try {
    const int value = StrToInt(text);
    if (value >= FMin && value <= FMax)
      FPosition = value;
  } catch (const EConvertError&) {
    // Beyond 32 bits: certainly outside Min..Max, so the last position stands.
  }
}

// Needs Min <= Max, as std::clamp does.
void TUpDown::SetPosition(int value) { ChangePosition(std::clamp(value, FMin, FMax)); }

void TUpDown::Step(int direction) {
  TakeOverAssociatesText();
  // Summed in 64 bits so that a position near the int limit cannot overflow. With "98" in the box,
  // Increment 5 and Max 100, the target 103 becomes 100.
  const long long target = static_cast<long long>(Position()) + direction * FIncrement;
  ChangePosition(static_cast<int>(std::clamp<long long>(target, FMin, FMax)));
}

void TUpDown::ChangePosition(int value) {
  if (value == FPosition)
    return;
  bool allowChange = true;
  // Receivers still see the old Position here; a refusal leaves both the number and the box as
  // they were.
  emit Changing(allowChange);
  if (!allowChange)
    return;
  FPosition = value;
  if (FAssociate != nullptr)
    SetAssociatesText(QString::number(FPosition));
}

QString TUpDown::AssociatesText() const {
  if (const auto* combo = qobject_cast<const QComboBox*>(FAssociate.data()))
    return combo->currentText();
  if (const auto* edit = qobject_cast<const QLineEdit*>(FAssociate.data()))
    return edit->text();
  return {};
}

void TUpDown::SetAssociatesText(const QString& text) {
  if (auto* combo = qobject_cast<QComboBox*>(FAssociate.data()))
    combo->setEditText(text);
  else if (auto* edit = qobject_cast<QLineEdit*>(FAssociate.data()))
    edit->setText(text);
}

// Needs an associate, and the same parent for both, since geometry is relative to the parent.
// QRect::right() is the last pixel inside: left 10 and width 50 give 59, so the control starts at
// 60.
void TUpDown::PlaceAtAssociate() {
  const QRect edge = FAssociate->geometry();
  setGeometry(edge.right() + 1, edge.top(), width(), edge.height());
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
  // The type first: a combo box being destroyed still sends events through this filter, and
  // comparing with the QPointer would cast an object that is no longer a QComboBox.
  if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched == FAssociate)
    PlaceAtAssociate();
  return QWidget::eventFilter(watched, event);
}

void TUpDown::resizeEvent(QResizeEvent* event) {
  // The lower arrow takes the odd pixel: height 25 splits into 12 and 13.
  const int upHeight = height() / 2;
  FUp->setGeometry(0, 0, width(), upHeight);
  FDown->setGeometry(0, upHeight, width(), height() - upHeight);
  QWidget::resizeEvent(event);
}

} // namespace korvanta
