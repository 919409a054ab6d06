#pragma once

#include "platform/Printer.h"
#include "print/OutPut.h"

#include <QList>

namespace ombrix {

// The printed page as OutPut sees it: a pen in 1/1440 inch from the top left of the
// printable area, the current font size, and the steps drawn so far.
class FormPage : public OutputSurface {
public:
    explicit FormPage(const PrintMetrics& metrics) : metrics_(metrics) {}

    qreal MarginX = 0;
    qreal MarginY = 0;

    bool isPrinter() const override { return true; }
    qreal currentX() const override { return x_; }
    qreal currentY() const override { return y_; }
    void setCurrentX(qreal x) override { x_ = x; }
    void setCurrentY(qreal y) override { y_ = y; }
    qreal textHeight() const override { return metrics_.lineHeight(fontSize_); }
    void print(const QString& text) override;
    void newLine() override;
    qreal marginX() const override { return MarginX; }
    qreal marginY() const override { return MarginY; }

    void setFontSize(qreal points) { fontSize_ = points; }
    qreal fontSize() const { return fontSize_; }
    const PrintMetrics& metrics() const { return metrics_; }

    // A rule: x in layout units (the left margin is added here), y as the pen gives it.
    void line(qreal x1, qreal y1, qreal x2, qreal y2, int penWidth, bool dotted = false);

    const QList<PrintOp>& ops() const { return ops_; }

private:
    const PrintMetrics& metrics_;
    QList<PrintOp> ops_;
    qreal x_ = 0;
    qreal y_ = 0;
    qreal fontSize_ = 12;
};

} // namespace ombrix
