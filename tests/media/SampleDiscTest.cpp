// The sample disc's own sounds and videos through the player, on the silent output.
#include "MediaFixtures.h"

#include "platform/media/FfmpegPlayer.h"

#include <QDir>
#include <QProcess>
#include <QWidget>

#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::test;
using ombrix::media::FfmpegPlayer;

namespace {

// Each entry of the table at the end becomes one test of FfmpegPlayer against a file on the sample
// disc. The test first measures the file with ffprobe, outside the player, and then opens and
// plays it through the player. The measured length and picture size serve as the expected values,
// so a replaced disc file needs no new numbers here. Short sounds are waited out and compared by
// length, while the longer entries are only watched until they are clearly running and are then
// stopped and closed.
struct DiscFile {
    const char* path; // under the disc root
    bool video;
    bool playToEnd;
};

// Length and picture size as the ffmpeg tools see them: the disc's files may change.
struct Probe {
    qint64 durationMs = -1;
    QSize picture;
};

// If ffprobe cannot start or prints nothing usable, the length stays -1 and the test stops at its
// check for a positive length.
Probe probe(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("ffprobe"),
            {"-v", "error", "-select_streams", "v:0", "-show_entries",
             "format=duration:stream=width,height", "-of", "default=noprint_wrappers=1", path});
    p.waitForFinished(30000);
    Probe result;
    int w = 0, h = 0;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> kv = line.trimmed().split('=');
        if (kv.size() != 2)
            continue;
        // Seconds become whole milliseconds by adding a half before the cut: 2.0376 gives 2038. A
        // value that is not a number converts to 0, which the caller also rejects.
        if (kv[0] == "duration")
            result.durationMs = qint64(kv[1].toDouble() * 1000 + 0.5);
        else if (kv[0] == "width")
            w = kv[1].toInt();
        else if (kv[0] == "height")
            h = kv[1].toInt();
    }
    // A file without a video stream yields no width or height, so the picture keeps QSize's
    // invalid default; the test compares that with the entry's video flag.
    if (w > 0 && h > 0)
        result.picture = QSize(w, h);
    return result;
}

class SampleDiscFile : public ::testing::TestWithParam<DiscFile> {};

} // namespace

TEST_P(SampleDiscFile, OpensAndPlays)
{
    const DiscFile& f = GetParam();
    const QString path = QDir(QStringLiteral(OMBRIX_SAMPLE_DISC)).filePath(f.path);
    ASSERT_TRUE(QFile::exists(path)) << "the sample disc lacks " << f.path;
    const Probe expected = probe(path);
    ASSERT_GT(expected.durationMs, 0);
    ASSERT_EQ(f.video, expected.picture.isValid());

    // The window is declared before the player so that it is destroyed after it.
    QWidget window;
    window.resize(356, 244);
    window.show();
    FfmpegPlayer p(QStringLiteral("MM2"));
    if (f.video)
        p.setVideoWindow(&window);
    p.setFileName(path);
    p.command(MediaCommand::Open);
    ASSERT_TRUE(p.isOpen());
    EXPECT_EQ(p.mode(), MediaPlayer::ModeStopped);

    if (f.playToEnd) {
        // With the wait set, Play must come back only at the end, so mode and position are checked
        // without polling.
        p.setWait(true);
        p.command(MediaCommand::Play);
        EXPECT_EQ(p.mode(), MediaPlayer::ModeStopped);
        EXPECT_NEAR(double(p.position()), double(expected.durationMs), 30.0);
        return;
    }
    p.command(MediaCommand::Play);
    ASSERT_TRUE(waitUntil([&] { return p.position() >= 300; }, 5000));
    EXPECT_NE(p.mode(), MediaPlayer::ModeStopped);
    if (f.video) {
        ASSERT_TRUE(
            waitUntil([&] { return p.videoSurface() && p.videoSurface()->isVisible(); }, 3000));
        EXPECT_EQ(p.videoSurface()->size(), expected.picture);
    }
    p.command(MediaCommand::Stop);
    p.command(MediaCommand::Close);
    EXPECT_NE(p.mode(), MediaPlayer::ModeStopped);
}

INSTANTIATE_TEST_SUITE_P(Media, SampleDiscFile,
                         ::testing::Values(DiscFile{"parts/WAV/pi.wav", false, true},
                                           DiscFile{"parts/WAV/file01.wav", false, true},
                                           DiscFile{"parts/WAV/bgm1.wav", false, false},
                                           DiscFile{"mpeg/tolvi01.mpg", true, false},
                                           DiscFile{"demo/UMI.AVI", true, false}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // names must differ: "demo/UMI.AVI" becomes "demo_UMI_AVI".
                             std::string name = info.param.path;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });
