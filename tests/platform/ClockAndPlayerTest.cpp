/*
 * Runs timers and a silent media player on a virtual clock, so that each expected event carries an
 * exact millisecond and no test has to sleep. Time moves when a test calls advance or block, or
 * when a player command is told to wait. The player tests share a fixture that logs each event's
 * name with the clock's time; the log is connected in SetUp, before any command is sent, because
 * later connections would miss the first events.
 */
#include "support/TestDisc.h"

#include "platform/MediaProbe.h"
#include "platform/SilentPlayer.h"
#include "platform/VirtualClock.h"

#include <QDir>
#include <gtest/gtest.h>

#include <memory>

using namespace ombrix;
using namespace ombrix::test;

TEST(VirtualClock, TimersThatOutliveTheirClockLetGoOfIt)
{
    // A player can outlive the clock it was made with; its timers, stopped or never started,
    // must not reach back into the clock (the sanitizer build sees any such read).
    auto clock = std::make_unique<VirtualClock>();
    // With no owner given, the test itself holds both timers, so they live on past the reset of
    // the clock below.
    std::unique_ptr<Timer> idle(clock->createTimer(nullptr));
    std::unique_ptr<Timer> stopped(clock->createTimer(nullptr));
    stopped->start(10);
    stopped->stop();
    clock.reset();
    // Starting is still allowed once the clock is gone, and the timer reports itself active.
    idle->start(5);
    EXPECT_TRUE(idle->isActive());
    stopped->stop();
    EXPECT_FALSE(stopped->isActive());
}

TEST(VirtualClock, FiresTimersInTimeOrderThenStartOrder)
{
    VirtualClock clock;
    clock.setSettle({});
    QObject owner;
    QStringList fired;
    auto make = [&](const QString& name, int ms, bool single) {
        Timer* t = clock.createTimer(&owner);
        t->setSingleShot(single);
        // The name is captured by value because the slot runs after make has returned, when a
        // reference to its parameter would dangle.
        QObject::connect(t, &Timer::timeout, [&fired, &clock, name] {
            fired << QStringLiteral("%1@%2").arg(name).arg(clock.nowMs());
        });
        t->start(ms);
        return t;
    };
    make("a", 300, true);
    make("b", 200, false);
    make("c", 200, true);
    // At 200 both b and c are due, and b goes first because it was started first. The repeating b
    // is due again at 400, after a at 300; its next turn at 600 lies beyond 450.
    clock.advance(450);
    EXPECT_EQ(fired, (QStringList{"b@200", "c@200", "a@300", "b@400"}));
    EXPECT_EQ(clock.nowMs(), 450);
}

TEST(VirtualClock, ABlockingWaitFiresADueTimerOnceAfterwards)
{
    VirtualClock clock;
    clock.setSettle({});
    QObject owner;
    int ticks = 0;
    Timer* t = clock.createTimer(&owner);
    QObject::connect(t, &Timer::timeout, [&] { ticks++; });
    t->start(500);
    clock.block(2000); // four intervals pass without anything firing
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(clock.nowMs(), 2000);
    // Advancing by zero runs what is already due. The turns missed at 500, 1000, 1500 and 2000
    // merge into one tick, and the next interval counts from 2000, so the second tick comes at
    // 2500 and not at 2499.
    clock.advance(0);
    EXPECT_EQ(ticks, 1);
    clock.advance(499);
    EXPECT_EQ(ticks, 1);
    clock.advance(1);
    EXPECT_EQ(ticks, 2);
    // A stopped or deleted timer fires no more.
    t->stop();
    clock.advance(5000);
    EXPECT_EQ(ticks, 2);
    t->start(10);
    // The timer is deleted while running, so its destructor has to take it off the clock;
    // otherwise the next advance would touch a freed object.
    delete t;
    clock.advance(100);
    EXPECT_EQ(ticks, 2);
}

TEST(MediaCommandNames, ParseAnyLetterCaseAndRoundTrip)
{
    // Letter case and surrounding spaces are ignored, but the whole word must match: "Opened" and
    // "play now" begin with a command and still give no value.
    const struct {
        const char* name;
        std::optional<MediaCommand> command;
    } table[] = {
        {"Open", MediaCommand::Open},
        {"open", MediaCommand::Open},
        {"Play", MediaCommand::Play},
        {"pLAY", MediaCommand::Play},
        {"Prev", MediaCommand::Prev},
        {"prev", MediaCommand::Prev},
        {"stop", MediaCommand::Stop},
        {" STOP ", MediaCommand::Stop},
        {"close", MediaCommand::Close},
        {"Close", MediaCommand::Close},
        {"", std::nullopt},
        {"pause", std::nullopt},
        {"play now", std::nullopt},
        {"Opened", std::nullopt},
    };
    for (const auto& row : table)
        EXPECT_EQ(ParseMediaCommand(QString::fromLatin1(row.name)), row.command) << row.name;
    for (MediaCommand c : {MediaCommand::Open, MediaCommand::Play, MediaCommand::Prev,
                           MediaCommand::Stop, MediaCommand::Close})
        EXPECT_EQ(ParseMediaCommand(MediaCommandName(c)), c);
}

class SilentPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        disc.wave(QStringLiteral("a.wav"), 1200);
        clock.setSettle({});
        QObject::connect(&player, &MediaPlayer::mediaEvent,
                         [this](const QString&, const QString& op, const QString&, bool wait) {
                             // An exclamation mark records the wait flag, so a waiting play sent
                             // at time 0 is logged as "play!@0".
                             ops << op + (wait ? "!" : "") + "@" + QString::number(clock.nowMs());
                         });
    }
    QString path(const char* rel) { return QDir(disc.root()).filePath(QString::fromLatin1(rel)); }
    TestDisc disc;
    VirtualClock clock;
    // Members are built in declaration order and destroyed in reverse, so the clock must stay
    // above the player that is constructed with it.
    SilentPlayer player{QStringLiteral("MM2"), clock};
    QStringList ops;
};

TEST_F(SilentPlayerTest, ProbesTheFilesLength)
{
    EXPECT_EQ(ProbeDurationMs(path("a.wav")), 1200);
    EXPECT_EQ(ProbeDurationMs(path("missing.wav")), -1);
    // The file exists and starts with the RIFF tag, so the probe has to look further than that to
    // answer -1.
    disc.write(QStringLiteral("bad.wav"), "RIFF not really a wave");
    EXPECT_EQ(ProbeDurationMs(path("bad.wav")), -1);
}

TEST_F(SilentPlayerTest, PlaysForTheFilesLengthThenReportsStopped)
{
    player.setFileName(path("a.wav"));
    player.command(MediaCommand::Open);
    EXPECT_EQ(player.mode(), MediaPlayer::ModeStopped);
    player.command(MediaCommand::Play);
    EXPECT_NE(player.mode(), MediaPlayer::ModeStopped);
    clock.advance(600);
    EXPECT_EQ(player.position(), 600);
    EXPECT_NE(player.mode(), MediaPlayer::ModeStopped);
    // This step lands exactly on the file's length, 600 + 600 = 1200, and the end must be reported
    // at that moment, not one step later.
    clock.advance(600);
    EXPECT_EQ(player.mode(), MediaPlayer::ModeStopped);
    EXPECT_EQ(ops, (QStringList{"open@0", "play@0", "end@1200"}));
}

TEST_F(SilentPlayerTest, WaitBlocksForOneCommandOnly)
{
    player.setFileName(path("a.wav"));
    player.command(MediaCommand::Open);
    player.setWait(true);
    player.command(MediaCommand::Play);
    // The waiting play moved the clock by the whole file length itself; the test never calls
    // advance here.
    EXPECT_EQ(clock.nowMs(), 1200);
    EXPECT_EQ(player.mode(), MediaPlayer::ModeStopped);
    player.command(MediaCommand::Prev);
    EXPECT_EQ(player.position(), 0);
    player.command(MediaCommand::Play); // the wait applied to one command only
    EXPECT_EQ(clock.nowMs(), 1200);
    EXPECT_NE(player.mode(), MediaPlayer::ModeStopped);
    player.command(MediaCommand::Stop);
    EXPECT_EQ(player.mode(), MediaPlayer::ModeStopped);
    EXPECT_EQ(
        ops, (QStringList{"open@0", "play!@0", "end@1200", "prev@1200", "play@1200", "stop@1200"}));
}

TEST_F(SilentPlayerTest, AFileThatCannotOpenNeverPlays)
{
    player.setFileName(path("missing.wav"));
    player.command(MediaCommand::Open);
    player.command(MediaCommand::Play);
    clock.advance(5000);
    // A failed open does not leave the player in ModeStopped, so a mode other than stopped does
    // not prove that something is playing; isOpen tells the two apart.
    EXPECT_NE(player.mode(), MediaPlayer::ModeStopped);
    EXPECT_FALSE(player.isOpen());
    // stop and close on an unopened player do nothing.
    player.command(MediaCommand::Stop);
    player.command(MediaCommand::Close);
    // The time 0 places the single failure before the advance of 5000 ms, and the later stop and
    // close add no events.
    EXPECT_EQ(ops, (QStringList{"fail@0"}));
}
