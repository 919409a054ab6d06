#pragma once

#include <QPoint>
#include <QSize>

class QScreen;
class QWidget;

namespace ombrix {

// Qt lays widgets out on its logical grid: at a scale factor of N a child widget can only
// start on every N-th pixel of the display. These reach below that grid where the window
// system allows it (X11); elsewhere they answer false or an empty size and nothing moves.

// True where PlaceNativeChild can place windows (X11).
bool CanPlaceNativeChildren();

// The display's size in its own pixels.
QSize NativeScreenSize(const QScreen& screen);

// Gives the child widget a window of its own and puts it at pos, in pixels of the display,
// relative to its top-level window. Qt's own idea of the widget's place stays on its grid,
// within a pixel of the grid, which is all that input needs.
bool PlaceNativeChild(QWidget& child, QPoint pos);

} // namespace ombrix
