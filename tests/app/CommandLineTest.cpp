/*
 * Feeds argument lists, without a program name, to ParseCommandLine and checks the options it
 * returns or, when it returns nothing, the reason it leaves in error. Besides single values the
 * tests fix the rules that tie options together: smooth needs a fitted scale, json needs a disc
 * check, and a date needs virtual time. The last two tests check the arithmetic that turns a
 * display size into an enlargement of the 640 x 480 canvas.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using namespace ombrix;

TEST(CommandLine, AcceptsEveryOption)
{
    QString error;
    const auto c = ParseCommandLine(
        {"--disc", "/cd", "--window", "--scale", "2", "--config", "v.ini", "--print-to", "out.pdf",
         "--exe-runner", "wine64 --quiet", "--script", "s.txt", "--trace=-", "--virtual-time"},
        &error);
    // The test must stop here on a refusal, since the lines below read through the optional.
    ASSERT_TRUE(c) << error.toStdString();
    EXPECT_EQ(c->disc, QStringLiteral("/cd"));
    EXPECT_TRUE(c->window);
    EXPECT_EQ(c->scale, 2);
    // The runner is split at the space into a program and its argument.
    EXPECT_EQ(c->exeRunner, (QStringList{"wine64", "--quiet"}));
    EXPECT_EQ(c->trace, QStringLiteral("-"));
    EXPECT_TRUE(c->virtualTime);
    // Auto is kept as 0, a value that cannot be typed: "--scale 0" is refused.
    EXPECT_EQ(ParseCommandLine({"--scale", "auto"}, &error)->scale, 0);
    EXPECT_TRUE(ParseCommandLine({}, &error));
}

TEST(CommandLine, ScaleFitSmoothAndPixelExact)
{
    QString error;
    const auto fit = ParseCommandLine({"--scale", "fit", "--smooth", "--pixel-exact"}, &error);
    ASSERT_TRUE(fit) << error.toStdString();
    EXPECT_TRUE(fit->scaleFit);
    EXPECT_TRUE(fit->smooth);
    EXPECT_TRUE(fit->pixelExact);
    // The last --scale counts: a whole factor after fit is no longer fit.
    const auto two = ParseCommandLine({"--scale=fit", "--scale", "2"}, &error);
    ASSERT_TRUE(two);
    EXPECT_FALSE(two->scaleFit);
    EXPECT_EQ(two->scale, 2);
    const auto plain = ParseCommandLine({}, &error);
    EXPECT_FALSE(plain->scaleFit || plain->smooth || plain->pixelExact);
    // Smooth enlarging only means something at a factor that is not whole.
    EXPECT_FALSE(ParseCommandLine({"--smooth"}, &error));
    // The reason names the missing partner, so the exact wording is part of the check.
    EXPECT_EQ(error, QStringLiteral("--smooth needs --scale fit"));
    EXPECT_FALSE(ParseCommandLine({"--scale", "2", "--smooth"}, &error));
}

TEST(CommandLine, RefusesBadOptionsAndValues)
{
    // The cases cover an unknown option, missing, empty and blank values, factors that are not
    // positive whole numbers, a value given to a plain switch, and a loose word.
    const QStringList bad[] = {{"--bogus"},
                               {"--disc"},
                               {"--scale", "0"},
                               {"--scale", "1.5"},
                               {"--scale", "big"},
                               {"--window=yes"},
                               {"--trace="},
                               {"--exe-runner", " "},
                               {"--check-disc"},
                               {"--json"}, // only with --check-disc
                               {"disc"}};
    for (const QStringList& args : bad) {
        // A fresh string for each case, so that a reason left by the one before cannot pass for
        // this one's.
        QString error;
        EXPECT_FALSE(ParseCommandLine(args, &error)) << args.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
        // The reason has to fit on one line.
        EXPECT_FALSE(error.contains('\n'));
    }
}

TEST(CommandLine, CheckDiscTakesAFolderOrAnImage)
{
    QString error;
    const auto c = ParseCommandLine({"--check-disc", "copy.iso", "--json"}, &error);
    ASSERT_TRUE(c) << error.toStdString();
    EXPECT_EQ(c->checkDisc, QStringLiteral("copy.iso"));
    EXPECT_TRUE(c->json);
    EXPECT_FALSE(ParseCommandLine({"--check-disc=/media/cd"}, &error)->json);
}

TEST(CommandLine, DateSetsTheDayOfVirtualTime)
{
    QString error;
    const auto c = ParseCommandLine({"--virtual-time", "--date", "2026-12-16"}, &error);
    ASSERT_TRUE(c) << error.toStdString();
    EXPECT_EQ(c->date, QDate(2026, 12, 16));
    // The two options may come in either order, and the value may be joined with "=".
    EXPECT_EQ(ParseCommandLine({"--date=2019-04-30", "--virtual-time"}, &error)->date,
              QDate(2019, 4, 30));
    // Without the option the date stays invalid, which is how a caller can tell that no day was
    // asked for.
    EXPECT_FALSE(ParseCommandLine({"--virtual-time"}, &error)->date.isValid());

    // Month 13 and 30 February have the right form but name no day; the third has the wrong form
    // and the fourth no value.
    const QStringList bad[] = {{"--virtual-time", "--date", "2026-13-01"},
                               {"--virtual-time", "--date", "2026-02-30"},
                               {"--virtual-time", "--date", "16.12.2026"},
                               {"--virtual-time", "--date"},
                               {"--date", "2026-12-16"}}; // a real run keeps the machine's day
    for (const QStringList& args : bad) {
        EXPECT_FALSE(ParseCommandLine(args, &error)) << args.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(CommandLine, AutoScaleIsTheLargestWholeFactorThatFits)
{
    // The factor is the smaller whole quotient of width by 640 and height by 480. For 1920 x 1080
    // these are 3 and 2, giving 2; for 320 x 200 both are 0, and the result is raised to 1.
    EXPECT_EQ(AutoScale(640, 480), 1);
    EXPECT_EQ(AutoScale(1279, 1000), 1);
    EXPECT_EQ(AutoScale(1920, 1080), 2);
    EXPECT_EQ(AutoScale(3840, 2160), 4);
    EXPECT_EQ(AutoScale(320, 200), 1);
}

TEST(CommandLine, FitScaleFillsTheDisplayKeepingFourToThree)
{
    // The smaller quotient is kept unrounded: 1280 x 1024 gives 2 and 2.13, so 2. Unlike the
    // automatic factor it may fall below 1, as 200 / 480 does, and a display without width gives 1
    // instead of 0.
    const struct {
        int w, h;
        double fit;
    } cases[] = {{1920, 1080, 2.25}, {2560, 1440, 3}, {1280, 1024, 2}, {1024, 768, 1.6},
                 {3840, 2160, 4.5}, {320, 200, 0.4166666666666667}, {0, 768, 1}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(FitScale(c.w, c.h), c.fit) << c.w << "x" << c.h;
}
