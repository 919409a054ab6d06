// The picture strips and hover holders: each cell is cut from its screen drawn with that one
// button in the given look, at the button's top-left corner, so it lies exactly over the art.

#include "gen/Bmp.h"
#include "gen/Files.h"
#include "gen/Pictures.h"

#include <QPainter>

namespace ombrix::disc {

namespace {

// One cell of a strip. The scene is borrowed, so it must outlive the writeStrip call; a null scene
// leaves the cell in the bar colour.
struct CellSpec {
    const Scene* scene = nullptr;
    QString control;
    // Lit is the default, so just the cells that show a button at rest have to name a look.
    Look look = Look::Lit;
};

// Lays the cells out row by row, left to right. Too few cells leave bar-coloured gaps, and cells
// beyond rows * cols are dropped.
void writeStrip(const QString& dir, const QString& file, int rows, int cols, QSize cell,
                const QList<CellSpec>& cells)
{
    QImage strip(cell.width() * cols, cell.height() * rows, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the fill must come before any cell is skipped.
    strip.fill(QColor(BarColor));
    QPainter p(&strip);
    for (int n = 0; n < cells.size() && n < rows * cols; ++n) {
        const CellSpec& spec = cells[n];
        if (!spec.scene)
            continue;
        const QImage image = Cell(*spec.scene, spec.control, cell, spec.look);
        // A control that the scene lacks is reported and its cell stays blank, while the remaining
        // cells are still drawn and the strip is still written.
        if (image.isNull()) {
            Fail(QStringLiteral("%1: no control %2 on %3")
                     .arg(file, spec.control, spec.scene->file));
            continue;
        }
        // In a strip of 3 columns with 154 x 103 cells, n = 4 gives column 1 and row 1, so the
        // cell lands at (154, 103).
        p.drawImage(QPoint((n % cols) * cell.width(), (n / cols) * cell.height()), image);
    }
    // Painting on the image has to finish before it is handed to WriteBmp.
    p.end();
    WriteBmp(strip, dir + file);
}

// A holder is a strip of one cell, drawn in the default Lit look.
void writeHolder(const QString& dir, const QString& file, const Scene& scene,
                 const QString& control, QSize size)
{
    writeStrip(dir, file, 1, 1, size, {{&scene, control}});
}

} // namespace

void WriteStrips(const QString& dir, const Scenes& s)
{
    const Scene* view = &s.view1;
    writeStrip(dir, QStringLiteral("icon_p1.bmp"), 1, 3, {61, 55},
               {{view, QStringLiteral("Image3")},
                {view, QStringLiteral("Image4")},
                {view, QStringLiteral("Image1")}});
    // Row order matters here: the top row holds both buttons lit, the bottom row the same two
    // idle.
    writeStrip(dir, QStringLiteral("icon_p2.bmp"), 2, 2, {100, 52},
               {{view, QStringLiteral("Image7")},
                {view, QStringLiteral("Image2")},
                {view, QStringLiteral("Image7"), Look::Idle},
                {view, QStringLiteral("Image2"), Look::Idle}});

    // This list is reused for the strips below, so it must be cleared before each refill or old
    // cells would take the first places.
    QList<CellSpec> cells;
    for (int i = 0; i < 3; ++i)
        cells << CellSpec{&s.menu, QStringLiteral("Image3(%1)").arg(i)};
    writeStrip(dir, QStringLiteral("menu_p1.bmp"), 3, 1, {320, 106}, cells);

    cells.clear();
    for (int i = 0; i < 5; ++i)
        cells << CellSpec{&s.menu, QStringLiteral("Image4(%1)").arg(i)};
    writeStrip(dir, QStringLiteral("menu_p2.bmp"), 1, 5, {118, 88}, cells);

    cells.clear();
    for (int i = 0; i < 6; ++i)
        cells << CellSpec{&s.junle1, QStringLiteral("Image5(%1)").arg(i)};
    writeStrip(dir, QStringLiteral("suba_p1.bmp"), 2, 3, {154, 103}, cells);

    cells.clear();
    for (int i = 0; i < 12; ++i)
        cells << CellSpec{&s.key1, QStringLiteral("Image5(%1)").arg(i)};
    writeStrip(dir, QStringLiteral("subb_p1.bmp"), 3, 4, {145, 98}, cells);

    writeStrip(dir, QStringLiteral("demo_p1.bmp"), 1, 2, {55, 56},
               {{&s.demo, QStringLiteral("Image6")}, {&s.demo, QStringLiteral("Image7")}});
    writeStrip(dir, QStringLiteral("view_p1.bmp"), 2, 2, {52, 43},
               {{view, QStringLiteral("Image5")},
                {view, QStringLiteral("Image6")},
                {view, QStringLiteral("Image5"), Look::Idle},
                {view, QStringLiteral("Image6"), Look::Idle}});

    cells.clear();
    for (int k = 0; k < 4; ++k)
        cells << CellSpec{&s.user, QStringLiteral("Image2(%1)").arg(k)};
    writeStrip(dir, QStringLiteral("voice_p1.bmp"), 1, 4, {148, 148}, cells);

    // Scenes count from 0 and files from 1: k = 0 cuts from user1[0] and writes voice1_b.bmp.
    for (int k = 0; k < 4; ++k) {
        cells.clear();
        for (int i = 0; i < 3; ++i)
            cells << CellSpec{&s.user1[size_t(k)], QStringLiteral("Image2(%1)").arg(i)};
        writeStrip(dir, QStringLiteral("voice%1_b.bmp").arg(k + 1), 3, 1, {214, 24}, cells);
    }

    writeStrip(
        dir, QStringLiteral("quiz_p2.bmp"), 1, 2, {148, 103},
        {{&s.quiz1[0], QStringLiteral("Image2(0)")}, {&s.quiz1[0], QStringLiteral("Image2(1)")}});
    // File numbers run against the score: score 0 writes quiz_b6.bmp and score 5 writes
    // quiz_b1.bmp. The height varies too, since QuizStripRows gives both the number of cells and
    // the number of rows.
    for (int score = 0; score < 6; ++score) {
        cells.clear();
        const int rows = QuizStripRows(score);
        for (int i = 0; i < rows; ++i)
            cells << CellSpec{&s.quiz2[size_t(score)], QStringLiteral("Image6(%1)").arg(i)};
        writeStrip(dir, QStringLiteral("quiz_b%1.bmp").arg(6 - score), rows, 1, {268, 40}, cells);
    }

    cells.clear();
    for (int i = 0; i < 3; ++i)
        cells << CellSpec{&s.hanbai3, QStringLiteral("Image7(%1)").arg(i)};
    writeStrip(dir, QStringLiteral("han_p1.bmp"), 1, 3, {121, 31}, cells);
    writeStrip(dir, QStringLiteral("han_p2.bmp"), 1, 2, {100, 49},
               {{&s.hanbai4, QStringLiteral("Image5")}, {&s.hanbai2, QStringLiteral("Image5")}});
    // The first and third cells are the same button from the same scene; just the middle one comes
    // from hanbai6f.
    writeStrip(dir, QStringLiteral("han_p4.bmp"), 1, 3, {148, 34},
               {{&s.hanbai6p, QStringLiteral("Image6(0)")},
                {&s.hanbai6f, QStringLiteral("Image6(1)")},
                {&s.hanbai6p, QStringLiteral("Image6(0)")}});

    writeHolder(dir, QStringLiteral("han_p3.bmp"), s.hanbai, QStringLiteral("Image5"), {124, 43});
    writeHolder(dir, QStringLiteral("han_p6.bmp"), s.hanbai5, QStringLiteral("Image2"), {112, 28});
    writeHolder(dir, QStringLiteral("startb.bmp"), s.jo[0], QStringLiteral("Image5"), {124, 43});
    writeHolder(dir, QStringLiteral("kyokun.bmp"), s.quiz2[0], QStringLiteral("Image2"),
                {148, 103});
}

} // namespace ombrix::disc
