#include "print/OutPut.h"

namespace ombrix {

void OutPut(qint16 Mode, OutputSurface& Objc, qint16 Xpos, qint16 Ypos, const QString& Txt,
            qint16 cr)
{
    if (!Objc.isPrinter()) {
        const qreal scale = Mode == 1 ? Objc.unitsPerPixel() : 1;
        if (Xpos != -1)
            Objc.setCurrentX(Xpos * scale);
        if (Ypos != -1)
            Objc.setCurrentY(Ypos * scale);
        Objc.print(Txt);
        if (cr != 1)
            Objc.newLine();
        return;
    }

    if (Xpos != -1)
        Objc.setCurrentX(Objc.marginX() + Xpos);
    if (Ypos != -1)
        Objc.setCurrentY(Objc.marginY() + Ypos);
    // The text sits a quarter line below the line's top; the pen returns to the line after.
    const qreal quarter = Objc.textHeight() / 4;
    Objc.setCurrentY(Objc.currentY() + quarter);
    Objc.print(Txt);
    Objc.setCurrentY(Objc.currentY() - quarter);
    if (cr == 1)
        return;
    // Line height measured again: the font is the same, so the pitch is 4/3 of a line.
    const qreal third = Objc.textHeight() / 3;
    Objc.newLine();
    Objc.setCurrentY(Objc.currentY() + third);
}

} // namespace ombrix
