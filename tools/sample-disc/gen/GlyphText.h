#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

namespace ombrix::disc {

// Text of the pictures: glyph outlines of the IPA P Gothic face read straight from its file,
// unhinted, filled without anti-aliasing. No font configuration of the machine takes part,
// so the pixels are the same everywhere.
namespace GlyphText {

bool Load(const QString& fontFile);

// One line of text; the path's origin is the top-left corner of the line box.
QPainterPath Path(const QString& text, qreal pixelSize);
qreal Width(const QString& text, qreal pixelSize);
qreal LineHeight(qreal pixelSize);

// Drawing helpers. Centred text is placed on whole pixels.
void Draw(QPainter& painter, const QString& text, qreal pixelSize, QPointF topLeft, QColor color);
void DrawCentred(QPainter& painter, const QString& text, qreal pixelSize, const QRectF& box,
                 QColor color);
// Lines split at '\n', each centred, the block centred vertically in box.
void DrawBlockCentred(QPainter& painter, const QString& text, qreal pixelSize, const QRectF& box,
                      QColor color);
// The largest size from maxSize down to minSize at which text fits maxWidth.
qreal FittingSize(const QString& text, qreal maxSize, qreal minSize, qreal maxWidth);
// Breaks text into lines no wider than maxWidth (at character boundaries).
QStringList Wrap(const QString& text, qreal pixelSize, qreal maxWidth);

} // namespace GlyphText

} // namespace ombrix::disc
