// Every picture the screens load: full-screen backgrounds, header strips, hover strips whose
// cells must cover the buttons they serve and show them lit, hover holders, and the pieces.

#include "Disc.h"

#include <QRect>

#include <cmath>
#include <gtest/gtest.h>

using namespace disctest;

namespace {

// A button in design pixels, placed on whole pixels as the screens place it.
struct Button {
    // Design coordinates may be fractional, as in 302.4 or 326 + 1.0 / 3, so they stay doubles
    // until pixels() turns them into a rectangle.
    double x, y, w, h;
    // Position and size are floored separately: {302.4, 92, 319.2, 104} becomes 319 x 104 at (302,
    // 92). The right edge is therefore the floored x plus the floored width, which can fall a
    // pixel short of flooring x + w.
    QRect pixels() const
    {
        return QRect(int(std::floor(x)), int(std::floor(y)), int(std::floor(w)),
                     int(std::floor(h)));
    }
};

// Base names without folder or extension. A name entered twice would fail the distinctness test,
// because its picture would be compared with itself.
const char* const backgrounds[] = {
    "menu_b1",  "suba_b",  "list_b",  "subb_b",  "demo_b",  "view_b",  "voice_mn", "voice1",
    "voice2",   "voice3",  "voice4",  "quiz_bs", "quiz_q1", "quiz_q2", "quiz_q3",  "quiz_q4",
    "quiz_q5",  "quiz_k1", "quiz_k2", "quiz_k3", "quiz_k4", "quiz_k5", "quiz_k6",  "quiz_a1",
    "quiz_a2",  "quiz_a3", "quiz_a4", "quiz_a5", "quiz_a6", "ZEN_int", "ZEN_FUR",  "ZEN_itu",
    "PRE_DEMO", "DEMO_i",  "DEMO_a",  "end",     "han_01",  "han_j01", "han_j02",  "han_j03",
    "han_j04",  "han_j05", "han_j06", "han_j07",
};

TEST(SampleDiscPictures, BackgroundsAreFullCanvasAndDistinct)
{
    // Keeps each picture already loaded, so that a new one can be compared with all earlier ones
    // and each pair is compared once.
    QList<QImage> seen;
    for (const char* name : backgrounds) {
        SCOPED_TRACE(name);
        const QImage image = Picture(QStringLiteral("parts/menu/%1.bmp").arg(QLatin1String(name)));
        // An ASSERT leaves the whole test, so the first picture that fails to load ends the run,
        // and the names after it are not tried. A wrong size below is only recorded and the loop
        // goes on.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(640, 480));
        for (const QImage& other : seen)
            EXPECT_NE(image, other) << "two screens share the same picture";
        // Added only after the comparison, otherwise the picture would be found equal to itself.
        seen << image;
    }
}

TEST(SampleDiscPictures, FixedSizePieces)
{
    // Expected width and height of each piece in pixels. The sizes must match exactly, unlike the
    // strips, whose cells may be larger than their buttons.
    const struct {
        const char* file;
        QSize size;
    } pieces[] = {
        {"open_b", {323, 241}},  {"moji_b", {559, 46}},   {"demo_p2", {137, 103}},
        {"demo_p3", {455, 282}}, {"han_p5", {449, 163}},  {"han_p7", {427, 14}},
        {"han_p8", {427, 13}},   {"mekakusi", {109, 55}}, {"han_p3", {124, 43}},
        {"han_p6", {112, 28}},   {"startb", {124, 43}},   {"kyokun", {148, 103}},
    };
    for (const auto& piece : pieces) {
        SCOPED_TRACE(piece.file);
        const QImage image =
            Picture(QStringLiteral("parts/menu/%1.bmp").arg(QLatin1String(piece.file)));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), piece.size);
    }
}

