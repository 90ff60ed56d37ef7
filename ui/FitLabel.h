#pragma once
// Labels that size themselves to their text, as the forms' labels do.
#include <vector>

class QLabel;
class QWidget;

namespace korvanta {

// Gives the label the width of its text and at least the height its text needs. A
// right-aligned label keeps its right edge, so the text ends where the form put it whatever
// the font's widths.
void FitLabelToText(QLabel* label);

// A word-wrapped label with a band of the form of its own, which may be empty: as high as its
// text, and no band at all without text, what lies below it (in its parent, and below the
// parent in the window) moving up or down, and its parents and the window growing or shrinking
// by as much. Without text the widgets below it stand where it starts. Any other widget (a
// button shown at times) has its band so while it is hidden, its own height while shown.
class TTextBand {
public:
  // With the widgets where the form puts them: the band is the label's area and the gap under
  // it, up to the widgets below. With a shownGap the band takes no room in the form (a text
  // placed between two rows that stand together without it), and shownGap is the gap under the
  // text while there is one.
  void Measure(QWidget* widget, int shownGap = 0);
  // Once the text has changed, or the widget has been shown or hidden.
  void Fit();

private:
  int Needed() const;

  QWidget* FWidget = nullptr;
  int FHeight = 0; // a widget's own, as the form has it
  std::vector<QWidget*> FBelow, FAround;
  int FBand = 0; // from the label's top to the widgets below, now
  int FGap = 0;  // the form's, between the label and the widgets below
};

} // namespace korvanta
