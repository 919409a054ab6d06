/*
 * Converts between design pixels, stored units and display units, and centres the canvas on a
 * display. The functions keep no state; FitCanvas builds on FitControl and RoundHalfEven. The
 * conversions round in different ways, so exchanging one for another can shift a result by a unit.
 */
#include "app/Geometry.h"

#include <cmath>

namespace ombrix {

// Halves round away from zero: 10.5 pixels are 157.5 units and become 158.
qint32 ToUnits(double designPixels)
{
    return static_cast<qint32>(std::llround(designPixels * DesignUnitsPerPixel));
}

float ScaleToScreen(qint16 units, double unitsPerPixelX)
{
    return static_cast<float>(unitsPerPixelX * (units / double(DesignUnitsPerPixel)));
}

qint64 RoundHalfEven(double v)
{
    return static_cast<qint64>(std::nearbyint(v));
}

namespace {
// Floor moves negative values down too: -1 unit at t = 12 is -0.8 and becomes -1, not 0.
qint64 scaled(qint64 v, double t)
{
    return static_cast<qint64>(std::floor(v / double(DesignUnitsPerPixel) * t));
}
} // namespace

UnitRect FitControl(qint32 left, qint32 top, qint32 width, qint32 height, double tx, double ty)
{
    return {scaled(left, tx), scaled(top, ty), scaled(width, tx), scaled(height, ty)};
}

// At 15 units per pixel a 1024 x 768 display gives offX = (15360 - 9600) / 2 = 2880 and offY =
// (11520 - 7200) / 2 = 2160. A display smaller than the canvas gives negative offsets.
CanvasFit FitCanvas(double displayW, double displayH, double tx, double ty, qint32 canvasTopUnits)
{
    CanvasFit f;
    // The difference is rounded first; the halving truncates toward zero.
    f.offY = RoundHalfEven(displayH * ty - CanvasHeight * ty) / 2;
    f.offX = RoundHalfEven(displayW * tx - CanvasWidth * tx) / 2;
    const UnitRect placed = FitControl(0, canvasTopUnits, CanvasWidth * DesignUnitsPerPixel,
                                       CanvasHeight * DesignUnitsPerPixel, tx, ty);
    f.canvas.height = static_cast<qint64>(CanvasHeight * ty);
    f.canvas.width = static_cast<qint64>(CanvasWidth * tx);
    constexpr double unit = DesignUnitsPerPixel;
    f.canvas.left = static_cast<qint64>(std::floor(placed.left / unit * tx + f.offX));
    f.canvas.top = static_cast<qint64>(std::floor(placed.top / unit * ty + f.offY));
    return f;
}

} // namespace ombrix
