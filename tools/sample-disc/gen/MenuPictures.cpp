/*
 * Produces the pictures under parts/menu and the icon. Scene backgrounds come from Render(), while
 * the numbered headers and the small pieces are painted here on canvases of fixed size. Each
 * picture follows the same path: fill a canvas, paint, end the painter, and hand the image to
 * WriteBmp(). Write results are dropped, since Files.h remembers a failure.
 */
#include "gen/Bmp.h"
#include "gen/Files.h"
#include "gen/GlyphText.h"
#include "gen/Pictures.h"
#include "gen/Titles.h"

#include <QPainter>

namespace ombrix::disc {

// Declared here because Pictures.h does not offer it; the signature has to match the definition or
// linking fails. dir ends with a slash, as in the helpers below.
void WriteStrips(const QString& dir, const Scenes& scenes);

namespace {

// The fill is needed because a new QImage starts with undefined pixels.
QImage canvas(int w, int h, QRgb fill)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(fill));
    return image;
}

void writeHeader(const QString& dir, int number, const QString& text, QSize size)
{
    // Padded to three digits: number 7 becomes 007.bmp. The name is also printed small in the
    // lower right corner of the picture.
    const QString file = QStringLiteral("%1.bmp").arg(number, 3, 10, QLatin1Char('0'));
    QImage image = canvas(size.width(), size.height(), 0);
    QPainter p(&image);
    DrawBackdrop(p, image.rect(), 0x2A2A70, 0x5A5AB0);
    p.fillRect(QRect(0, 0, size.width(), 3), QColor(0xFFE060));
    p.fillRect(QRect(0, size.height() - 3, size.width(), 3), QColor(0xFFE060));
    DrawCaption(p, text, QRect(0, 0, size.width(), size.height()), 26);
    GlyphText::Draw(p, file, 11, QPointF(size.width() - 58, size.height() - 17), QColor(0xC0C0FF));
    p.end();
    WriteBmp(image, dir + file);
}

// The numbers are consecutive: 1 heads the genres and 2 to 7 are genres 1 to 6; 8 heads the
// keywords and 9 to 20 are keywords 1 to 12; 21 to 23 are single pages. Adding a genre or keyword
// would run into the next number. Both name tables are read from index 1.
void writeHeaders(const QString& dir)
{
    const QSize genreSize(559, 46);
    const QSize pageSize(560, 49);
    writeHeader(dir, 1, QStringLiteral("ジャンルでさがす"), genreSize);
    for (int g = 1; g <= 6; ++g)
        writeHeader(dir, g + 1, QStringLiteral("ジャンル：%1").arg(GenreNames()[g]), genreSize);
    writeHeader(dir, 8, QStringLiteral("キーワードでさがす"), genreSize);
    for (int k = 1; k <= 12; ++k)
        writeHeader(dir, k + 8, QStringLiteral("キーワード：%1").arg(KeywordNames()[k]), pageSize);
    writeHeader(dir, 21, QStringLiteral("ユーザー別"), pageSize);
    writeHeader(dir, 22, QStringLiteral("クイズでさがす"), pageSize);
    writeHeader(dir, 23, QStringLiteral("デモカタログ"), pageSize);
}

