#include "platform/MallocArenas.h"

#include <QCoreApplication>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ombrix {

void LimitMallocArenas()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
#endif
}

void ReturnFreedMemorySoon()
{
    // Long enough for a change's hand-over, its narration's start and its first paints.
    constexpr int QuietMs = 250;
    static QTimer* const timer = [] {
        auto* t = new QTimer(QCoreApplication::instance());
        t->setSingleShot(true);
        t->setInterval(QuietMs);
        QObject::connect(t, &QTimer::timeout, [] {
#if defined(__GLIBC__)
            malloc_trim(0);
#endif
        });
        return t;
    }();
    timer->start();
}

} // namespace ombrix