TEST(SampleDiscPictures, HeaderPicturesFillTheirStrips)
{
    for (int n = 1; n <= 23; ++n) {
        // The number is padded to three digits with zeros, so 1 gives 001.bmp and 23 gives
        // 023.bmp.
        const QString file = QStringLiteral("parts/menu/%1.bmp").arg(n, 3, 10, QLatin1Char('0'));
        SCOPED_TRACE(file.toStdString());
        const QImage image = Picture(file);
        ASSERT_FALSE(image.isNull());
        // 001..008 go into 559 x 46 strips, the thumbnail pages' headers are 560 x 49.
        EXPECT_EQ(image.size(), n <= 8 ? QSize(559, 46) : QSize(560, 49));
    }
}

// A strip, the screen picture it is shown over, and the button each cell serves there.
struct ServedCell {
    // Cells are counted from 0, left to right and then down. In a strip of 2 rows and 3 columns,
    // cell 3 is the first one of the second row.
    int cell;
    Button button;
    bool lit = true; // false: the idle look, the same as the background
};

// One strip over one background. A strip that serves several screens has one entry for each, as
// han_p2 has for han_j03, han_j02 and han_j01.
struct StripCase {
    const char* strip;
    // The strip's grid. Both are used as divisors and must not be zero; a single hover picture is
    // written as 1, 1.
    int rows, cols;
    const char* background;
    // Only the cells listed here are checked, so a strip may have more cells than its entry names:
    // icon_p2 has four and lists two.
    QList<ServedCell> cells;
};

// Builds the table that drives the cell test. The rectangles are in design pixels of the
// background's screen, and the same rectangle may appear twice when a button has both a lit and an
// idle cell, as in view_p1.
QList<StripCase> stripCases()
{
    return {
        {"icon_p1",
         1,
         3,
         "view_b",
         {{0, {412, 424, 58, 52}}, {1, {482, 424, 61, 52}}, {2, {552, 424, 61, 55}}}},
        {"icon_p2", 2, 2, "view_b", {{0, {39, 424, 82, 49}}, {1, {302, 424, 100, 52}}}},
        {"menu_p1",
         3,
         1,
         "menu_b1",
         {{0, {302.4, 92, 319.2, 104}}, {1, {302, 196, 319, 106}}, {2, {302, 300, 319, 103}}}},
        {"menu_p2",
         1,
         5,
         "menu_b1",
         {{0, {167, 112, 116, 84.8}},
          {1, {32, 216, 113, 88}},
          {2, {167, 216, 118, 88}},
          {3, {32, 320, 112, 88}},
          {4, {167, 320, 118, 86}}}},
        {"suba_p1",
         2,
         3,
         "suba_b",
         {{0, {80, 128, 154, 103}},
          {1, {248, 128, 154, 103}},
          {2, {416, 128, 154, 103}},
          {3, {80, 256, 154, 103}},
          {4, {248, 256, 154, 103}},
          {5, {416, 256, 154, 103}}}},
        {"subb_p1",
         3,
         4,
         "subb_b",
         {{0, {32, 96, 144, 97.6}},
          {1, {176, 96, 144.8, 96.8}},
          {3, {464, 96, 145, 97}},
          {4, {32, 192, 144, 94.4}},
          {8, {32, 288, 144.8, 94.4}},
          {11, {464, 288, 145, 94}}}},
        {"demo_p1", 1, 2, "demo_b", {{0, {38, 230, 53, 56}}, {1, {562, 230, 52, 44}}}},
        {"view_p1",
         2,
         2,
         "view_b",
         {{0, {39, 350, 52, 43}},
          {1, {317, 350, 43, 43}},
          {2, {39, 350, 52, 43}, false},
          {3, {317, 350, 43, 43}, false}}},
        {"voice_p1",
         1,
         4,
         "voice_mn",
         {{0, {425, 79, 148, 148}},
          {1, {72, 236, 148, 148}},
          {2, {248, 236, 148, 148}},
          {3, {425, 236, 148, 148}}}},
        {"voice1_b",
         3,
         1,
         "voice1",
         {{0, {333, 328, 214, 24}}, {1, {333, 349, 214, 24}}, {2, {333, 372, 214, 24}}}},
        {"voice4_b",
         3,
         1,
         "voice4",
         {{0, {333, 328, 214, 24}}, {1, {333, 349, 214, 24}}, {2, {333, 372, 214, 24}}}},
        {"quiz_p2", 1, 2, "quiz_q3", {{0, {30, 306, 148, 103}}, {1, {463, 306, 148, 103}}}},
        // Result strips: quiz_b1 (score 5) two rows ... quiz_b6 (score 0) three rows.
        {"quiz_b1", 2, 1, "quiz_k1", {{0, {342, 306, 268, 34}}, {1, {342, 339, 268, 40}}}},
        {"quiz_b2",
         3,
         1,
         "quiz_k2",
         {{0, {342, 306, 268, 34}}, {1, {342, 339, 268, 40}}, {2, {342, 375, 268, 34}}}},
        {"quiz_b3", 3, 1, "quiz_k3", {{0, {342, 306, 268, 34}}, {2, {342, 375, 268, 34}}}},
        {"quiz_b4", 2, 1, "quiz_k4", {{1, {342, 339, 268, 40}}}},
        {"quiz_b5", 2, 1, "quiz_k5", {{0, {342, 306, 268, 34}}}},
        {"quiz_b6", 3, 1, "quiz_k6", {{2, {342, 375, 268, 34}}}},
        {"han_p1",
         1,
         3,
         "han_j02",
         {{0, {400, 326 + 1.0 / 3, 121, 31}}, {1, {400, 250, 121, 31}}, {2, {400, 288, 121, 31}}}},
        {"han_p2", 1, 2, "han_j03", {{0, {18, 358, 100, 49}}}},
        {"han_p2", 1, 2, "han_j02", {{0, {18, 358, 91, 46}}, {1, {538, 358, 97, 43}}}},
        {"han_p2", 1, 2, "han_j01", {{1, {538, 358, 100, 43}}}},
        {"han_p4", 1, 3, "han_j06", {{2, {235, 350, 148, 34}}}},
        {"han_p4", 1, 3, "han_j05", {{1, {235, 350, 145, 34}}}},
        // Hover holders: one cell.
        {"han_p3", 1, 1, "han_01", {{0, {454 + 2.0 / 3, 312, 124, 43}}}},
        {"han_p6", 1, 1, "han_j07", {{0, {40, 253, 112, 28}}}},
        {"startb", 1, 1, "ZEN_FUR", {{0, {454 + 2.0 / 3, 312, 124, 43}}}},
        {"kyokun", 1, 1, "quiz_k4", {{0, {30, 306, 148, 103}}}},
    };
}

