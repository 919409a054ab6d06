#pragma once

#include "platform/Printer.h"

#include <QFont>

class QPaintDevice;

namespace ombrix {

// Font measurements on a paint device (a printer, or an image of the printer's resolution),
// given in 1/1440 inch.
class PrintFontMetrics : public PrintMetrics {
public:
    PrintFontMetrics() = default;
    PrintFontMetrics(const QString& family, QPaintDevice* device);

    // The font of the family at the given size, as drawn on the device.
    QFont font(qreal points) const;
    // Distance from the top of a line to its baseline.
    qreal ascent(qreal points) const;

    qreal lineHeight(qreal points) const override;
    qreal textWidth(const QString& text, qreal points) const override;

private:
    QString family_;
    QPaintDevice* device_ = nullptr;
    qreal unitsPerDot_ = 0;
};

} // namespace ombrix
