// Commands, mode, position and waiting of the FFmpeg player on the silent output (the tests
// run with the audio server pointed at nothing, so every sound is timed by the player alone).
#include "MediaFixtures.h"

#include "platform/media/FfmpegBackend.h"
#include "platform/media/FfmpegPlayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace ombrix;
using namespace ombrix::test;

namespace {

// The caller owns the player, since it is created without a parent. Tests that ask for the same
// name get separate players from the same back end, one after another.
std::unique_ptr<MediaPlayer> makePlayer(const QString& name = QStringLiteral("MM2"))
{
    // Made at the first call and kept until the program exits, so the back end outlives the
    // players that tests hold in local variables. A test that has to destroy its back end must
    // create its own instead.
    static std::unique_ptr<MediaBackend> backend = createFfmpegBackend();
    return std::unique_ptr<MediaPlayer>(backend->createPlayer(name, nullptr));
}

// Naming the file does nothing audible or visible in the mode by itself; Open acts on the name
// last set. Failure isn't checked here, so a test that depends on success asserts isOpen() or the
// mode afterwards.
void openFile(MediaPlayer& p, const QString& file)
{
    p.setFileName(file);
    p.command(MediaCommand::Open);
}

// The wait flag is used up by the next command of whatever kind, so nothing may come between these
// two calls. On return the sound has reached its end, or there was nothing left to play.
void playWaiting(MediaPlayer& p)
{
    p.setWait(true);
    p.command(MediaCommand::Play);
}

// An event that counts its own delivery: shows whether the event loop ran.
struct CountingReceiver : QObject {
    int seen = 0;
    // Only QEvent::User is counted; everything else goes on to QObject, so that events Qt sends by
    // itself cannot disturb the count.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) {
            ++seen;
            return true;
        }
        return QObject::event(e);
    }
};

} // namespace