// Pixels of a that differ from b, over the same size.
int differing(const QImage& a, const QImage& b)
{
    // The loops run over the size of a and read the same positions in b, so b must be at least as
    // large. The cell test meets this by cutting both pictures to the button's size.
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // pixel() returns alpha in the top byte. The mask drops it, so two pixels with the
            // same red, green and blue count as equal whatever their alpha.
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                ++n;
        }
    }
    return n;
}

TEST(SampleDiscPictures, StripCellsCoverTheirButtonsAndLightThem)
{
    for (const StripCase& c : stripCases()) {
        // Names both pictures in a failure message, since the strip alone does not identify the
        // case when it is listed for several backgrounds.
        SCOPED_TRACE(std::string(c.strip) + " over " + c.background);
        const QImage strip =
            Picture(QStringLiteral("parts/menu/%1.bmp").arg(QLatin1String(c.strip)));
        const QImage background =
            Picture(QStringLiteral("parts/menu/%1.bmp").arg(QLatin1String(c.background)));
        ASSERT_FALSE(strip.isNull());
        ASSERT_FALSE(background.isNull());
        // The strip must divide evenly into its grid. A remainder would be lost in the integer
        // division below, and every later cell would be cut from a shifted place.
        ASSERT_EQ(strip.width() % c.cols, 0);
        ASSERT_EQ(strip.height() % c.rows, 0);
        const QSize cell(strip.width() / c.cols, strip.height() / c.rows);

        for (const ServedCell& served : c.cells) {
            SCOPED_TRACE(served.cell);
            // The same floored rectangle gives the least cell size, the size of the cut from the
            // strip and the area cut from the background, so the two cuts line up pixel for pixel.
            const QRect button = served.button.pixels();
            // The cell is drawn from the button's top-left corner and must cover it.
            EXPECT_GE(cell.width(), button.width());
            EXPECT_GE(cell.height(), button.height());
            // The remainder gives the column and the quotient the row. Cell 11 of subb_p1, with 4
            // columns, lies in column 3 and row 2, so its origin is three cell widths across and
            // two cell heights down.
            const QPoint origin((served.cell % c.cols) * cell.width(),
                                (served.cell / c.cols) * cell.height());
            // Cut to the button's size, not the cell's. Whatever the cell holds beyond the
            // button's right and bottom edges takes no part in the comparison.
            const QImage shown = strip.copy(QRect(origin, button.size()));
            const QImage under = background.copy(button);
            const int changed = differing(shown, under);
            // Lit cells need more than a quarter of their pixels changed, using integer division.
            // A 214 x 24 button has 5136 pixels, so at least 1285 must differ.
            if (served.lit) {
                // Clearly lit: a good part of the button looks different under the mouse.
                EXPECT_GT(changed, button.width() * button.height() / 4);
            } else {
                EXPECT_EQ(changed, 0) << "an idle cell must match the background's art";
            }
        }
    }
}

