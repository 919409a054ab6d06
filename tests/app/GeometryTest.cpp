#include "app/Geometry.h"

#include <gtest/gtest.h>

using namespace ombrix;

struct CanvasCase {
    double w, h, t;
    qint32 top;
    qint64 offX, offY, left, topOut;
};

void PrintTo(const CanvasCase& c, std::ostream* os)
{
    *os << c.w << "x" << c.h << "@" << c.t << " top " << c.top;
}

class FitCanvasTest : public ::testing::TestWithParam<CanvasCase> {};

TEST_P(FitCanvasTest, CentresTheCanvas)
{
    const CanvasCase c = GetParam();
    const CanvasFit f = FitCanvas(c.w, c.h, c.t, c.t, c.top);
    EXPECT_EQ(f.offX, c.offX);
    EXPECT_EQ(f.offY, c.offY);
    EXPECT_EQ(f.canvas.left, c.left);
    EXPECT_EQ(f.canvas.top, c.topOut);
    EXPECT_EQ(f.canvas.width, static_cast<qint64>(640 * c.t));
    EXPECT_EQ(f.canvas.height, static_cast<qint64>(480 * c.t));
}

INSTANTIATE_TEST_SUITE_P(
    Displays, FitCanvasTest,
    ::testing::Values(
        // display px, units per pixel, designed top (units) -> offsets and canvas (units)
        CanvasCase{640, 480, 15, 0, 0, 0, 0, 0},
        CanvasCase{800, 600, 15, 0, 1200, 900, 1200, 900},    // 80, 60 pixels
        CanvasCase{1024, 768, 15, 0, 2880, 2160, 2880, 2160}, // 192, 144 pixels
        CanvasCase{640, 480, 12, 0, 0, 0, 0, 0},
        CanvasCase{800, 600, 12, 0, 960, 720, 960, 720},      // 80, 60 pixels
        CanvasCase{1024, 768, 12, 0, 2304, 1728, 2304, 1728}, // 192, 144 pixels
        // canvases designed 3 pixels higher: the design top is converted twice
        CanvasCase{800, 600, 15, -45, 1200, 900, 1200, 855}, // 57 pixels: 3 above centre
        CanvasCase{800, 600, 12, -45, 960, 720, 960, 691},   // floor(-36/15*12 + 720)
        CanvasCase{640, 480, 15, -45, 0, 0, 0, -45},
        // a difference of 13.7 units rounds to 14 before halving (not 6 by truncation)
        CanvasCase{641, 481, 13.7, 0, 7, 7, 7, 7}));

TEST(Geometry, RoundHalfEven)
{
    const std::pair<double, qint64> cases[] = {{2.5, 2}, {3.5, 4},    {-2.5, -2}, {0.5, 0},
                                               {1.5, 2}, {2.4999, 2}, {13.7, 14}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(RoundHalfEven(in), out) << in;
}

TEST(Geometry, ControlsFloorEachScaledValue)
{
    // Image3(0) of the main menu: 302.4, 92, 319.2 x 104 design pixels.
    const qint32 l = ToUnits(302.4), t = ToUnits(92), w = ToUnits(319.2), h = ToUnits(104);
    EXPECT_EQ(l, 4536);
    EXPECT_EQ(w, 4788);
    EXPECT_EQ(FitControl(l, t, w, h, 15, 15), (UnitRect{4536, 1380, 4788, 1560}));
    // 12 units per pixel: 4536/15*12 = 3628.8 -> 3628; 4788/15*12 = 3830.4 -> 3830
    EXPECT_EQ(FitControl(l, t, w, h, 12, 12), (UnitRect{3628, 1104, 3830, 1248}));
    // A third of a pixel (454 2/3) survives as units and floors on the display.
    EXPECT_EQ(ToUnits(454.0 + 2.0 / 3.0), 6820);
    EXPECT_EQ(FitControl(6820, 0, 0, 0, 12, 12).left, 5456);
}

TEST(Geometry, ScaleToScreen)
{
    EXPECT_FLOAT_EQ(ScaleToScreen(4536, 15), 4536.0f);
    EXPECT_FLOAT_EQ(ScaleToScreen(4536, 12), 3628.8f);
    EXPECT_FLOAT_EQ(ScaleToScreen(-45, 12), -36.0f);
}
