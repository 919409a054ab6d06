#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QtGlobal>

namespace ombrix {

// One drawing step on a printed page. Positions are in 1/1440 inch from the top left corner
// of the printable area; pen widths in printer dots of 1/600 inch.
struct PrintOp {
    enum class Kind { Text, Line };
    Kind kind = Kind::Text;
    QPointF from; // text: top left corner of the text; line: first end
    QPointF to;   // line: second end
    QString text;
    qreal fontSize = 0; // points, for text
    int penWidth = 0;   // dots, for lines
    bool dotted = false;

    static PrintOp makeText(QPointF topLeft, const QString& text, qreal fontSize)
    {
        PrintOp op;
        op.kind = Kind::Text;
        op.from = topLeft;
        op.text = text;
        op.fontSize = fontSize;
        return op;
    }
    static PrintOp makeLine(QPointF from, QPointF to, int penWidth, bool dotted = false)
    {
        PrintOp op;
        op.kind = Kind::Line;
        op.from = from;
        op.to = to;
        op.penWidth = penWidth;
        op.dotted = dotted;
        return op;
    }
};

// Text measurements in 1/1440 inch for one font family at a given size.
class PrintMetrics {
public:
    virtual ~PrintMetrics() = default;
    // Height of one line of text.
    virtual qreal lineHeight(qreal points) const = 0;
    virtual qreal textWidth(const QString& text, qreal points) const = 0;
};

// The printer as the order form sees it: how many printers there are, and one document of
// one A4 portrait page on the default printer (or a PDF file), drawn step by step.
class Printer : public PrintMetrics {
public:
    static constexpr int DotsPerInch = 600;
    static constexpr int UnitsPerInch = 1440;

    // Installed printers; an output file counts as one.
    virtual int printerCount() const = 0;

    // What the page goes to, for the trace: "printer NAME" or "file PATH".
    virtual QString target() const = 0;

    // Starts the document on A4 portrait with the given font family. False when the printer
    // cannot be opened; nothing else may then be called but end().
    virtual bool begin(const QString& fontFamily) = 0;

    // Width and height of the printable area in 1/1440 inch.
    virtual QSizeF printableSize() const = 0;

    // Draws one step; false when the printer refused it.
    virtual bool draw(const PrintOp& op) = 0;

    // Ends the document: the page goes to the printer. False when sending failed.
    virtual bool end() = 0;
};

} // namespace ombrix
