#pragma once
// When the Qt windows' exit checks run. A check runs when the focus has moved from its box
// to another control of the same window: by Tab, by a click, by a mnemonic that focuses a
// control. Another window or a popup taking the focus is no exit; neither is a shortcut or a push
// button's mnemonic, as those do not move the focus at all. A check that gives the focus back
// (TakeFocusBack) also stops the mouse press that tried to move it, so that the button it was
// meant for is not clicked.
#include <QObject>

#include <functional>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QWidget;

namespace korvanta {

// The windows' error colour: a box that fails its check in red, or back in its normal colour;
// a result in red with the hint as its tooltip, or in its normal colour without one.
void PaintRed(QWidget* box, bool red);
void ShowHintInRed(QLabel* result, const QString& hint);

class TExitCheck final : public QObject {
public:
  explicit TExitCheck(QWidget* window) : FWindow(window) {}

  // check runs when the focus leaves box; what it raises goes to the error box.
  void Watch(QWidget* box, std::function<void()> check);

  // Gives the focus back to box from within its check; the box that loses it again is not
  // checked for that, so two boxes with bad texts do not hand the focus to and fro.
  void TakeFocusBack(QWidget* box);

private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void SwallowNextMousePress();

  QWidget* FWindow;
  std::vector<std::pair<QObject*, std::function<void()>>> FChecks;
  bool FTakingFocusBack = false;
  bool FSwallowMousePress = false;
};

} // namespace korvanta
