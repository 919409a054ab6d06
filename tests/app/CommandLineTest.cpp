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
    ASSERT_TRUE(c) << error.toStdString();
    EXPECT_EQ(c->disc, QStringLiteral("/cd"));
    EXPECT_TRUE(c->window);
    EXPECT_EQ(c->scale, 2);
    EXPECT_EQ(c->exeRunner, (QStringList{"wine64", "--quiet"}));
    EXPECT_EQ(c->trace, QStringLiteral("-"));
    EXPECT_TRUE(c->virtualTime);
    EXPECT_EQ(ParseCommandLine({"--scale", "auto"}, &error)->scale, 0);
    EXPECT_TRUE(ParseCommandLine({}, &error));
}

TEST(CommandLine, RefusesBadOptionsAndValues)
{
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
        QString error;
        EXPECT_FALSE(ParseCommandLine(args, &error)) << args.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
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
    EXPECT_EQ(ParseCommandLine({"--date=2019-04-30", "--virtual-time"}, &error)->date,
              QDate(2019, 4, 30));
    EXPECT_FALSE(ParseCommandLine({"--virtual-time"}, &error)->date.isValid());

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
    EXPECT_EQ(AutoScale(640, 480), 1);
    EXPECT_EQ(AutoScale(1279, 1000), 1);
    EXPECT_EQ(AutoScale(1920, 1080), 2);
    EXPECT_EQ(AutoScale(3840, 2160), 4);
    EXPECT_EQ(AutoScale(320, 200), 1);
}
