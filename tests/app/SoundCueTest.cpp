// Narration, music and clicks through the sound window, on virtual time.
#include "support/Harness.h"

#include "app/SoundCue.h"
#include "platform/MediaPlayer.h"

#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::test;

// The disc holds the menu's files before the harness is built, and no sound window is loaded yet.
// A test that needs MM1, MM2 or MM3 therefore calls loadSoundWindow() itself.
class SoundCueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        disc.menuSet();
        h = std::make_unique<Harness>(disc);
    }
    // Mode 3 takes its file names from the shell's state, so both must be set before the call. An
    // empty music name leaves silence after the narration.
    void narrate(const QString& narration, const QString& music)
    {
        h->shell->state.NarrationName = narration;
        h->shell->state.MusicName = music;
        SoundCue(*h->shell, 3);
    }
    // Keeps the MM2 lines of the media log in order and cuts off the four characters of the
    // prefix. Lines of the other players are dropped, so a test that cares about them must read
    // the log directly.
    QStringList mm2() const
    {
        QStringList out;
        for (const QString& l : h->log.lines(QStringLiteral("media")))
            if (l.startsWith(QLatin1String("MM2 ")))
                out << l.mid(4);
        return out;
    }
    TestDisc disc;
    // Built from disc and declared after it, so the harness is destroyed first, while the disc
    // still exists.
    std::unique_ptr<Harness> h;
};

TEST_F(SoundCueTest, TheLaunchersClickNeedsNoSoundWindow)
{
    ASSERT_EQ(h->shell->soundWindow(), nullptr);
    SoundCue(*h->shell, 0);
    SoundCue(*h->shell, 0); // a second click stops the first
    EXPECT_EQ(h->log.lines(QStringLiteral("media")),
              (QStringList{"simple play parts/WAV/pi.wav", "simple stop parts/WAV/pi.wav",
                           "simple play parts/WAV/pi.wav"}));
    // Modes 1 to 3 do nothing without the sound window.
    SoundCue(*h->shell, 1);
    EXPECT_EQ(h->clock.nowMs(), 0);
}

TEST_F(SoundCueTest, MusicFollowsTheNarrationAndRepeats)
{
    h->shell->loadSoundWindow();
    narrate(QStringLiteral("file01"), QStringLiteral("bgm1"));
    // The narration takes 3 s and the music may wait up to 0.5 s more, which leaves at least 16.5
    // s for a 5 s piece. Even with half a second between repeats it starts at 3.5, 9 and 14.5 s.
    h->clock.advance(20000);
    const auto end = h->log.timeOf("media", "op", "end", "file", "parts/WAV/file01.wav");
    const auto music = h->log.timeOf("media", "op", "play", "file", "parts/WAV/bgm1.wav");
    // Either time may be absent, so both are checked before they are dereferenced.
    ASSERT_TRUE(end && music);
    EXPECT_EQ(*end, 3000);
    EXPECT_GE(*music, *end);
    EXPECT_LE(*music - *end, 500);
    // bgm1 lasts 5 s: it ended and started again at least twice in 20 s.
    EXPECT_GE(mm2().count(QStringLiteral("play parts/WAV/bgm1.wav")), 3);
}

TEST_F(SoundCueTest, NoMusicMeansSilenceAfterTheNarration)
{
    h->shell->loadSoundWindow();
    narrate(QStringLiteral("file31"), QString());
    h->clock.advance(10000);
    // The whole list is compared, so a music line after the narration's end would fail the test.
    EXPECT_EQ(mm2(), (QStringList{"open parts/WAV/file31.wav", "play parts/WAV/file31.wav",
                                  "end parts/WAV/file31.wav"}));
}

TEST_F(SoundCueTest, AMissingNarrationKeepsTheScreenSilentEvenWithMusic)
{
    h->shell->loadSoundWindow();
    narrate(QStringLiteral("file99"), QStringLiteral("bgm1"));
    h->clock.advance(10000);
    EXPECT_EQ(mm2(), (QStringList{"fail parts/WAV/file99.wav"}));
    // The failed open does not leave MM2 in the stopped mode, and bgm1 has not started in 10 s
    // although its name is set.
    EXPECT_NE(h->shell->soundWindow()->MM2()->mode(), MediaPlayer::ModeStopped);
}

TEST_F(SoundCueTest, TheClickSilencesNarrationAndPlaysToItsEnd)
{
    h->shell->loadSoundWindow();
    narrate(QStringLiteral("file01"), QStringLiteral("bgm1"));
    h->clock.advance(1000);
    // Clearing the log does not touch the clock. The list below holds only what the click causes,
    // while times still count from the test's start.
    h->log.clear();
    SoundCue(*h->shell, 1);
    // The call itself moves the clock from 1000 to 1250, so mode 1 comes back only when the click
    // has ended.
    EXPECT_EQ(h->clock.nowMs(), 1250); // pi.wav lasts 250 ms
    // The order matters: the narration stops before the click is heard, MM1 goes back to its start
    // for the next click, and MM2 is closed last.
    EXPECT_EQ(h->log.lines(QStringLiteral("media")),
              (QStringList{"MM2 stop parts/WAV/file01.wav", "MM1 play parts/WAV/pi.wav",
                           "MM1 end parts/WAV/pi.wav", "MM1 prev parts/WAV/pi.wav",
                           "MM2 close parts/WAV/file01.wav"}));
    // Nothing plays afterwards: the music timer is off.
    h->log.clear();
    h->clock.advance(10000);
    EXPECT_TRUE(h->log.lines(QStringLiteral("media")).isEmpty());
    // A second click plays again from the start.
    SoundCue(*h->shell, 1);
    // 1250 ms from before, 10000 ms of silence and another 250 ms for the second click.
    EXPECT_EQ(h->clock.nowMs(), 11500);
}

