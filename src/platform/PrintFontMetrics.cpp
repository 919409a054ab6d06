/*
 * Measures text with Qt's font metrics on a given paint device and converts the results from the
 * device's dots to 1/1440 inch. Without a device every measurement is 0. The device is held by a
 * bare pointer and must outlive this object.
 */
#include "platform/PrintFontMetrics.h"

#include <QFontMetricsF>
#include <QPaintDevice>

namespace ombrix {

PrintFontMetrics::PrintFontMetrics(const QString& family, QPaintDevice* device)
    : family_(family), device_(device)
{
    if (device_)
        unitsPerDot_ = qreal(Printer::UnitsPerInch) / device_->logicalDpiY();
}

QFont PrintFontMetrics::font(qreal points) const
{
    QFont f(family_);
    f.setPointSizeF(points);
    // Measured widths must be the widths drawn: no hinting that depends on the device.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

qreal PrintFontMetrics::ascent(qreal points) const
{
    if (!device_)
        return 0;
    return QFontMetricsF(font(points), device_).ascent() * unitsPerDot_;
}

qreal PrintFontMetrics::lineHeight(qreal points) const
{
    if (!device_)
        return 0;
    return QFontMetricsF(font(points), device_).height() * unitsPerDot_;
}

qreal PrintFontMetrics::textWidth(const QString& text, qreal points) const
{
    if (!device_)
        return 0;
    return QFontMetricsF(font(points), device_).horizontalAdvance(text) * unitsPerDot_;
}

} // namespace ombrix
