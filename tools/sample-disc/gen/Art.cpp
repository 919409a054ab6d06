/*
 * Draws the screens' pictures from data: a Scene's backdrop, name band, bar and decoration go down
 * first, then its buttons, each in one of three looks. Render() builds the whole 640 x 480
 * picture, and Cell() cuts one button out of such a picture, so a cell carries the same
 * surroundings as the background it belongs to. The background and the cells share the same
 * placement and drawing routines, which keeps them aligned pixel for pixel.
 */
#include "gen/Art.h"

#include "gen/GlyphText.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ombrix::disc {

namespace {

constexpr QRgb LitBorder = 0xFFE000;
constexpr QRgb LitText = 0x101040;
constexpr int NameBandHeight = 22;
constexpr int BarTop = 418;

// Blends channel by channel in whole percent: 0 gives a, 100 gives b, and fractions are cut off.
// For 0x3060C0 with 45 percent white, red becomes (48 * 55 + 255 * 45) / 100 = 141.
QRgb mix(QRgb a, QRgb b, int percentB)
{
    auto ch = [&](int ca, int cb) { return (ca * (100 - percentB) + cb * percentB) / 100; };
    return qRgb(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
}

// Text size for a panel label, limited by height first and width second. The line that is widest
// at size 20 stands for them all, so only that one is fitted. A two-line label on a 100 x 52
// button starts at floor(52 * 0.62 / 2) = 16 and shrinks until its widest line fits 92 pixels, or
// until 9 is reached, where it may still be too wide.
qreal labelSize(const QString& label, const QRect& r)
{
    const int lines = int(label.count(QLatin1Char('\n'))) + 1;
    qreal widest = 0;
    QString widestLine;
    for (const QString& line : label.split(QLatin1Char('\n'))) {
        const qreal w = GlyphText::Width(line, 20);
        if (w > widest) {
            widest = w;
            widestLine = line;
        }
    }
    const qreal byHeight = std::min<qreal>(28, std::floor(r.height() * 0.62 / lines));
    return GlyphText::FittingSize(widestLine, std::max<qreal>(byHeight, 9), 9, r.width() - 8);
}

// Look::Background has its own drawing only for a button shown as absent; otherwise it falls
// through to the idle drawing below, so background and idle cell come out identical.
void drawPanel(QPainter& p, const ButtonArt& b, Look look)
{
    const QRect r = b.rect.pixels();
    if (look == Look::Background && !b.backgroundShowsIdle) {
        p.fillRect(r, QColor(0x484848));
        p.fillRect(r.adjusted(2, 2, -2, -2), QColor(0x383838));
        if (!b.absentLabel.isEmpty())
            GlyphText::DrawBlockCentred(p, b.absentLabel, labelSize(b.absentLabel, r), r,
                                        QColor(0x808080));
        return;
    }
    const qreal size = labelSize(b.label, r);
    if (look == Look::Lit) {
        p.fillRect(r, QColor(LitBorder));
        p.fillRect(r.adjusted(3, 3, -3, -3), QColor(0xFFFFFF));
        p.fillRect(r.adjusted(4, 4, -4, -4), QColor(mix(b.color, 0xFFFFFF, 55)));
        GlyphText::DrawBlockCentred(p, b.label, size, r, QColor(LitText));
        return;
    }
    const QRgb light = mix(b.color, 0xFFFFFF, 45);
    const QRgb dark = mix(b.color, 0x000000, 55);
    // The bevel comes from overpainting: the light fill leaves two dark pixels at the right and
    // bottom, and the face then leaves two light ones at the left and top. The order of the three
    // fills matters.
    p.fillRect(r, QColor(dark));
    p.fillRect(QRect(r.left(), r.top(), r.width() - 2, r.height() - 2), QColor(light));
    p.fillRect(r.adjusted(2, 2, -2, -2), QColor(b.color));
    GlyphText::DrawBlockCentred(p, b.label, size, QRectF(r).translated(1, 1), QColor(dark));
    GlyphText::DrawBlockCentred(p, b.label, size, r, QColor(0xFFFFFF));
}

// A line keeps its text at the same place in every look, so lighting it changes only the marker
// and the colours. Idle and Background are drawn alike, and backgroundShowsIdle is not consulted
// here.
void drawLine(QPainter& p, const ButtonArt& b, Look look)
{
    const QRect r = b.rect.pixels();
    const qreal size = std::min<qreal>(16, std::floor(r.height() * 0.7));
    // The 22 pixels are the 18 kept at the left for the marker plus 4 at the right.
    const qreal fitted = GlyphText::FittingSize(b.label, size, 8, r.width() - 22);
    const QPointF textAt(r.left() + 18, r.top() + (r.height() - GlyphText::LineHeight(fitted)) / 2);
    if (look == Look::Lit) {
        p.fillRect(r, QColor(LitBorder));
        p.fillRect(r.adjusted(2, 2, -2, -2), QColor(0xFFF4B0));
        GlyphText::Draw(p, QStringLiteral("▶"), fitted, QPointF(r.left() + 3, textAt.y()),
                        QColor(0xC02000));
        GlyphText::Draw(p, b.label, fitted, textAt, QColor(LitText));
        return;
    }
    p.fillRect(r, QColor(b.color));
    GlyphText::Draw(p, QStringLiteral("・"), fitted, QPointF(r.left() + 3, textAt.y()),
                    QColor(0x404040));
    GlyphText::Draw(p, b.label, fitted, textAt, QColor(0x202020));
}

} // namespace

QRect DesignRect::pixels() const
{
    return QRect(int(std::floor(x)), int(std::floor(y)), int(std::floor(w)), int(std::floor(h)));
}

void DrawBackdrop(QPainter& p, const QRect& area, QRgb top, QRgb bottom)
{
    constexpr int bands = 16;
    for (int i = 0; i < bands; ++i) {
        // Each band ends where the next begins, so heights that 16 does not divide leave no gap:
        // 46 rows give edges 0, 2, 5, 8 and so on up to 46.
        const int y0 = area.top() + area.height() * i / bands;
        const int y1 = area.top() + area.height() * (i + 1) / bands;
        // Dividing by bands - 1 makes the first band exactly top and the last exactly bottom.
        p.fillRect(QRect(area.left(), y0, area.width(), y1 - y0),
                   QColor(mix(top, bottom, 100 * i / (bands - 1))));
    }
}

// The border lies outside area, three pixels on each side; the caller has to leave room for it.
void DrawFrame(QPainter& p, const QRect& area, QRgb fill, QRgb border)
{
    p.fillRect(area.adjusted(-3, -3, 3, 3), QColor(border));
    p.fillRect(area, QColor(fill));
}

void DrawCaption(QPainter& p, const QString& text, const QRect& area, qreal size, QRgb color)
{
    GlyphText::DrawBlockCentred(p, text, size, QRectF(area).translated(2, 2), QColor(0x101018));
    GlyphText::DrawBlockCentred(p, text, size, area, QColor(color));
}

void DrawButton(QPainter& p, const ButtonArt& b, Look look)
{
    if (b.shape == Shape::Line)
        drawLine(p, b, look);
    else
        drawPanel(p, b, look);
}

// With button = -1 every button gets the Background look; look applies to the chosen button alone.
QImage Render(const Scene& scene, int button, Look look)
{
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // A new QImage has undefined pixels, so the backdrop has to cover the whole canvas before
    // anything else is drawn.
    DrawBackdrop(p, image.rect(), scene.top, scene.bottom);

    p.fillRect(QRect(0, 0, 640, NameBandHeight), QColor(0x101010));
    GlyphText::Draw(p, scene.screen + QStringLiteral("   ") + scene.file, 14, QPointF(6, 3),
                    QColor(0xE0E0A0));

    if (scene.bar) {
        p.fillRect(QRect(0, BarTop, 640, 480 - BarTop), QColor(BarColor));
        p.fillRect(QRect(0, BarTop, 640, 2), QColor(0x8090B0));
    }
    // Runs after the band and the bar but before the buttons, so a decoration may cover the former
    // and never hides a button.
    if (scene.decorate)
        scene.decorate(p);
    for (int i = 0; i < scene.buttons.size(); ++i) {
        if (i != button)
            DrawButton(p, scene.buttons[i], Look::Background);
    }
    // The chosen button last, so that a neighbour overlapping it does not cut its art.
    if (button >= 0 && button < scene.buttons.size())
        DrawButton(p, scene.buttons[button], look);
    return image;
}

int ButtonIndex(const Scene& scene, const QString& control)
{
    for (int i = 0; i < scene.buttons.size(); ++i) {
        if (scene.buttons[i].control == control)
            return i;
    }
    return -1;
}

// Gives a null image when the scene has no such control. The cell size is independent of the
// button's: a larger cell also shows what surrounds the button, and any part beyond the canvas
// comes out black.
QImage Cell(const Scene& scene, const QString& control, QSize cellSize, Look look)
{
    const int i = ButtonIndex(scene, control);
    if (i < 0)
        return {};
    const QImage image = Render(scene, i, look);
    return image.copy(QRect(scene.buttons[i].rect.pixels().topLeft(), cellSize));
}

namespace Bar {
ButtonArt Order()
{
    return {
        QStringLiteral("Image2"), {302, 424, 100, 52}, QStringLiteral("ご注文\nガイド"), 0xC06818};
}
ButtonArt Back()
{
    return {QStringLiteral("Image3"), {412, 424, 58, 52}, QStringLiteral("もどる"), 0x2F7F3F};
}
ButtonArt Menu()
{
    return {QStringLiteral("Image4"), {482, 424, 61, 52}, QStringLiteral("メニュー"), 0x2F5FA0};
}
// The size is a parameter while the corner stays fixed; the default height of 55 ends at 424 + 55
// = 479, just inside the 480 rows.
ButtonArt End(double w, double h)
{
    return {QStringLiteral("Image1"), {552, 424, w, h}, QStringLiteral("おわり"), 0xA03030};
}
} // namespace Bar

} // namespace ombrix::disc
