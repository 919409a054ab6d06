#include "print/FormPage.h"

namespace ombrix {

void FormPage::print(const QString& text)
{
    // An empty text draws nothing; it only takes up its line.
    if (text.isEmpty())
        return;
    ops_.append(PrintOp::makeText({x_, y_}, text, fontSize_));
    x_ += metrics_.textWidth(text, fontSize_);
}

void FormPage::newLine()
{
    const qreal height = textHeight();
    x_ = 0;
    y_ += height;
}

void FormPage::line(qreal x1, qreal y1, qreal x2, qreal y2, int penWidth, bool dotted)
{
    ops_.append(PrintOp::makeLine({MarginX + x1, y1}, {MarginX + x2, y2}, penWidth, dotted));
}

} // namespace ombrix
