/*
 * Paints a small and a large BMP for each catalogue title whose flags ask for one. Both sizes go
 * through the same layers in order: a backdrop in the genre's colours, shapes placed by title
 * number, the name on a dark band, then small texts. Later layers cover earlier ones, so the order
 * keeps the texts readable. Nothing is random, so a title yields the same layout each time.
 */
#include "gen/Bmp.h"
#include "gen/Files.h"
#include "gen/GlyphText.h"
#include "gen/Pictures.h"
#include "gen/Titles.h"

#include <QPainter>

namespace ombrix::disc {

namespace {

// Indexed by genre number from 1; entry 0 is a filler.
const QRgb genreTop[7] = {0, 0x402060, 0x204060, 0x205030, 0x403010, 0x303030, 0x503040};
const QRgb genreBottom[7] = {0, 0xC060A0, 0x60A0E0, 0x60C080, 0xE0A040, 0x9090A0, 0xE090B0};

// A few shapes that differ from title to title.
void motif(QPainter& p, const QRect& area, int no)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    const QRgb colors[4] = {0xFFF080, 0xFFFFFF, 0x80FFFF, 0xFF80C0};
    const int unit = area.width() / 8;
    for (int i = 0; i < 5; ++i) {
        const int seed = no * 7 + i * 13;
        // The remainder keeps the whole shape inside the area. For title 1 in the small picture, i
        // = 0 gives seed 7 and unit 17, so x = 259 % 120 = 19.
        const int x = area.left() + (seed * 37) % (area.width() - unit);
        const int y = area.top() + (seed * 53) % (area.height() - unit);
        p.setBrush(QColor(colors[(no + i) % 4]));
        if ((no + i) % 2)
            p.drawEllipse(QRect(x, y, unit, unit));
        else
            p.drawRect(QRect(x, y, unit, unit));
    }
}

void drawTitle(QPainter& p, const Title& t, const QRect& box, qreal size)
{
    const QStringList lines = GlyphText::Wrap(t.name, size, box.width() - 12);
    const QString text = lines.join(QLatin1Char('\n'));
    const qreal h = GlyphText::LineHeight(size) * lines.size();
    // The band is centred in the box and reaches 4 pixels past the text above and below.
    const QRect band(box.left(), box.top() + int((box.height() - h) / 2) - 4, box.width(),
                     int(h) + 8);
    p.fillRect(band, QColor(0x101018));
    DrawCaption(p, text, band, size, 0xFFFFFF);
}

QImage small(const Title& t)
{
    QImage image(137, 103, QImage::Format_RGB32);
    QPainter p(&image);
    DrawBackdrop(p, image.rect(), genreTop[t.genre], genreBottom[t.genre]);
    motif(p, image.rect(), t.no);
    drawTitle(p, t, image.rect(), 13);
    GlyphText::Draw(p, QStringLiteral("No.%1").arg(t.no), 10, QPointF(4, 2), QColor(0xFFFFFF));
    return image;
}

QImage large(const Title& t)
{
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter p(&image);
    DrawBackdrop(p, image.rect(), genreTop[t.genre], genreBottom[t.genre]);
    motif(p, image.rect(), t.no);
    // This box ends at y = 170, clear of the number line above and the company line at 190.
    drawTitle(p, t, QRect(0, 40, 320, 130), 22);
    GlyphText::Draw(p, QStringLiteral("No.%1　%2").arg(t.no).arg(GenreNames()[t.genre]), 14,
                    QPointF(8, 6), QColor(0xFFFFFF));
    DrawCaption(p, t.company, QRect(0, 190, 320, 24), 16);
    GlyphText::Draw(p, QStringLiteral("画面はサンプルです"), 11, QPointF(8, 222), QColor(0xE0E0E0));
    return image;
}

} // namespace

void WriteTitlePictures(const QString& root)
{
    for (const Title& t : Titles()) {
        if (t.smallOnDisc)
            WriteBmp(small(t), root + QStringLiteral("/parts/small/") + t.smallField.trimmed() +
                                   QStringLiteral(".bmp"));
        // The name is trimmed because the field may carry blanks; a blank field has no file name
        // to write to.
        if (t.largeOnDisc && !t.largeField.trimmed().isEmpty())
            WriteBmp(large(t), root + QStringLiteral("/parts/large/") + t.largeField.trimmed() +
                                   QStringLiteral(".bmp"));
    }
}

} // namespace ombrix::disc
