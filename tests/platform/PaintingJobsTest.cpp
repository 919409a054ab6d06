#include "platform/PaintingJobs.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QThread>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <atomic>

using namespace ombrix;

namespace {

// The threads Qt's pools have started in this process (Qt names each "Thread (pooled)").
int PooledThreads()
{
    int n = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "Thread (pooled)")
            ++n;
    }
    return n;
}

} // namespace

TEST(PaintingJobs, LargePaintsAreDoneWhollyOnTheirOwnThread)
{
    RunPaintingJobsInPlace();
    // A full-screen palette picture drawn as it is (converted span by span) and a tall gradient:
    // both are large enough for Qt to cut them into parts for its pool.
    QImage picture(640, 480, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int i = 0; i < 256; ++i)
        colours << qRgb(i, 255 - i, (i * 7) & 255);
    picture.setColorTable(colours);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.scanLine(y)[x] = static_cast<uchar>((x * 3 + y * 5) & 255);
    QImage screen(640, 480, QImage::Format_RGB32);
    screen.fill(Qt::black);
    {
        QPainter p(&screen);
        p.drawImage(0, 0, picture);
    }
    // Every part was drawn: the picture as its colours say.
    EXPECT_EQ(screen, picture.convertToFormat(QImage::Format_RGB32));

    QImage bar(16, 400, QImage::Format_RGB32);
    bar.fill(Qt::black);
    {
        QPainter p(&bar);
        QLinearGradient g(0, 0, 16, 0);
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, Qt::gray);
        p.fillRect(bar.rect(), g);
    }
    for (int y : {0, 97, 200, 399})
        EXPECT_EQ(bar.pixel(0, y), bar.pixel(0, 0)) << "row " << y << " of the gradient";
    EXPECT_NE(bar.pixel(0, 399), qRgb(0, 0, 0)) << "the last rows were left unfilled";

    EXPECT_EQ(PooledThreads(), 0) << "the paints were handed to pooled threads";
}

TEST(PaintingJobs, APoolOfItsOwnStillRunsJobsOnItsThreads)
{
    RunPaintingJobsInPlace();
    QThreadPool pool;
    std::atomic<QThread*> ranOn{nullptr};
    pool.start([&ranOn] { ranOn = QThread::currentThread(); });
    ASSERT_TRUE(pool.waitForDone(5000));
    ASSERT_NE(ranOn.load(), nullptr);
    EXPECT_NE(ranOn.load(), QThread::currentThread());
}
