#pragma once

#include "platform/Printer.h"

namespace ombrix {

// Printing turned off by the settings: no printer at all, so the order form's print run
// says there is none and prints nothing.
class NoPrinter : public Printer {
public:
    int printerCount() const override { return 0; }
    QString target() const override { return QStringLiteral("none"); }
    bool begin(const QString&) override { return false; }
    QSizeF printableSize() const override { return {}; }
    bool draw(const PrintOp&) override { return false; }
    bool end() override { return false; }
    qreal lineHeight(qreal) const override { return 0; }
    qreal textWidth(const QString&, qreal) const override { return 0; }
};

} // namespace ombrix