TEST_F(SoundCueTest, ModeTwoOnlyStopsTheMusicTimer)
{
    h->shell->loadSoundWindow();
    narrate(QStringLiteral("file31"), QStringLiteral("bgm1"));
    // The timer is turned off while the narration is still playing. The narration runs to its end
    // undisturbed, but bgm1 does not follow.
    SoundCue(*h->shell, 2);
    h->clock.advance(10000);
    EXPECT_EQ(mm2(), (QStringList{"open parts/WAV/file31.wav", "play parts/WAV/file31.wav",
                                  "end parts/WAV/file31.wav"}));
}

TEST_F(SoundCueTest, TheProgramsEndSilencesAndClosesEverySoundBeforeItsExit)
{
    h->shell->loadSoundWindow();
    narrate(QStringLiteral("file01"), QStringLiteral("bgm1"));
    h->clock.advance(1000);
    // The clock does not move between this click and the exit, so the 250 ms sound is still
    // playing when the program ends.
    SoundCue(*h->shell, 0); // the simple sound is playing too
    h->log.clear();
    h->shell->exitProgram(0);
    EXPECT_EQ(h->exitCode, 0);
    EXPECT_EQ(h->shell->soundWindow(), nullptr);
    ASSERT_FALSE(h->log.events.empty());
    // The exit event must be the last one logged, which puts the stops and closes listed below
    // before it.
    EXPECT_EQ(h->log.events.back()[QStringLiteral("ev")].toString(), QStringLiteral("exit"));
    // The three players go in order, each stopped before it is closed, and the simple sound comes
    // last. MM1 and MM3 get their stop as well, though this test plays nothing on them.
    EXPECT_EQ(h->log.lines(QStringLiteral("media")),
              (QStringList{"MM1 stop parts/WAV/pi.wav", "MM1 close parts/WAV/pi.wav",
                           "MM2 stop parts/WAV/file01.wav", "MM2 close parts/WAV/file01.wav",
                           "MM3 stop parts/WAV/se1.wav", "MM3 close parts/WAV/se1.wav",
                           "simple stop parts/WAV/pi.wav"}));
    // Nothing plays on afterwards: no music follows, and a second end changes nothing.
    const size_t events = h->log.events.size();
    h->clock.advance(10000);
    // The different code shows that the first exit decides: the code stays 0 and no event is
    // added.
    h->shell->exitProgram(3);
    EXPECT_EQ(h->log.events.size(), events);
    EXPECT_EQ(h->exitCode, 0);
}

TEST_F(SoundCueTest, ASoundWindowLoadedAgainAfterItsUnloadIsAsIfNew)
{
    h->shell->loadSoundWindow();
    NA* first = h->shell->soundWindow();
    narrate(QStringLiteral("file01"), QStringLiteral("bgm1"));
    h->clock.advance(1000);
    h->shell->unloadSoundWindow();
    EXPECT_EQ(h->shell->soundWindow(), nullptr);
    h->shell->unloadSoundWindow(); // a second unload closes nothing more
    // Unloaded, it is silent: the narration's end starts no music.
    h->log.clear();
    h->clock.advance(10000);
    EXPECT_TRUE(h->log.lines(QStringLiteral("media")).isEmpty());
    SoundCue(*h->shell, 1);
    EXPECT_EQ(h->clock.nowMs(), 11000);

    // The next load opens the click and MM3 again, once, and everything works as before.
    h->shell->loadSoundWindow();
    h->shell->loadSoundWindow();
    ASSERT_EQ(h->shell->soundWindow(), first);
    EXPECT_EQ(h->log.lines(QStringLiteral("media")),
              (QStringList{"MM1 open parts/WAV/pi.wav", "MM3 open parts/WAV/se1.wav"}));
    for (MediaPlayer* p : {first->MM1(), first->MM3()})
        EXPECT_EQ(p->mode(), MediaPlayer::ModeStopped);
    EXPECT_FALSE(first->MM2()->isOpen());
    h->log.clear();
    SoundCue(*h->shell, 1);
    EXPECT_EQ(h->clock.nowMs(), 11250);
    narrate(QStringLiteral("file31"), QStringLiteral("bgm1"));
    h->clock.advance(4000);
    EXPECT_EQ(mm2(), (QStringList{"open parts/WAV/file31.wav", "play parts/WAV/file31.wav",
                                  "end parts/WAV/file31.wav", "stop parts/WAV/file31.wav",
                                  "close parts/WAV/file31.wav", "open parts/WAV/bgm1.wav",
                                  "play parts/WAV/bgm1.wav"}));
}

// A narration prepared while the screen loads is what mode 3 then starts, or, where another is
// named by then, that other; one prepared while a narration plays leaves it playing as it was.
TEST_F(SoundCueTest, APreparedNarrationChangesNothingThatIsHeardOrTraced)
{
    h->shell->loadSoundWindow();
    narrate(QStringLiteral("file01"), QString());
    PrepareNarration(*h->shell, QStringLiteral("bgm1"));
    h->clock.advance(4000);
    EXPECT_EQ(mm2(), (QStringList{"open parts/WAV/file01.wav", "play parts/WAV/file01.wav",
                                  "end parts/WAV/file01.wav"}));

    for (const char* prepared : {"file01", "bgm1"}) {
        SCOPED_TRACE(prepared);
        SoundCue(*h->shell, 1);
        h->log.clear();
        PrepareNarration(*h->shell, QString::fromLatin1(prepared));
        EXPECT_TRUE(mm2().isEmpty());
        narrate(QStringLiteral("file01"), QString());
        EXPECT_EQ(mm2(), (QStringList{"open parts/WAV/file01.wav", "play parts/WAV/file01.wav"}));
    }
}