void writePieces(const QString& dir)
{
    { // the title strip of the detail screen: light, the name is printed over it in black
        QImage image = canvas(559, 46, 0xFFF8D8);
        QPainter p(&image);
        p.fillRect(QRect(0, 0, 559, 2), QColor(0xC09040));
        p.fillRect(QRect(0, 44, 559, 2), QColor(0xC09040));
        p.fillRect(QRect(0, 0, 2, 46), QColor(0xC09040));
        p.fillRect(QRect(557, 0, 2, 46), QColor(0xC09040));
        p.end();
        WriteBmp(image, dir + QStringLiteral("moji_b.bmp"));
    }
    { // the thumbnail placeholder
        QImage image = canvas(137, 103, 0x505050);
        QPainter p(&image);
        p.fillRect(QRect(4, 4, 129, 95), QColor(0x707070));
        DrawCaption(p, QStringLiteral("NO PICTURE\n画像なし"), image.rect(), 16, 0xE0E0E0);
        p.end();
        WriteBmp(image, dir + QStringLiteral("demo_p2.bmp"));
    }
    { // the thumbnail panel with six slots
        QImage image = canvas(455, 282, 0x403050);
        QPainter p(&image);
        // Each slot has the 137 x 103 size of the placeholder above, and DrawFrame() adds three
        // pixels around it. The rightmost frame ends at 309 + 137 + 3 = 449, inside the 455 of the
        // panel.
        const QPoint holes[6] = {{9, 11}, {159, 11}, {309, 11}, {9, 149}, {158, 149}, {309, 149}};
        for (const QPoint& s : holes)
            DrawFrame(p, QRect(s, QSize(137, 103)), 0x201828, 0xC0A0E0);
        p.end();
        WriteBmp(image, dir + QStringLiteral("demo_p3.bmp"));
    }
    { // the order list's panel with the row captions
        QImage image = canvas(449, 163, 0xD8E0F0);
        QPainter p(&image);
        // The spacing is uneven, 13 to 15 pixels. With strips 12 high, at least one pixel of the
        // panel stays visible between rows, and the last one ends at 84, before the first
        // captioned row at 87.
        const int lineY[6] = {1, 14, 28, 42, 57, 72};
        for (int i = 0; i < 6; ++i) {
            p.fillRect(QRect(42, lineY[i], 385, 12), QColor(0xFFFFFF));
            GlyphText::Draw(p, QString::number(i + 1), 11, QPointF(20, lineY[i]), QColor(0x202040));
        }
        const struct {
            int y;
            const char* caption;
        } rows[] = {{87, "割引"}, {117, "送料"}, {131, "消費税"}};
        for (const auto& row : rows) {
            p.fillRect(QRect(42, row.y, 385, 12), QColor(0xFFFFFF));
            GlyphText::Draw(p, QString::fromUtf8(row.caption), 11, QPointF(3, row.y),
                            QColor(0x202040));
        }
        p.end();
        WriteBmp(image, dir + QStringLiteral("han_p5.bmp"));
    }
    // Two total strips that differ only in file name, caption and height.
    for (const auto& [file, caption, height] :
         {std::tuple{"han_p7.bmp", "合計", 14}, std::tuple{"han_p8.bmp", "総計", 13}}) {
        QImage image = canvas(427, height, 0xFFF0A0);
        QPainter p(&image);
        GlyphText::Draw(p, QString::fromUtf8(caption), 11, QPointF(2, 0), QColor(0x402000));
        p.end();
        WriteBmp(image, dir + QString::fromLatin1(file));
    }
    { // covers the back button on the quiz questions
        // Filled with the colour Render() gives the bar, so the patch blends into it.
        QImage image = canvas(109, 55, BarColor);
        WriteBmp(image, dir + QStringLiteral("mekakusi.bmp"));
    }
    { // the launcher picture
        QImage image = canvas(323, 241, 0);
        QPainter p(&image);
        DrawBackdrop(p, image.rect(), 0x0E2350, 0x3A78C0);
        DrawCaption(p, QStringLiteral("CD-ROM Ombrix"), QRect(0, 50, 323, 50), 32, 0xFFF080);
        DrawCaption(p, QStringLiteral("ソフトウェアカタログ"), QRect(0, 110, 323, 30), 20);
        DrawCaption(p, QStringLiteral("サンプルディスク"), QRect(0, 160, 323, 24), 14, 0xC0E0FF);
        p.end();
        WriteBmp(image, dir + QStringLiteral("open_b.bmp"));
    }
}

} // namespace

// dir needs its final slash because file names are appended directly. Render() is called without a
// button, so every button appears in its Background look.
void WriteMenuPictures(const QString& root, const Scenes& scenes)
{
    const QString dir = root + QStringLiteral("/parts/menu/");
    for (const Scene* scene : scenes.all())
        WriteBmp(Render(*scene), dir + scene->file);
    WriteStrips(dir, scenes);
    writeHeaders(dir);
    writePieces(dir);
}

void WriteIcon(const QString& root)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    // What the circles leave uncovered stays at alpha 0, and EncodeIco() marks it as transparent
    // in the mask.
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Without anti-aliasing each pixel is either fully opaque or fully transparent, so the icon's
    // alpha and its one-bit mask agree along the edge.
    p.setRenderHint(QPainter::Antialiasing, false);
    // An outline would add to the size of the circles, which share the centre (16, 16).
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3A78C0));
    p.drawEllipse(QRect(1, 1, 30, 30));
    p.setBrush(QColor(0xFFF080));
    p.drawEllipse(QRect(8, 8, 16, 16));
    p.setBrush(QColor(0x0E2350));
    p.drawEllipse(QRect(12, 12, 8, 8));
    p.end();
    WriteFileBytes(root + QStringLiteral("/exe/icon1.ico"), EncodeIco(image));
}

} // namespace ombrix::disc
