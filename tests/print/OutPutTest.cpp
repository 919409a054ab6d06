/*
 * Checks how OutPut places text on a surface and where it leaves the pen. A coordinate of -1 keeps
 * the pen's current position, and the last argument decides whether the pen stays on the line (1)
 * or moves to the next one (0). On a printer, positions gain the page margin and a quarter-line
 * shift, and lines are spaced by a third more than their height; a plain surface gets none of
 * this.
 */
#include "print/OutPut.h"
#include "FixedMetrics.h"
#include "print/FormPage.h"

#include <gtest/gtest.h>

using namespace ombrix;

namespace {

class OutPutOnPrinter : public ::testing::Test {
protected:
    // Declared before page, which is built from it; members are initialised in this order.
    FixedMetrics metrics;
    FormPage page{metrics};

    void SetUp() override
    {
        page.MarginX = 900;
        page.MarginY = 700;
        page.setCurrentY(page.MarginY);
    }
};

} // namespace

TEST_F(OutPutOnPrinter, TwoItemsOnOneLineShareTheirY)
{
    OutPut(0, page, 1000, -1, QStringLiteral("氏名"), 1);
    OutPut(1, page, 3300, -1, QStringLiteral("山田"), 0);
    ASSERT_EQ(page.ops().size(), 2);
    // 12 point: a line is 240 high, the text a quarter line (60) below the line's top.
    EXPECT_EQ(page.ops()[0].from, QPointF(1900, 760));
    // Mode 1 does not scale on the printer: 900 + 3300 = 4200.
    EXPECT_EQ(page.ops()[1].from, QPointF(4200, 760));
    EXPECT_EQ(page.ops()[1].fontSize, 12);
    // The line ends with 1 1/3 line heights and the pen back at the left edge.
    EXPECT_DOUBLE_EQ(page.currentY(), 700 + 320);
    EXPECT_EQ(page.currentX(), 0);
}

TEST_F(OutPutOnPrinter, StayingOnTheLineMovesThePenToTheTextEnd)
{
    OutPut(0, page, 500, -1, QStringLiteral("TEL "), 1);
    EXPECT_EQ(page.currentX(), 900 + 500 + 4 * 120);
    EXPECT_EQ(page.currentY(), 700);
    OutPut(0, page, -1, -1, QStringLiteral("03"), 0);
    // Continues from the pen, which already includes the margin, so it is not added again.
    EXPECT_EQ(page.ops()[1].from, QPointF(900 + 500 + 480, 760));
}

TEST_F(OutPutOnPrinter, EmptyTextMakesAnEmptyLineOfTheCurrentSize)
{
    struct Case {
        qreal size;
        qreal pitch;
    } cases[] = {{12, 320}, {16, 320 * 4.0 / 3}, {8, 160 * 4.0 / 3}};
    for (const Case& c : cases) {
        const qreal before = page.currentY();
        page.setFontSize(c.size);
        OutPut(0, page, 0, -1, QString(), 0);
        // The spacing follows the font size set just before: 16 point gives 320 * 4/3, about
        // 426.67.
        EXPECT_DOUBLE_EQ(page.currentY() - before, c.pitch) << c.size;
    }
    EXPECT_TRUE(page.ops().isEmpty());
}

TEST_F(OutPutOnPrinter, YposIsPlacedThroughTheMargin)
{
    OutPut(0, page, 0, 1000, QStringLiteral("x"), 1);
    EXPECT_EQ(page.ops()[0].from, QPointF(900, 700 + 1000 + 60));
    // The pen stays at 700 + 1000; the shift of 60 applies to the drawn text alone.
    EXPECT_EQ(page.currentY(), 1700);
}

namespace {

// A plain surface such as a picture box: 15 units a pixel, 200-unit lines.
class PlainSurface : public OutputSurface {
public:
    QList<QPair<QPointF, QString>> drawn;
    qreal x = 0, y = 0;
    bool isPrinter() const override { return false; }
    qreal currentX() const override { return x; }
    qreal currentY() const override { return y; }
    void setCurrentX(qreal v) override { x = v; }
    void setCurrentY(qreal v) override { y = v; }
    qreal textHeight() const override { return 200; }
    void print(const QString& text) override
    {
        drawn.append({{x, y}, text});
        x += 100 * text.size();
    }
    void newLine() override
    {
        x = 0;
        y += 200;
    }
    qreal marginX() const override { return 5000; } // must not be used off the printer
};

} // namespace

TEST(OutPutOnOtherSurfaces, NoMarginNoShiftAndPixelsInMode1)
{
    PlainSurface s;
    OutPut(1, s, 10, 4, QStringLiteral("ab"), 1);
    OutPut(0, s, 300, -1, QStringLiteral("c"), 0);
    ASSERT_EQ(s.drawn.size(), 2);
    // Mode 1 counts in pixels, so 10 and 4 become 150 and 60. The next call uses mode 0, and its
    // 300 is taken as it is.
    EXPECT_EQ(s.drawn[0].first, QPointF(150, 60));
    EXPECT_EQ(s.drawn[1].first, QPointF(300, 60));
    EXPECT_EQ(s.y, 260); // one plain line height
    EXPECT_EQ(s.x, 0);
}
