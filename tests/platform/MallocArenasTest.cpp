/*
 * Compares three resident-memory readings: a baseline after the frees, one after a single event
 * pass following ReturnFreedMemorySoon, and one after 600 ms of event processing.
 */
#include "platform/MallocArenas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ombrix;

namespace {

// From "VmRSS:   5120 kB", dropping six characters and trimming leaves "5120 kB", which gives
// 5120; -1 means no reading.
qint64 ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLongLong();
    return -1;
}

} // namespace

// A screen's worth of small blocks freed around a few that stay: the allocator keeps the
// holes until it is told to give them back, which happens a moment later, not at once.
TEST(FreedMemory, GoesBackToTheSystemAMomentAfterAScreenIsShown)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed memory by design";
#endif
    // QCoreApplication keeps a reference to argc, so argc is declared first and outlives it.
    int argc = 0;
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, nullptr);

    constexpr int Blocks = 20000, BlockBytes = 2048, KeepEvery = 64; // 40 MB
    std::vector<char*> blocks(Blocks);
    for (char*& b : blocks) {
        b = new char[BlockBytes];
        // Writing every 512 bytes touches each page, making the blocks resident.
        for (int i = 0; i < BlockBytes; i += 512)
            b[i] = char(i);
    }
    // The last block stays too, so the heap's top remains in use and can't simply be trimmed.
    for (int i = 0; i < Blocks; ++i)
        if (i % KeepEvery != 0 && i != Blocks - 1) {
            delete[] blocks[i];
            // Null keeps the final delete[] loop from freeing this block twice.
            blocks[i] = nullptr;
        }
    const qint64 freed = ResidentKb();

    ReturnFreedMemorySoon();
    QCoreApplication::processEvents();
    const qint64 atOnce = ResidentKb();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 600)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const qint64 later = ResidentKb();

    // The kept blocks must survive until the last reading, or their release would blur it.
    for (char* b : blocks)
        delete[] b;
    EXPECT_GT(atOnce, freed - 4096) << "given back at once, in the middle of a change";
    EXPECT_LT(later, freed - 20 * 1024) << "resident " << freed << " kB, later " << later;
}
