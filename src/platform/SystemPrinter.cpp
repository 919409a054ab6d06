#include "platform/SystemPrinter.h"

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
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!pdfFile_.isEmpty()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(pdfFile_);
    } else {
        const QString name = chosenPrinterName();
        if (name.isEmpty())
            return false;
        printer_->setPrinterName(name);
        if (!printer_->isValid())
            return false;
    }
    // Pen widths are given in dots: fix the dot at 1/600 inch whatever the device offers.
    printer_->setResolution(DotsPerInch);
    printer_->setDocName(QStringLiteral("Ombrix order form"));
    printer_->setPageOrientation(QPageLayout::Portrait);
    printer_->setPageSize(QPageSize(QPageSize::A4));
    if (!painter_.begin(printer_.get()))
        return false;
    metrics_ = PrintFontMetrics(fontFamily, printer_.get());
    return true;
}

QSizeF SystemPrinter::printableSize() const
{
    if (!printer_)
        return {};
    // A point is 1/72 inch, so a width of 540 points gives 7.5 * UnitsPerInch.
    const QSizeF points = printer_->pageLayout().paintRect(QPageLayout::Point).size();
    return points * (UnitsPerInch / 72.0);
}

qreal SystemPrinter::toDots(qreal units) const
{
    return units * printer_->resolution() / UnitsPerInch;
}

bool SystemPrinter::draw(const PrintOp& op)
{
    if (!painter_.isActive())
        return false;
    if (op.kind == PrintOp::Kind::Text) {
        painter_.setFont(metrics_.font(op.fontSize));
        painter_.setPen(Qt::black);
        // op.from is the top of the text while drawText wants the baseline, hence the ascent,
        // added in units before scaling.
        const QPointF baseline(toDots(op.from.x()),
                               toDots(op.from.y() + metrics_.ascent(op.fontSize)));
        painter_.drawText(baseline, op.text);
        return true;
    }
    QPen pen(Qt::black);
    pen.setWidthF(op.penWidth * qreal(printer_->resolution()) / DotsPerInch);
    if (op.dotted) {
        // Dots and gaps of a fixed length on paper (a pattern in pen widths would shrink
        // to invisible dots with a thin pen): 1/150 inch on, 1/75 inch off.
        const qreal dot = qreal(printer_->resolution()) / 150 / qMax<qreal>(pen.widthF(), 1);
        // QPen counts dashes in pen widths, so the length was divided by the width: at 600 dots
        // per inch and a pen 2 wide, dot is 4 / 2 = 2, which draws 4 dots on and 8 off.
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

bool SystemPrinter::end()
{
    if (!painter_.isActive())
        return false;
    return painter_.end();
}

} // namespace ombrix
