/*
 * Turns text into outlines from a single font file and paints them as filled paths. Load() has to
 * come first: it sets the path that fontAt() opens at each requested size and caches. Measuring
 * and drawing use the same glyph advances, so widths computed for centring, fitting and wrapping
 * agree with what Draw() paints.
 */
#include "gen/GlyphText.h"

#include <QHash>
#include <QPainter>
#include <QPen>
#include <QRawFont>

#include <cmath>
#include <memory>

namespace ombrix::disc::GlyphText {

namespace {

QString fontPath;
QHash<int, std::shared_ptr<QRawFont>> fonts; // by pixel size x 8

// Sizes are rounded to eighths of a pixel, so 12.06 gives key 96 and the font for 12.0. The
// reference stays valid until Load() clears the cache.
const QRawFont& fontAt(qreal pixelSize)
{
    const int key = int(std::lround(pixelSize * 8));
    auto it = fonts.find(key);
    if (it == fonts.end())
        it = fonts.insert(key,
                          std::make_shared<QRawFont>(fontPath, key / 8.0, QFont::PreferNoHinting));
    return *it.value();
}

} // namespace

bool Load(const QString& fontFile)
{
    fontPath = fontFile;
    // Cached fonts belong to the previous file and would otherwise still be used.
    fonts.clear();
    return fontAt(12).isValid();
}

QPainterPath Path(const QString& text, qreal pixelSize)
{
    const QRawFont& font = fontAt(pixelSize);
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QPainterPath path;
    qreal x = 0;
    const qreal ascent = font.ascent();
    for (int i = 0; i < glyphs.size(); ++i) {
        QPainterPath glyph = font.pathForGlyph(glyphs[i]);
        // Glyph outlines are relative to the baseline; moving them down by the ascent puts the top
        // of the line box at y = 0.
        glyph.translate(x, ascent);
        path.addPath(glyph);
        x += advances[i].x();
    }
    return path;
}

// The sum of the advances, not the extent of the ink.
qreal Width(const QString& text, qreal pixelSize)
{
    const QRawFont& font = fontAt(pixelSize);
    qreal x = 0;
    for (const QPointF& advance : font.advancesForGlyphIndexes(font.glyphIndexesForString(text)))
        x += advance.x();
    return x;
}

qreal LineHeight(qreal pixelSize)
{
    const QRawFont& font = fontAt(pixelSize);
    return font.ascent() + font.descent();
}

void Draw(QPainter& painter, const QString& text, qreal pixelSize, QPointF topLeft, QColor color)
{
    QPainterPath path = Path(text, pixelSize);
    // Whole-pixel offsets make a glyph path fill the same pixels wherever it is placed; without
    // them a centred label could change shape with its position.
    path.translate(std::round(topLeft.x()), std::round(topLeft.y()));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(path, color);
    // Without anti-aliasing, strokes thinner than a pixel would vanish from small text
    // (サ would read as リ); tracing the outline keeps them.
    if (pixelSize < 20)
        painter.strokePath(path, QPen(color, 0));
    painter.restore();
}

// Text larger than the box is not clipped; it sticks out equally on both sides.
void DrawCentred(QPainter& painter, const QString& text, qreal pixelSize, const QRectF& box,
                 QColor color)
{
    const qreal w = Width(text, pixelSize);
    const qreal h = LineHeight(pixelSize);
    Draw(painter, text, pixelSize,
         QPointF(box.left() + (box.width() - w) / 2, box.top() + (box.height() - h) / 2), color);
}

// Empty lines keep their height, because split() retains them.
void DrawBlockCentred(QPainter& painter, const QString& text, qreal pixelSize, const QRectF& box,
                      QColor color)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    const qreal h = LineHeight(pixelSize);
    qreal y = box.top() + (box.height() - h * lines.size()) / 2;
    for (const QString& line : lines) {
        DrawCentred(painter, line, pixelSize, QRectF(box.left(), y, box.width(), h), color);
        y += h;
    }
}

// Goes down in steps of one pixel. The result may still be too wide once minSize stops the search,
// and a maxSize at or below minSize comes back unchanged.
qreal FittingSize(const QString& text, qreal maxSize, qreal minSize, qreal maxWidth)
{
    qreal size = maxSize;
    while (size > minSize && Width(text, size) > maxWidth)
        size -= 1;
    return size;
}

// A newline always ends a line, and an empty paragraph yields an empty line.
QStringList Wrap(const QString& text, qreal pixelSize, qreal maxWidth)
{
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QChar c : paragraph) {
            // The isEmpty() test lets a line take its first character even if that alone exceeds
            // maxWidth; otherwise an empty line would be emitted before it.
            if (!line.isEmpty() && Width(line + c, pixelSize) > maxWidth) {
                lines << line;
                line.clear();
            }
            line += c;
        }
        lines << line;
    }
    return lines;
}

} // namespace ombrix::disc::GlyphText
