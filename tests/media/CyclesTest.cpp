// Many open-play-close cycles leave no thread, open file or memory behind.
#include "MediaFixtures.h"

#include "platform/media/FfmpegBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace ombrix;
using namespace ombrix::test;

namespace {

// Counts the names in a directory. On /proc/self/task that is one per thread. The count is meant
// for comparison with another from this function, because listing /proc/self/fd itself needs a
// descriptor.
int entries(const char* dir)
{
    return int(
        QDir(QString::fromLatin1(dir)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

// Takes the number out of the status line: "VmRSS:   5120 kB" loses its 6-character label, is
// trimmed to "5120 kB" and gives 5120. The result is -1 when no such line is found.
qint64 rssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace

TEST(Cycles, ThousandOpenPlayCloseCyclesLeaveNothingBehind)
{
    auto backend = createFfmpegBackend();
    const auto& files = mediaFiles();
    QWidget window;
    window.resize(356, 244);

    auto cycle = [&](MediaPlayer& p, int i) {
        // Mostly the click's pattern; now and then a video, a waiting play, a failed open.
        const bool video = i % 50 == 0;
        p.setVideoWindow(video ? &window : nullptr);
        p.setFileName(video ? files.mpeg : i % 97 == 0 ? files.garbage : files.blip);
        p.command(MediaCommand::Open);
        if (i % 10 == 5)
            p.setWait(true);
        p.command(MediaCommand::Play);
        if (video)
            waitUntil([&] { return p.position() > 100; }, 3000);
        p.command(MediaCommand::Stop);
        p.command(MediaCommand::Close);
    };

    // Warm up: the first player starts what the libraries keep for the whole run, and the
    // thread that the back end keeps for players of its name.
    {
        std::unique_ptr<MediaPlayer> p(backend->createPlayer(QStringLiteral("MM2"), nullptr));
        for (int i = 0; i < 60; ++i)
            cycle(*p, i);
    }
    waitUntil([] { return false; }, 50);
    const int threads = entries("/proc/self/task");
    const int fds = entries("/proc/self/fd");
    const qint64 rss = rssKb();

    int played = 0;
    for (int round = 0; round < 10; ++round) {
        std::unique_ptr<MediaPlayer> p(backend->createPlayer(QStringLiteral("MM2"), nullptr));
        EventLog log(p.get());
        for (int i = 0; i < 100; ++i)
            cycle(*p, round * 100 + i);
        played += int(log.ops.count(QStringLiteral("play")));
        QCoreApplication::processEvents();
    }
    waitUntil([] { return false; }, 50);
    EXPECT_GE(played, 980) << "the cycles really played";
    EXPECT_EQ(entries("/proc/self/task"), threads);
    EXPECT_EQ(entries("/proc/self/fd"), fds);
    EXPECT_LT(rssKb() - rss, 16 * 1024) << "resident memory grew by more than 16 MB";
}
