/*
 * Takes elapsed real time from the steady clock and leaves delayed calls to a single-shot QTimer.
 */
#include "platform/RealTime.h"

#include <QTimer>
#include <chrono>

namespace ombrix {

namespace {

qint64 monotonicNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

void Stopwatch::start()
{
    startNs_ = monotonicNs();
}

qint64 Stopwatch::nsecsElapsed() const
{
    return monotonicNs() - startNs_;
}

qint64 Stopwatch::elapsed() const
{
    // The fraction is cut off: 1999999 ns gives 1 ms.
    return nsecsElapsed() / 1000000;
}

void RunAfter(int ms, QObject* context, std::function<void()> f)
{
    QTimer::singleShot(ms, context, std::move(f));
}

} // namespace ombrix
