// The sample disc's own sounds and videos through the player, on the silent output.
#include "MediaFixtures.h"

#include "platform/media/FfmpegPlayer.h"

#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::test;
using ombrix::media::FfmpegPlayer;

namespace {

struct DiscFile {
    const char* path;   // under the disc root
    QSize picture;      // empty for a sound
    qint64 playToEndMs; // its length when the test plays it to the end, else -1
};

class SampleDiscFile : public ::testing::TestWithParam<DiscFile> {};

} // namespace

TEST_P(SampleDiscFile, OpensAndPlays)
{
    const DiscFile& f = GetParam();
    const QString path = QDir(QStringLiteral(OMBRIX_SAMPLE_DISC)).filePath(f.path);
    ASSERT_TRUE(QFile::exists(path)) << "the sample disc lacks " << f.path;

    QWidget window;
    window.resize(356, 244);
    window.show();
    FfmpegPlayer p(QStringLiteral("MM2"));
    if (!f.picture.isEmpty())
        p.setVideoWindow(&window);
    p.setFileName(path);
    p.command(QStringLiteral("Open"));
    ASSERT_TRUE(p.isOpen());
    EXPECT_EQ(p.mode(), MediaPlayer::ModeStopped);

    if (f.playToEndMs >= 0) {
        p.setWait(true);
        p.command(QStringLiteral("Play"));
        EXPECT_EQ(p.mode(), MediaPlayer::ModeStopped);
        EXPECT_NEAR(double(p.position()), double(f.playToEndMs), 30.0);
        return;
    }
    p.command(QStringLiteral("Play"));
    ASSERT_TRUE(waitUntil([&] { return p.position() >= 300; }, 5000));
    EXPECT_NE(p.mode(), MediaPlayer::ModeStopped);
    if (!f.picture.isEmpty()) {
        ASSERT_TRUE(
            waitUntil([&] { return p.videoSurface() && p.videoSurface()->isVisible(); }, 3000));
        EXPECT_EQ(p.videoSurface()->size(), f.picture);
    }
    p.command(QStringLiteral("stop"));
    p.command(QStringLiteral("close"));
    EXPECT_NE(p.mode(), MediaPlayer::ModeStopped);
}

INSTANTIATE_TEST_SUITE_P(Media, SampleDiscFile,
                         ::testing::Values(DiscFile{"parts/WAV/pi.wav", {}, 70},
                                           DiscFile{"parts/WAV/file01.wav", {}, 2779},
                                           DiscFile{"parts/WAV/bgm1.wav", {}, -1},
                                           DiscFile{"mpeg/tolvi01.mpg", {352, 240}, -1},
                                           DiscFile{"demo/UMI.AVI", {320, 240}, -1}),
                         [](const auto& info) {
                             std::string name = info.param.path;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });
