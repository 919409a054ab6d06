/*
 * Checks the two sources of the exhibit's settings, the command line and a settings text in
 * sections, and how ResolveExhibit merges them. Both parsers keep "not given" apart from a given
 * false or 0, and the merge depends on it: only a value that was not given falls through to the
 * next source. The tests therefore look at unset values as closely as at set ones.
 */
#include "app/CommandLine.h"
#include "app/KioskSettings.h"

#include <gtest/gtest.h>

using namespace ombrix;

namespace {
// For arguments that are expected to be good. A refusal is recorded as a failure, and the defaults
// are returned so that the calling test can go on without reading an empty optional.
CommandLine parse(const QStringList& args)
{
    QString error;
    const auto c = ParseCommandLine(args, &error);
    EXPECT_TRUE(c) << error.toStdString();
    return c.value_or(CommandLine());
}
} // namespace

TEST(KioskSettings, CommandLineOptions)
{
    EXPECT_TRUE(parse({"--kiosk"}).kiosk);
    EXPECT_EQ(parse({"--idle-reset", "5"}).idleResetMinutes, 5);
    EXPECT_EQ(parse({"--idle-reset=0"}).idleResetMinutes, 0);
    // -1 marks an option that was not given. It must differ from 0, which is a real choice and
    // overrides the settings.
    EXPECT_EQ(parse({}).idleResetMinutes, -1);
    // The last value is a whole number but too large.
    for (const char* bad : {"-1", "1.5", "soon", "1441"}) {
        QString error;
        EXPECT_FALSE(ParseCommandLine({"--idle-reset", bad}, &error)) << bad;
        // The reason begins with the option it is about.
        EXPECT_TRUE(error.startsWith("--idle-reset")) << error.toStdString();
    }
}

TEST(KioskSettings, ReadsTheKioskSectionAndTheLinesBeforeAnySection)
{
    // The first line belongs to the kiosk settings although no section is open yet. The 9 under
    // [vendor] is skipped, so 7 stands, and [Kiosk] matches whatever the case of its letters.
    const KioskSettings s = ParseKioskSettings("kiosk = true\n"
                                               "[vendor]\n"
                                               "idle_reset = 9\n" // not ours
                                               "[Kiosk]\n"
                                               "idle_reset = 7\n"
                                               "quit_key = Ctrl+Alt+Shift+Q\n"
                                               "print = \"/srv/forms/order.pdf\"\n");
    EXPECT_EQ(s.kiosk, true);
    EXPECT_EQ(s.idleResetMinutes, 7);
    EXPECT_EQ(s.quitKey, QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_Q));
    // A value that is a path selects the file route, and its quotes are not part of the name.
    EXPECT_EQ(s.print, PrintRoute::File);
    EXPECT_EQ(s.printFile, QStringLiteral("/srv/forms/order.pdf"));
    EXPECT_TRUE(s.problems.isEmpty()) << s.problems.join('\n').toStdString();

    const KioskSettings off = ParseKioskSettings("[kiosk]\nprint = off\nkiosk = no\n");
    EXPECT_EQ(off.print, PrintRoute::Off);
    // Compared with false, not just tested: an optional without a value would fail here, so "no"
    // has to count as given.
    EXPECT_EQ(off.kiosk, false);
    EXPECT_TRUE(ParseKioskSettings("").quitKey.isEmpty());
}

// A value that cannot be read changes nothing and is named; a quit key without Ctrl, Alt or
// Meta would be found by visitors and is refused.
TEST(KioskSettings, RefusesWhatItCannotRead)
{
    // "3 min" is refused as a whole, not read as 3, and two key strokes in a row are refused even
    // though each has Ctrl.
    const char* const bad[] = {"kiosk = maybe", "idle_reset = -2", "idle_reset = 3 min",
                               "quit_key = Q",  "quit_key = Shift+Q", "quit_key = Ctrl+Q, Ctrl+W",
                               "print = lpt1"};
    for (const char* line : bad) {
        const KioskSettings s = ParseKioskSettings(QByteArray("[kiosk]\n") + line + "\n");
        // Exactly one problem for the one bad line; the checks below show that no other setting
        // was touched.
        EXPECT_EQ(s.problems.size(), 1) << line;
        EXPECT_FALSE(s.kiosk.has_value()) << line;
        EXPECT_FALSE(s.idleResetMinutes.has_value()) << line;
        EXPECT_TRUE(s.quitKey.isEmpty()) << line;
        EXPECT_EQ(s.print, PrintRoute::AsCommandLine) << line;
    }
}

TEST(KioskSettings, CommandLineFirstThenSettingsThenDefaults)
{
    struct Case {
        QStringList args;
        QByteArray file;
        bool kiosk;
        int idleMinutes;
        PrintRoute print;
    };
    // The default idle time depends on kiosk mode, from whichever source: without it the minutes
    // are 0, with it KioskIdleResetMinutes. An explicit 0 beats the 10 of the settings, and
    // "--idle-reset 2" counts without turning kiosk mode on.
    const Case cases[] = {
        {{}, "", false, 0, PrintRoute::AsCommandLine},
        {{"--kiosk"}, "", true, KioskIdleResetMinutes, PrintRoute::AsCommandLine},
        {{}, "kiosk = true\n", true, KioskIdleResetMinutes, PrintRoute::AsCommandLine},
        {{"--kiosk"}, "[kiosk]\nidle_reset = 10\n", true, 10, PrintRoute::AsCommandLine},
        {{"--kiosk", "--idle-reset", "0"}, "[kiosk]\nidle_reset = 10\n", true, 0,
         PrintRoute::AsCommandLine},
        {{"--idle-reset", "2"}, "", false, 2, PrintRoute::AsCommandLine},
        {{}, "[kiosk]\nprint = off\n", false, 0, PrintRoute::Off},
        // A file named on the command line wins over the settings.
        {{"--print-to", "x.pdf"}, "[kiosk]\nprint = off\n", false, 0, PrintRoute::AsCommandLine},
    };
    for (const Case& c : cases) {
        // Names the case by both its inputs, since a failed check does not stop the loop.
        const std::string what = (c.args.join(' ') + " | " + c.file).toStdString();
        const Exhibit e = ResolveExhibit(parse(c.args), ParseKioskSettings(c.file));
        EXPECT_EQ(e.kiosk, c.kiosk) << what;
        EXPECT_EQ(e.idleResetMinutes, c.idleMinutes) << what;
        EXPECT_EQ(e.print, c.print) << what;
    }
}
