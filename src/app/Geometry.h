#pragma once

#include <QRectF>
#include <QSizeF>
#include <QtGlobal>

namespace ombrix {

// Design values are stored in units of 1/15 pixel of the 640 x 480 canvas; the display has
// its own units per pixel on each axis (15 on a standard display, 1440 / logical DPI).
constexpr int DesignUnitsPerPixel = 15;
// A display unit is a twip: 1440 to the inch. At 120 dots per inch a pixel is 12 of them.
constexpr double UnitsPerInch = 1440;
constexpr double LargeDpiUnitsPerPixel = 12;
// Units per pixel are computed from the display's DPI, so they are compared with a tolerance.
inline bool SameUnitsPerPixel(double a, double b)
{
    return qFuzzyCompare(a, b);
}
constexpr int CanvasWidth = 640;
constexpr int CanvasHeight = 480;

// Design pixels (fractions allowed) to stored units.
qint32 ToUnits(double designPixels);

// A design value in units to display units, the same factor for both axes.
float ScaleToScreen(qint16 units, double unitsPerPixelX);

// Halves go to the even neighbour, as the display arithmetic always did.
qint64 RoundHalfEven(double v);

struct UnitRect {
    qint64 left = 0;
    qint64 top = 0;
    qint64 width = 0;
    qint64 height = 0;
    bool operator==(const UnitRect&) const = default;
};

// One control's place on the display, in display units: each value is floor(v / 15 * t).
UnitRect FitControl(qint32 left, qint32 top, qint32 width, qint32 height, double tx, double ty);

struct CanvasFit {
    qint64 offX = 0; // centring offsets, display units
    qint64 offY = 0;
    UnitRect canvas; // the canvas on the display, display units
};

// Places the 640 x 480 canvas on a display of displayW x displayH pixels. canvasTopUnits is
// the canvas's designed top (0, or -45 for the screens designed 3 pixels higher).
CanvasFit FitCanvas(double displayW, double displayH, double tx, double ty,
                    qint32 canvasTopUnits = 0);

} // namespace ombrix