TEST(SampleDiscPictures, StripRowsMatchTheQuizResults)
{
    // Score 0..5 uses quiz_b6 .. quiz_b1 with 3, 2, 2, 3, 3, 2 rows of one column.
    const int rows[6] = {3, 2, 2, 3, 3, 2};
    // These row counts repeat the ones given for quiz_b1 to quiz_b6 in stripCases(), so a strip
    // whose rows change must be changed in both places.
    for (int score = 0; score < 6; ++score) {
        const QImage strip = Picture(QStringLiteral("parts/menu/quiz_b%1.bmp").arg(6 - score));
        ASSERT_FALSE(strip.isNull());
        EXPECT_EQ(strip.height() % rows[score], 0);
        // The tallest result button in stripCases() is 40 pixels high and all of them are 268
        // wide, so a row of this size covers whichever button it serves.
        EXPECT_GE(strip.height() / rows[score], 40) << "score " << score;
        EXPECT_GE(strip.width(), 268);
    }
}

TEST(SampleDiscPictures, TitlePicturesOfEveryTitle)
{
    namespace ix = ombrix::layout::index;
    // Gaps are counted instead of failing at once, because the sample data holds some on purpose
    // and the totals are checked at the end.
    int missingLarge = 0, blankLarge = 0, missingSmall = 0;
    for (const Record& r : Index(QStringLiteral("index_j.txt"))) {
        const QString large = r.trimmed(ix::LargePicture);
        const QString small = r.trimmed(ix::SmallPicture);
        const QImage largeImage = Picture(QStringLiteral("parts/large/%1.bmp").arg(large));
        const QImage smallImage = Picture(QStringLiteral("parts/small/%1.bmp").arg(small));
        // The blank name is tested before the picture. Its path would be parts/large/.bmp, and
        // without this order a title with no name would be counted as a missing file.
        if (large.isEmpty())
            ++blankLarge;
        else if (largeImage.isNull())
            ++missingLarge;
        else
            EXPECT_EQ(largeImage.size(), QSize(320, 240)) << large.toStdString();
        // Small pictures have no separate count for blank names, so any name that yields no
        // picture is counted here.
        if (smallImage.isNull())
            ++missingSmall;
        else
            EXPECT_EQ(smallImage.size(), QSize(137, 103)) << small.toStdString();
    }
    // The totals are exact: a new title without a usable picture fails the test until these
    // numbers are changed with it.
    EXPECT_EQ(missingLarge, 1);
    EXPECT_EQ(blankLarge, 1);
    EXPECT_EQ(missingSmall, 1);
}

} // namespace
