#pragma once

#include "platform/PrintFontMetrics.h"
#include "platform/Printer.h"

#include <QImage>
#include <QList>

#include <functional>

namespace ombrix {

// A printer that keeps what is drawn instead of printing it. Its font measurements are the
// real ones of the font family at the printer's resolution, so layouts recorded here are
// the layouts printed.
class RecordingPrinter : public Printer {
public:
    // Printable area of a typical A4 printer: the page less 1/4 inch on every side.
    static QSizeF defaultPrintableSize() { return {11906 - 720, 16838 - 720}; }

    RecordingPrinter();

    int printerCount() const override { return printers_; }
    QString target() const override { return QStringLiteral("printer recording"); }
    bool begin(const QString& fontFamily) override;
    QSizeF printableSize() const override { return printable_; }
    bool draw(const PrintOp& op) override;
    bool end() override;

    qreal lineHeight(qreal points) const override { return metrics_.lineHeight(points); }
    qreal textWidth(const QString& text, qreal points) const override
    {
        return metrics_.textWidth(text, points);
    }

    void setPrinterCount(int count) { printers_ = count; }
    void setPrintableSize(QSizeF size) { printable_ = size; }
    void setBeginFails(bool fails) { beginFails_ = fails; }
    // Steps for which this returns true are refused (and not recorded).
    void setRefuse(std::function<bool(const PrintOp&)> refuse) { refuse_ = std::move(refuse); }

    const QList<PrintOp>& ops() const { return ops_; }
    int documentsBegun() const { return begun_; }
    int documentsEnded() const { return ended_; }
    QString fontFamily() const { return family_; }

private:
    QImage device_;
    PrintFontMetrics metrics_;
    QSizeF printable_ = defaultPrintableSize();
    QList<PrintOp> ops_;
    std::function<bool(const PrintOp&)> refuse_;
    QString family_;
    int printers_ = 1;
    int begun_ = 0;
    int ended_ = 0;
    bool beginFails_ = false;
    bool open_ = false;
};

} // namespace ombrix
