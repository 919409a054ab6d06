/*
 * Serves real time through the Clock interface: milliseconds since the clock was made, the
 * system's date, and timers that forward to a QTimer.
 */
#include "platform/RealClock.h"

#include <QTimer>

namespace ombrix {

namespace {

class RealTimer : public Timer {
public:
    explicit RealTimer(QObject* parent) : Timer(parent)
    {
        // Qt's default coarse type may be off by 5 percent of the interval.
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, &Timer::timeout);
    }
    void start(int intervalMs) override
    {
        // Read at each start, so a changed setting takes effect from the next one.
        timer_.setSingleShot(isSingleShot());
        timer_.start(intervalMs);
    }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }
    int interval() const override { return timer_.interval(); }

private:
    QTimer timer_;
};

} // namespace

RealClock::RealClock()
{
    started_.start();
}

qint64 RealClock::nowMs() const
{
    return started_.elapsed();
}

QDate RealClock::today() const
{
    return QDate::currentDate();
}

Timer* RealClock::createTimer(QObject* parent)
{
    return new RealTimer(parent);
}

} // namespace ombrix
