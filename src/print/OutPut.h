#pragma once

#include <QString>
#include <QtGlobal>

namespace ombrix {

// A surface that text is written on line by line: a pen position in the surface's own units
// and the current font.
class OutputSurface {
public:
    virtual ~OutputSurface() = default;

    // The printer places text through the form's margins and spaces lines by 1 1/3 line
    // heights; every other surface writes plainly.
    virtual bool isPrinter() const = 0;

    virtual qreal currentX() const = 0;
    virtual qreal currentY() const = 0;
    virtual void setCurrentX(qreal x) = 0;
    virtual void setCurrentY(qreal y) = 0;

    // Height of one line of text in the current font.
    virtual qreal textHeight() const = 0;
    // Draws the text with its top at the pen; the pen's x moves to the end of the text.
    virtual void print(const QString& text) = 0;
    // Pen x back to the left edge, y down by one line height.
    virtual void newLine() = 0;

    // Offsets of the layout on the page (printer only).
    virtual qreal marginX() const { return 0; }
    virtual qreal marginY() const { return 0; }
    // Surface units in one screen pixel (for Mode 1 positions).
    virtual qreal unitsPerPixel() const { return 15; }
};

// Writes one text item. Xpos and Ypos of -1 keep the pen's x or y; on surfaces other than
// the printer Mode 1 gives them in pixels. cr 1 stays on the line, any other value ends it.
void OutPut(qint16 Mode, OutputSurface& Objc, qint16 Xpos, qint16 Ypos, const QString& Txt,
            qint16 cr);

} // namespace ombrix
