#include "platform/MallocArenas.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ombrix {

void LimitMallocArenas()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
    // Blocks of a megabyte and more (a window's backing store, a canvas-sized picture turned
    // for drawing) are mapped apart and unmapped when freed. By default the allocator raises
    // this bound to the largest block freed, and the next screen's such blocks then came out
    // of the heap, between blocks that stay: 3 MB more at the peak of a walk. Smaller ones (a
    // video's pictures, 0.3 MB each) stay in the heap, where they are reused without faulting
    // in fresh pages.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}

void ReturnFreedMemorySoon()
{
    // Long enough for a change's hand-over, its narration's start and its first paints.
    constexpr int QuietMs = 250;
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(QuietMs);
        QObject::connect(timer, &QTimer::timeout, [] {
#if defined(__GLIBC__)
            malloc_trim(0);
#endif
        });
    }
    timer->start();
}

} // namespace ombrix
