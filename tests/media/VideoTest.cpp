// Video into the caller's window: the picture at its own size, centred, once it really plays.
#include "MediaFixtures.h"

#include "platform/SilentPlayer.h"
#include "platform/VirtualClock.h"
#include "platform/media/FfmpegPlayer.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::test;
using ombrix::media::FfmpegPlayer;

namespace {

// These tests play small generated-size videos and check both what the player reports and what a
// grab of the window shows. With a window, the player puts a surface widget inside it, which has
// to stay hidden until a picture arrives, sit centred at the picture's own size, outlast the end
// of play and vanish on Close. The real player needs polling with waitUntil, since pictures arrive
// while events run. SilentPlayer is checked straight after each command, and a last test plays
// with no window at all.
struct VideoCase {
    const char* what;
    // A pointer to member, so the table holds no path; the path is looked up through mediaFiles()
    // when the test runs.
    QString MediaFiles::*file;
    QSize window;
    QSize picture;
    qint64 durationMs;
};

class VideoWindow : public ::testing::TestWithParam<VideoCase> {};

// The grab renders the window together with its child widgets, so a visible video surface is part
// of the image. The point is in image pixels, which equal window coordinates at a scale factor of
// 1.
QColor colourAt(QWidget& w, QPoint at)
{
    return w.grab().toImage().pixelColor(at);
}

} // namespace

