// Files that cannot be played open silently as unopened; damaged ones play what decodes.
#include "MediaFixtures.h"

#include "platform/media/FfmpegBackend.h"
#include "platform/media/MediaFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace ombrix;
using namespace ombrix::test;

namespace {

// The backend is created on the first call and shared by the tests until the program ends, so it
// outlives the players it makes. Each player has no parent and belongs to the caller.
std::unique_ptr<MediaPlayer> makePlayer()
{
    static std::unique_ptr<MediaBackend> backend = createFfmpegBackend();
    return std::unique_ptr<MediaPlayer>(backend->createPlayer(QStringLiteral("MM2"), nullptr));
}

// The file is a pointer to member, so mediaFiles() is first asked for the path inside the test
// body and not while the parameters are listed.
struct Unplayable {
    const char* what;
    QString MediaFiles::*file;
};

class UnplayableFile : public ::testing::TestWithParam<Unplayable> {};

} // namespace

TEST_P(UnplayableFile, StaysUnopenedAndEveryCommandDoesNothing)
{
    auto p = makePlayer();
    EventLog log(p.get());
    p->setFileName(mediaFiles().*(GetParam().file));
    p->command(MediaCommand::Open);
    EXPECT_FALSE(p->isOpen());
    // An unopened player must not report ModeStopped, the mode of a file that has finished
    // playing.
    EXPECT_NE(p->mode(), MediaPlayer::ModeStopped);

    QElapsedTimer t;
    t.start();
    // With wait set, Play normally returns only when playback is over. Here there is no end to
    // wait for, so a missing check would hang the test.
    p->setWait(true);
    p->command(MediaCommand::Play);
    EXPECT_LT(t.elapsed(), 1000) << "a waiting Play on an unopened player returns at once";
    for (MediaCommand c : {MediaCommand::Prev, MediaCommand::Stop, MediaCommand::Close})
        p->command(c);
    // The condition is never true, so this just lets time pass for a late event or mode change to
    // show before the final checks.
    waitUntil([] { return false; }, 100);
    EXPECT_NE(p->mode(), MediaPlayer::ModeStopped);
    EXPECT_EQ(p->position(), 0);
    // Only Open reports a failure; Play, Prev, Stop and Close after it must add nothing to the
    // log.
    EXPECT_EQ(log.ops, (QStringList{"fail"}));
}

// The last argument turns what into the test's name, so those strings must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Media, UnplayableFile,
                         ::testing::Values(Unplayable{"missing", &MediaFiles::missing},
                                           Unplayable{"empty", &MediaFiles::empty},
                                           Unplayable{"garbage", &MediaFiles::garbage},
                                           Unplayable{"unknownCodec", &MediaFiles::badCodec}),
                         [](const auto& info) { return std::string(info.param.what); });

// Play waits for the end, so mode and position can be read right after it: about 200 ms of sound
// remain in the file.
TEST(DamagedFile, TruncatedWavPlaysWhatIsThereAndEnds)
{
    auto p = makePlayer();
    p->setFileName(mediaFiles().truncated);
    p->command(MediaCommand::Open);
    ASSERT_TRUE(p->isOpen());
    p->setWait(true);
    p->command(MediaCommand::Play);
    EXPECT_EQ(p->mode(), MediaPlayer::ModeStopped);
    EXPECT_NEAR(double(p->position()), 200.0, 30.0);
}

TEST(DamagedFile, AviWithAnUnknownPictureCodecStillPlaysItsSound)
{
    // Declared before the player, so it is destroyed after the player that draws into it.
    QWidget window;
    window.resize(324, 244);
    auto p = makePlayer();
    p->setVideoWindow(&window);
    p->setFileName(mediaFiles().aviNoVideoCodec);
    p->command(MediaCommand::Open);
    ASSERT_TRUE(p->isOpen());
    p->setWait(true);
    p->command(MediaCommand::Play);
    EXPECT_NEAR(double(p->position()), 1000.0, 40.0);
    EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty()) << "no picture to show";
}

// MPEG audio frames carry their own headers, so two raw streams can be joined byte by byte into
// one whose channel count changes at the seam.
TEST(DamagedFile, SoundWhoseChannelsChangeMidwayDecodesToItsEnd)
{
    // Half a second of mono, then half a second of stereo, in one MPEG audio stream (frames of
    // a damaged system stream can do the same).
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray joined;
    for (const char* channels : {"1", "2"}) {
        const QString part = dir.filePath(QStringLiteral("part%1.mp2").arg(channels));
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"), {"-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                                "sine=frequency=440:sample_rate=44100:duration=0.5",
                                                "-ac", channels, "-c:a", "mp2", part});
        // The exit code is read only once the process has finished. Without an ffmpeg program on
        // the path the test fails here; it is not skipped.
        ASSERT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
        QFile f(part);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        joined += f.readAll();
    }
    const QString path = dir.filePath(QStringLiteral("changing.mp2"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(joined);
    // Closing flushes the buffered bytes, which must be on disk before MediaFile opens the same
    // path.
    out.close();

    media::MediaFile file;
    ASSERT_TRUE(file.open(path, media::PcmFormat{}, false));
    while (file.step()) {
    }
    // Converts samples to milliseconds: 44100 at 44100 Hz is 1000. A decoder that gave up at the
    // seam would end near 500. Half a second is not a whole number of 1152-sample frames, so the
    // total can run somewhat over.
    EXPECT_NEAR(double(file.pcmEnd()) * 1000 / file.pcmFormat().sampleRate, 1000.0, 80.0);
}
