#pragma once

#include "platform/Printer.h"
#include "support/TestDisc.h" // QString in failure messages

#include <QString>

// Measurements simple enough to compute positions by hand: a line is 20 units per point
// high, every character 10 units per point wide.
class FixedMetrics : public ombrix::PrintMetrics {
public:
    qreal lineHeight(qreal points) const override { return 20 * points; }
    qreal textWidth(const QString& text, qreal points) const override
    {
        return 10 * points * text.size();
    }
};
