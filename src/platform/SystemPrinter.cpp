#include "platform/SystemPrinter.h"

#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace ombrix {

SystemPrinter::SystemPrinter(const QString& pdfFile) : pdfFile_(pdfFile) {}

SystemPrinter::~SystemPrinter()
{
    // The painter has to finish before the printer it draws on is destroyed.
    if (painter_.isActive())
        painter_.end();
}

QString SystemPrinter::chosenPrinterName()
{
    const QString name = QPrinterInfo::defaultPrinterName();
    if (!name.isEmpty())
        return name;
    const QStringList names = QPrinterInfo::availablePrinterNames();
    return names.isEmpty() ? QString() : names.first();
}

int SystemPrinter::printerCount() const
{
    if (!pdfFile_.isEmpty())
        return 1;
    return int(QPrinterInfo::availablePrinterNames().size());
}

QString SystemPrinter::target() const
{
    if (!pdfFile_.isEmpty())
        return QStringLiteral("file ") + pdfFile_;
    // Before begin there is no printer_ yet, so the name is the one begin would choose.
    return QStringLiteral("printer ") + (printer_ ? printer_->printerName() : chosenPrinterName());
}

bool SystemPrinter::begin(const QString& fontFamily)
{
    const QString title = QStringLiteral("Ombrix order form");
    // Pen widths are given in dots: the dot is fixed at 1/600 inch whatever the device offers.
    if (!pdfFile_.isEmpty()) {
        // A file needs no print system: Qt's PDF writer makes the same page as a printer
        // writing PDF (A4, the same margins), without loading the print system's plugin and
        // the libraries behind it (about 3 MB).
        auto writer = std::make_unique<QPdfWriter>(pdfFile_);
        writer->setTitle(title);
        writer->setResolution(DotsPerInch);
        device_ = std::move(writer);
    } else {
        const QString name = chosenPrinterName();
        if (name.isEmpty())
            return false;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setPrinterName(name);
        if (!printer->isValid())
            return false;
        printer->setDocName(title);
        printer->setResolution(DotsPerInch);
        printer_ = printer.get();
        device_ = std::move(printer);
    }
    device_->setPageOrientation(QPageLayout::Portrait);
    device_->setPageSize(QPageSize(QPageSize::A4));
    if (!painter_.begin(device_.get()))
        return false;
    metrics_ = PrintFontMetrics(fontFamily, device_.get());
    return true;
}

QSizeF SystemPrinter::printableSize() const
{
    if (!device_)
        return {};
    const QSizeF points = device_->pageLayout().paintRect(QPageLayout::Point).size();
    return points * (UnitsPerInch / 72.0);
}

qreal SystemPrinter::toDots(qreal units) const
{
    return units * resolution() / UnitsPerInch;
}

bool SystemPrinter::draw(const PrintOp& op)
{
    if (!painter_.isActive())
        return false;
    if (op.kind == PrintOp::Kind::Text) {
        painter_.setFont(metrics_.font(op.fontSize));
        painter_.setPen(Qt::black);
        const QPointF baseline(toDots(op.from.x()),
                               toDots(op.from.y() + metrics_.ascent(op.fontSize)));
        painter_.drawText(baseline, op.text);
        return true;
    }
    QPen pen(Qt::black);
    pen.setWidthF(op.penWidth * qreal(resolution()) / DotsPerInch);
    if (op.dotted) {
        // Dots and gaps of a fixed length on paper (a pattern in pen widths would shrink
        // to invisible dots with a thin pen): 1/150 inch on, 1/75 inch off.
        const qreal dot = qreal(resolution()) / 150 / qMax<qreal>(pen.widthF(), 1);
        pen.setDashPattern({dot, 2 * dot});
        pen.setCapStyle(Qt::FlatCap);
    } else {
        pen.setCapStyle(Qt::SquareCap);
    }
    painter_.setPen(pen);
    painter_.drawLine(QPointF(toDots(op.from.x()), toDots(op.from.y())),
                      QPointF(toDots(op.to.x()), toDots(op.to.y())));
    return true;
}

int SystemPrinter::resolution() const
{
    return device_ ? device_->logicalDpiX() : DotsPerInch;
}

bool SystemPrinter::end()
{
    if (!painter_.isActive())
        return false;
    return painter_.end();
}

} // namespace ombrix
