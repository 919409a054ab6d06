#pragma once

#include <QRect>

class QAbstractItemView;
class QAccessibleInterface;
class QComboBox;
class QWidget;

namespace ombrix {

// Where a rectangle in the application's pixels lies in the display's own pixels: what
// screen readers and magnifiers work in, larger when the catalogue is drawn at 2x or 3x.
QRect ToDisplayPixels(const QWidget* w, const QRect& r);

// A list of lines (the order list, a drop-down's open list) as a screen reader sees it: a
// list whose lines are list items with their text, their chosen state and their place on
// the display.
QAccessibleInterface* MakeLinesAccessible(QAbstractItemView* view);

// A drop-down: a combo box whose value is its chosen line, which opens and closes by its
// action, with its open list as its child.
QAccessibleInterface* MakeDropDownAccessible(QComboBox* box);

} // namespace ombrix
