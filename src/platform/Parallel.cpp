/*
 * Runs numbered jobs on a pool made for the one call.
 */
#include "platform/Parallel.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace ombrix {

int CoreCount()
{
    return std::max(1, QThread::idealThreadCount());
}

void RunSideBySide(int count, int workers, const std::function<void(int)>& job)
{
    if (count <= 0)
        return;
    // Not the global pool: there each job would run in place, one after another.
    QThreadPool pool;
    pool.setMaxThreadCount(std::clamp(workers, 1, count));
    for (int i = 0; i < count; ++i)
        pool.start([&job, i] { job(i); });
    pool.waitForDone();
}

} // namespace ombrix
