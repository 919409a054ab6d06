#pragma once

#include "platform/PrintFontMetrics.h"
#include "platform/Printer.h"

#include <QPainter>

#include <memory>

class QPagedPaintDevice;
class QPrinter;

namespace ombrix {

// The real printer: the system's default printer through the print system, or a PDF file
// when one is named (--print-to), written without the print system.
class SystemPrinter : public Printer {
public:
    explicit SystemPrinter(const QString& pdfFile = {});
    ~SystemPrinter() override;

    int printerCount() const override;
    QString target() const override;
    bool begin(const QString& fontFamily) override;
    QSizeF printableSize() const override;
    bool draw(const PrintOp& op) override;
    bool end() override;

    qreal lineHeight(qreal points) const override { return metrics_.lineHeight(points); }
    qreal textWidth(const QString& text, qreal points) const override
    {
        return metrics_.textWidth(text, points);
    }

    // The printer a document goes to: the default one, else the first installed one.
    static QString chosenPrinterName();

private:
    qreal toDots(qreal units) const;
    int resolution() const;

    QString pdfFile_;
    std::unique_ptr<QPagedPaintDevice> device_;
    QPrinter* printer_ = nullptr; // device_, when it is a printer
    QPainter painter_;
    PrintFontMetrics metrics_;
};

} // namespace ombrix
