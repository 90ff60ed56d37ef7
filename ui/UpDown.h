#pragma once
// An up-down control: two small arrow buttons that step a whole-number position and write it
// into an associated box (a combo box or a line edit), which stays the place where the user sees
// and types the number.
//   - TakeOverAssociatesText makes the associate's text the position when that text is a whole
//     number within Min..Max, and otherwise keeps the last position; stepping does so first.
//     This is how the position is read (as the native control does when asked for it), so a
//     number typed but never read leaves the position as it was.
//   - Every change of position writes its decimal text into the associate (plain digits, never
//     grouped).
//   - Changing is emitted before a change and may refuse it; setting the position it already
//     has does nothing, not even that.
//   - The position stays within Min..Max; the arrows step by Increment and do not wrap.
// It never takes the focus: the arrows are for the mouse, the associate for the keyboard. Screen
// readers see it as a spin button named like its associate (Accessibility.h), with the arrows
// named "Meer" and "Minder".
#include <QComboBox>
#include <QPointer>
#include <QWidget>

class QToolButton;

namespace korvanta {

class TUpDown : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Min READ Min WRITE SetMin)
  Q_PROPERTY(int Max READ Max WRITE SetMax)
  Q_PROPERTY(int Increment READ Increment WRITE SetIncrement)
  Q_PROPERTY(int Position READ Position WRITE SetPosition)

public:
  explicit TUpDown(QWidget* parent = nullptr);

  // Sits at the right edge of the associate, as high as it: a QComboBox or a QLineEdit.
  void SetAssociate(QWidget* associate);
  QWidget* Associate() const { return FAssociate; }
  // At the associate again, after a form moved both (it follows each move of the associate).
  void PlaceAtAssociate();

  int Min() const { return FMin; }
  void SetMin(int value);
  int Max() const { return FMax; }
  void SetMax(int value);
  int Increment() const { return FIncrement; }
  void SetIncrement(int value) { FIncrement = value; }

  // The position as it stands, without looking at the associate's text.
  int Position() const { return FPosition; }
  void SetPosition(int value);
  void TakeOverAssociatesText();

signals:
  void Changing(bool& allowChange);

private:
  void Step(int direction);
  void ChangePosition(int value);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  QString AssociatesText() const;
  void SetAssociatesText(const QString& text);

  QPointer<QWidget> FAssociate;
  QToolButton* FUp;
  QToolButton* FDown;
  int FMin = 0;
  int FMax = 100;
  int FIncrement = 1;
  int FPosition = 0;
};

} // namespace korvanta