TEST_P(VideoWindow, PictureIsCentredAtItsOwnSizeAndPlaysToTheEnd)
{
    const VideoCase& c = GetParam();
    QWidget window;
    window.setStyleSheet(QStringLiteral("background: #c0c0c0"));
    window.setAutoFillBackground(true);
    window.resize(c.window);
    window.show();

    FfmpegPlayer p(QStringLiteral("AVI"));
    p.setVideoWindow(&window);
    p.setFileName(mediaFiles().*(c.file));
    p.setWait(true);
    p.command(MediaCommand::Open);
    ASSERT_TRUE(p.isOpen());
    EXPECT_LT(p.position(), 3) << "not started yet";
    ASSERT_NE(p.videoSurface(), nullptr);
    EXPECT_FALSE(p.videoSurface()->isVisible()) << "the window keeps its look until a picture";

    p.command(MediaCommand::Play);
    ASSERT_TRUE(waitUntil([&] { return p.position() >= 3; }, 3000));
    ASSERT_TRUE(waitUntil([&] { return p.videoSurface()->isVisible(); }, 3000));
    QWidget* surface = p.videoSurface();
    EXPECT_EQ(surface->size(), c.picture);
    // Half of the spare space goes on each side: (356 - 352) / 2 and (244 - 240) / 2 put the mpeg
    // at (2, 2), and the avi lands at (82, 62).
    const QPoint topLeft((c.window.width() - c.picture.width()) / 2,
                         (c.window.height() - c.picture.height()) / 2);
    EXPECT_EQ(surface->pos(), topLeft);

    // Outside the picture the window's own grey stays; inside, the picture is drawn.
    EXPECT_EQ(colourAt(window, QPoint(0, 0)), QColor(0xc0, 0xc0, 0xc0));
    // The sample point is halfway across and 10 pixels below the picture's top edge, (178, 12) for
    // the mpeg. Any colour but the window's grey will do.
    const QColor inside = colourAt(window, topLeft + QPoint(c.picture.width() / 2, 10));
    EXPECT_NE(inside, QColor(0xc0, 0xc0, 0xc0));

    ASSERT_TRUE(waitUntil([&] { return p.mode() == MediaPlayer::ModeStopped; }, 8000));
    EXPECT_NEAR(double(p.position()), double(c.durationMs), 60.0);
    // The last picture stays until the file is closed.
    EXPECT_TRUE(surface->isVisible());
    p.setWait(true);
    p.command(MediaCommand::Stop);
    // Close has to remove the surface from the window by the time the checks below run, so the
    // local surface pointer must not be used after this.
    p.command(MediaCommand::Close);
    EXPECT_EQ(p.videoSurface(), nullptr);
    EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Media, VideoWindow,
    ::testing::Values(VideoCase{"mpeg", &MediaFiles::mpeg, {356, 244}, {352, 240}, 2000},
                      VideoCase{"avi", &MediaFiles::avi, {324, 244}, {160, 120}, 1000}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Video, AviColourReachesTheWindow)
{
    QWidget window;
    window.resize(324, 244);
    window.show();
    FfmpegPlayer p(QStringLiteral("AVI"));
    p.setVideoWindow(&window);
    p.setFileName(mediaFiles().avi);
    p.command(MediaCommand::Open);
    p.command(MediaCommand::Play);
    ASSERT_TRUE(waitUntil([&] { return p.videoSurface() && p.videoSurface()->isVisible(); }, 3000));
    // The centre of the picture: its corner at (82, 62) plus half of 160 by 120.
    QColor c = colourAt(window, QPoint(162, 122));
    // The file is a flat 0x2060C0; the codec keeps 5 bits a channel.
    EXPECT_NEAR(c.red(), 0x20, 12);
    // Five bits leave steps of 8 levels, so a margin of 12 allows for rounding and still tells the
    // three channels apart.
    EXPECT_NEAR(c.green(), 0x60, 12);
    EXPECT_NEAR(c.blue(), 0xC0, 12);
}

// A scripted run in virtual time decodes no video, yet its screenshots show the picture
// where the play starts; the picture goes with the file.
TEST(Video, TheSilentPlayerShowsThePictureWhereItsPlayStarts)
{
    QWidget window;
    window.resize(324, 244);
    window.show();
    VirtualClock clock;
    SilentPlayer p(QStringLiteral("AVI"), clock);
    p.setVideoWindow(&window);
    p.setFileName(mediaFiles().avi);
    p.command(MediaCommand::Open);
    // Open alone must leave the window in its palette colour.
    EXPECT_EQ(colourAt(window, QPoint(162, 122)), window.palette().color(QPalette::Window))
        << "a picture before the play";
    // The colour is read right after Play with no waiting, so the picture has to be in place when
    // the command returns.
    p.command(MediaCommand::Play);
    const QColor c = colourAt(window, QPoint(162, 122));
    EXPECT_NEAR(c.red(), 0x20, 12);
    EXPECT_NEAR(c.green(), 0x60, 12);
    EXPECT_NEAR(c.blue(), 0xC0, 12);
    p.command(MediaCommand::Close);
    EXPECT_EQ(colourAt(window, QPoint(162, 122)), window.palette().color(QPalette::Window))
        << "the picture stayed after the close";
}

TEST(Video, WithoutAWindowTheVideoStillRunsOnTime)
{
    FfmpegPlayer p(QStringLiteral("AVI"));
    p.setFileName(mediaFiles().mpeg);
    p.command(MediaCommand::Open);
    ASSERT_TRUE(p.isOpen());
    EXPECT_EQ(p.videoSurface(), nullptr);
    // Set before Play so that the position read next is the one at the end of the 2000 ms file,
    // although no surface exists to draw on.
    p.setWait(true);
    p.command(MediaCommand::Play);
    EXPECT_NEAR(double(p.position()), 2000.0, 60.0);
}

// An open prepared in the background is the Open of the file named when Open comes: the
// prepared file where it is the same, the other file where the name changed, and a failure
// where the file cannot be opened; nothing is reported before the Open.
TEST(Video, APreparedOpenOpensWhatIsNamedAtTheOpen)
{
    const struct {
        const char* what;
        QString MediaFiles::*prepared;
        QString MediaFiles::*opened;
        QSize picture; // empty: the Open fails
        qint64 durationMs;
    } cases[] = {
        {"the same file", &MediaFiles::mpeg, &MediaFiles::mpeg, {352, 240}, 2000},
        {"another file", &MediaFiles::mpeg, &MediaFiles::avi, {160, 120}, 1000},
        {"a missing file", &MediaFiles::missing, &MediaFiles::missing, {}, 0},
        {"a missing file, then a good one", &MediaFiles::missing, &MediaFiles::avi, {160, 120},
         1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.resize(356, 244);
        window.show();
        FfmpegPlayer p(QStringLiteral("AVI"));
        EventLog log(&p);
        p.setVideoWindow(&window);
        p.setFileName(mediaFiles().*(c.prepared));
        p.prepareOpen();
        waitUntil([] { return false; }, 150); // the worker has long finished the open
        EXPECT_TRUE(log.ops.isEmpty());
        EXPECT_FALSE(p.isOpen());
        EXPECT_EQ(p.videoSurface(), nullptr);

        p.setFileName(mediaFiles().*(c.opened));
        p.setWait(true);
        p.command(MediaCommand::Open);
        const bool opens = !c.picture.isEmpty();
        EXPECT_EQ(log.ops, QStringList{opens ? QStringLiteral("open") : QStringLiteral("fail")});
        EXPECT_EQ(log.files, QStringList{mediaFiles().*(c.opened)});
        ASSERT_EQ(p.isOpen(), opens);
        if (!opens)
            continue;
        ASSERT_NE(p.videoSurface(), nullptr);
        p.setWait(true);
        p.command(MediaCommand::Play);
        EXPECT_NEAR(double(p.position()), double(c.durationMs), 60.0);
        // The last picture stays, at the size of the file that was opened.
        ASSERT_TRUE(waitUntil([&] { return p.videoSurface()->isVisible(); }, 3000));
        EXPECT_EQ(p.videoSurface()->size(), c.picture);
        p.command(MediaCommand::Close);
    }
}

// A prepared open that no Open follows goes with its player.
TEST(Video, APreparedOpenWithoutAnOpenGoesWithThePlayer)
{
    QWidget window;
    window.resize(356, 244);
    auto p = std::make_unique<FfmpegPlayer>(QStringLiteral("AVI"));
    p->setVideoWindow(&window);
    p->setFileName(mediaFiles().mpeg);
    p->prepareOpen();
    p.reset();
    EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty());
}
