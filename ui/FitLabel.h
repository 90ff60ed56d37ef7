#pragma once
// Labels that size themselves to their text, as the forms' labels do.
class QLabel;

namespace korvanta {

// Gives the label the width of its text and at least the height its text needs. A
// right-aligned label keeps its right edge, so the text ends where the form put it whatever
// the font's widths.
void FitLabelToText(QLabel* label);

} // namespace korvanta