TEST(FfmpegPlayer, OpenedFileIsStoppedAtStartAndPlaysToItsEndWithWait)
{
    auto p = makePlayer();
    EventLog log(p.get());
    EXPECT_NE(p->mode(), MediaPlayer::ModeStopped) << "no file open yet";

    openFile(*p, mediaFiles().tone500);
    ASSERT_TRUE(p->isOpen());
    EXPECT_EQ(p->mode(), MediaPlayer::ModeStopped);
    EXPECT_EQ(p->position(), 0);

    // Input that arrives during a waiting play is not handled until it returns.
    CountingReceiver receiver;
    // The event queue takes ownership, hence the bare new. The count must still be 0 after the
    // waiting play and become 1 after processEvents(), which shows that the event was held back
    // and not lost.
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QElapsedTimer t;
    t.start();
    playWaiting(*p);
    const qint64 elapsed = t.elapsed();
    EXPECT_EQ(receiver.seen, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(receiver.seen, 1);

    EXPECT_GE(elapsed, 480) << "returned before the end of a 0.5 s sound";
    EXPECT_LT(elapsed, 3000);
    EXPECT_EQ(p->mode(), MediaPlayer::ModeStopped);
    EXPECT_NEAR(double(p->position()), 500.0, 20.0);
    EXPECT_EQ(log.ops, (QStringList{"open", "play", "end"}));
    // One flag for each entry in ops: only the play was told to wait, and the end it leads to
    // carries false.
    EXPECT_EQ(log.waits, (QList<bool>{false, true, false}));
    EXPECT_EQ(log.files.value(0), mediaFiles().tone500);

    // The end is reported once, also when its queued notice arrives later.
    QCoreApplication::processEvents();
    EXPECT_EQ(log.ops.count(QStringLiteral("end")), 1);
}

TEST(FfmpegPlayer, PlayWithoutWaitReturnsAtOncePositionGrowsAndEndIsReported)
{
    auto p = makePlayer();
    EventLog log(p.get());
    openFile(*p, mediaFiles().tone500);
    p->command(MediaCommand::Play);
    EXPECT_NE(p->mode(), MediaPlayer::ModeStopped) << "Play must not wait for the end";

    // Starts below any valid position, so that a first reading of 0 counts as growth.
    qint64 last = -1;
    bool monotonic = true;
    ASSERT_TRUE(waitUntil(
        [&] {
            qint64 pos = p->position();
            monotonic = monotonic && pos >= last;
            last = pos;
            return p->mode() == MediaPlayer::ModeStopped;
        },
        5000));
    EXPECT_TRUE(monotonic);
    EXPECT_NEAR(double(p->position()), 500.0, 20.0);
    // The mode can read stopped before the end event has been delivered, so the log gets its own
    // wait, which runs the event loop.
    ASSERT_TRUE(waitUntil([&] { return log.ops.contains(QStringLiteral("end")); }, 1000));
    EXPECT_EQ(log.ops, (QStringList{"open", "play", "end"}));
}

TEST(FfmpegPlayer, StopHoldsThePositionAndPlayGoesOnFromThere)
{
    auto p = makePlayer();
    EventLog log(p.get());
    openFile(*p, mediaFiles().tone1000);
    p->command(MediaCommand::Play);
    ASSERT_TRUE(waitUntil([&] { return p->position() >= 300; }, 3000));
    p->command(MediaCommand::Stop);
    EXPECT_EQ(p->mode(), MediaPlayer::ModeStopped);
    // The upper bound makes sure that at least 100 ms of the 1000 are left for the second Play to
    // prove itself on.
    const qint64 held = p->position();
    EXPECT_GE(held, 300);
    EXPECT_LT(held, 900);
    // The condition never holds, so this simply runs the event loop for 200 ms. A position that
    // was still moving, or a late end notice, would show up in the checks below.
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(p->position(), held);
    EXPECT_FALSE(log.ops.contains(QStringLiteral("end")));

    QElapsedTimer t;
    t.start();
    p->command(MediaCommand::Play);
    EXPECT_GE(p->position(), held) << "Play went back to the start";
    ASSERT_TRUE(waitUntil([&] { return p->mode() == MediaPlayer::ModeStopped; }, 5000));
    // The time left depends on where Stop landed: held at 320, there are 680 ms to go, and with 30
    // ms of tolerance at least 650 must pass.
    EXPECT_GE(t.elapsed(), 1000 - held - 30) << "the rest of the sound was cut short";
    EXPECT_NEAR(double(p->position()), 1000.0, 20.0);
    ASSERT_TRUE(waitUntil([&] { return log.ops.contains(QStringLiteral("end")); }, 1000));
    EXPECT_EQ(log.ops, (QStringList{"open", "play", "stop", "play", "end"}));
}

TEST(FfmpegPlayer, PrevGoesBackToTheStartStoppedOrPlaying)
{
    auto p = makePlayer(QStringLiteral("MM1"));
    openFile(*p, mediaFiles().tone500);
    playWaiting(*p);
    ASSERT_EQ(p->mode(), MediaPlayer::ModeStopped);

    // At the end, Play alone has nothing left to play.
    QElapsedTimer t;
    t.start();
    playWaiting(*p);
    // The limit lies below the sound's 500 ms, so a Play that silently started over from 0 would
    // take too long and fail here.
    EXPECT_LT(t.elapsed(), 400);
    EXPECT_NEAR(double(p->position()), 500.0, 20.0);

    p->command(MediaCommand::Prev);
    EXPECT_EQ(p->mode(), MediaPlayer::ModeStopped);
    EXPECT_EQ(p->position(), 0);
    t.restart();
    playWaiting(*p);
    EXPECT_GE(t.elapsed(), 480) << "after Prev the whole sound plays again";

    // Prev while playing starts over and keeps playing.
    p->command(MediaCommand::Prev);
    p->command(MediaCommand::Play);
    ASSERT_TRUE(waitUntil([&] { return p->position() >= 300; }, 3000));
    p->command(MediaCommand::Prev);
    // The position was at least 300 just before, so a smaller reading proves the jump back. It has
    // to be read at once, because 300 ms later the restarted sound would have passed that mark
    // again.
    EXPECT_LT(p->position(), 300);
    EXPECT_NE(p->mode(), MediaPlayer::ModeStopped);
    ASSERT_TRUE(waitUntil([&] { return p->mode() == MediaPlayer::ModeStopped; }, 3000));
    EXPECT_NEAR(double(p->position()), 500.0, 20.0);
}

TEST(FfmpegPlayer, CloseLeavesThePlayerUnopenedAndANewOpenWorks)
{
    auto p = makePlayer();
    EventLog log(p.get());
    openFile(*p, mediaFiles().tone1000);
    p->command(MediaCommand::Play);
    ASSERT_TRUE(waitUntil([&] { return p->position() > 50; }, 3000));
    p->command(MediaCommand::Stop);
    p->command(MediaCommand::Close);
    EXPECT_FALSE(p->isOpen());
    // A closed player doesn't read as stopped: ModeStopped means that a file is open and idle.
    EXPECT_NE(p->mode(), MediaPlayer::ModeStopped);
    EXPECT_EQ(p->position(), 0);

    openFile(*p, mediaFiles().tone500);
    EXPECT_EQ(p->mode(), MediaPlayer::ModeStopped);
    playWaiting(*p);
    // The first file lasted 1000 ms, so ending near 500 shows that nothing of its length or
    // position was carried over.
    EXPECT_NEAR(double(p->position()), 500.0, 20.0);
    EXPECT_EQ(log.ops, (QStringList{"open", "play", "stop", "close", "open", "play", "end"}));
}

TEST(FfmpegPlayer, SeveralPlayersPlayAtOnceAndEachEndsOnTime)
{
    auto click = makePlayer(QStringLiteral("MM1"));
    auto narration = makePlayer(QStringLiteral("MM2"));
    auto third = makePlayer(QStringLiteral("MM3"));
    auto video = makePlayer(QStringLiteral("AVI"));
    openFile(*click, mediaFiles().blip);
    openFile(*narration, mediaFiles().tone1000);
    openFile(*third, mediaFiles().tone500);
    openFile(*video, mediaFiles().mpeg);
    QElapsedTimer t;
    t.start();
    for (auto* p : {narration.get(), third.get(), video.get()})
        p->command(MediaCommand::Play);
    // The 10 ms click is started last and waited for, while the 1000 ms narration has nearly all
    // of its sound still to play.
    playWaiting(*click);
    EXPECT_NE(narration->mode(), MediaPlayer::ModeStopped) << "the click must not stop others";

    // -1 stands for not ended yet. Each time is taken at the first poll that finds the player
    // stopped, so later polls don't overwrite it.
    qint64 thirdEnd = -1, narrationEnd = -1;
    ASSERT_TRUE(waitUntil(
        [&] {
            if (thirdEnd < 0 && third->mode() == MediaPlayer::ModeStopped)
                thirdEnd = t.elapsed();
            if (narrationEnd < 0 && narration->mode() == MediaPlayer::ModeStopped)
                narrationEnd = t.elapsed();
            // The third player isn't part of this condition, but if its end were never seen,
            // thirdEnd would stay -1 and fail the check against 480.
            return video->mode() == MediaPlayer::ModeStopped && narrationEnd >= 0;
        },
        8000));
    EXPECT_GE(thirdEnd, 480);
    EXPECT_GE(narrationEnd, 980);
    EXPECT_GT(narrationEnd, thirdEnd);
    EXPECT_NEAR(double(video->position()), 2000.0, 60.0);
}

// Players of one name run on a thread that the back end keeps for the next of them; one that
// outlives its back end keeps the thread it runs on, and plays and goes as ever.
TEST(FfmpegPlayer, APlayerWorksOnAfterItsBackEndWentAndAfterAnotherOfItsName)
{
    // This test destroys its back end, so it can't use the one that makePlayer() shares with the
    // other tests.
    auto backend = createFfmpegBackend();
    {
        std::unique_ptr<MediaPlayer> first(backend->createPlayer(QStringLiteral("AVI"), nullptr));
        openFile(*first, mediaFiles().blip);
        playWaiting(*first);
    }
    std::unique_ptr<MediaPlayer> p(backend->createPlayer(QStringLiteral("AVI"), nullptr));
    // The first player of this name is already gone and the second exists but has opened nothing,
    // so its open, play, close and destruction all happen without the back end.
    backend.reset();
    openFile(*p, mediaFiles().tone500);
    ASSERT_TRUE(p->isOpen());
    playWaiting(*p);
    EXPECT_NEAR(double(p->position()), 500.0, 30.0);
    p->command(MediaCommand::Close);
    p.reset();
}

TEST(FfmpegPlayer, WaitAppliesToOneCommandOnly)
{
    auto p = makePlayer();
    EventLog log(p.get());
    p->setFileName(mediaFiles().tone500);
    // Set before Open on purpose: Open uses up the flag although it has no sound to wait for, and
    // Play then returns while the sound is running.
    p->setWait(true);
    p->command(MediaCommand::Open);
    p->command(MediaCommand::Play);
    EXPECT_NE(p->mode(), MediaPlayer::ModeStopped) << "the wait was used up by Open";
    EXPECT_EQ(log.waits, (QList<bool>{true, false}));
    p->command(MediaCommand::Stop);
}

TEST(FfmpegPlayer, UnknownCommandNamesChangeNothingAndAreReported)
{
    auto p = makePlayer();
    EventLog log(p.get());
    QStringList errors;
    QObject::connect(p.get(), &MediaSource::mediaError,
                     [&](const QString&, const QString& text) { errors << text; });
    openFile(*p, mediaFiles().tone500);
    // An empty name is unknown too, and "play now" shows that the whole name must match, not just
    // its beginning. Each of the four gives one error and no entry in log.ops.
    for (const char* c : {"seek", "pause", "", "play now"})
        EXPECT_FALSE(p->commandByName(QString::fromLatin1(c))) << c;
    EXPECT_EQ(p->mode(), MediaPlayer::ModeStopped);
    EXPECT_EQ(log.ops, (QStringList{"open"}));
    ASSERT_EQ(errors.size(), 4);
    EXPECT_EQ(errors[0], QStringLiteral("MM2: unknown media command \"seek\""));
    // A known name in any letter case runs its command.
    EXPECT_TRUE(p->commandByName(QStringLiteral("PLAY")));
    EXPECT_NE(p->mode(), MediaPlayer::ModeStopped);
    // Spaces around a known name are ignored, unlike extra words.
    EXPECT_TRUE(p->commandByName(QStringLiteral(" stop ")));
    EXPECT_EQ(log.ops, (QStringList{"open", "play", "stop"}));
}

TEST(FfmpegSimpleSound, PlaysWithoutWaitingAndANewPlayReplacesTheOld)
{
    auto backend = createFfmpegBackend();
    // The pointer is not deleted here, unlike the players from createPlayer(), which the tests
    // take into a unique_ptr.
    SimpleSound* s = backend->simpleSound();
    EventLog log(s);
    s->play(mediaFiles().tone1000);
    s->play(mediaFiles().tone500);
    // Checked without running the event loop, so play() reports all of this before it returns. The
    // old sound is stopped and closed before the new one opens, and it never reports an end, which
    // is why exactly one is counted below.
    EXPECT_EQ(log.ops, (QStringList{"open", "play", "stop", "close", "open", "play"}));
    EXPECT_EQ(log.files.last(), mediaFiles().tone500);
    ASSERT_TRUE(waitUntil([&] { return log.ops.last() == QStringLiteral("end"); }, 3000));
    EXPECT_EQ(log.ops.count(QStringLiteral("end")), 1);

    s->play(mediaFiles().missing);
    EXPECT_EQ(log.ops.last(), QStringLiteral("fail"));
    s->stop();
    EXPECT_EQ(log.ops.last(), QStringLiteral("fail")) << "stopping nothing reports nothing";
}
