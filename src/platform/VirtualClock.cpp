#include "platform/VirtualClock.h"

#include <QCoreApplication>
#include <algorithm>
#include <vector>

namespace ombrix {

class VirtualTimer;

namespace {

// Every virtual timer alive, scheduled or not: a clock that ends before its timers (a player
// that outlives the clock it was made with) lets go of each of them, so that none reaches
// back into it later. One thread uses virtual time.
std::vector<VirtualTimer*>& liveTimers()
{
    static std::vector<VirtualTimer*> timers;
    return timers;
}

} // namespace

class VirtualTimer : public Timer {
public:
    VirtualTimer(VirtualClock* clock, QObject* parent) : Timer(parent), clock_(clock)
    {
        liveTimers().push_back(this);
    }
    ~VirtualTimer() override
    {
        if (clock_)
            clock_->unschedule(this);
        std::erase(liveTimers(), this);
    }
    void start(int intervalMs) override
    {
        interval_ = std::max(0, intervalMs);
        active_ = true;
        if (clock_) {
            due_ = clock_->nowMs() + interval_;
            clock_->schedule(this);
        }
    }
    void stop() override
    {
        active_ = false;
        if (clock_)
            clock_->unschedule(this);
    }
    bool isActive() const override { return active_; }
    int interval() const override { return interval_; }

    VirtualClock* clock_;
    qint64 due_ = 0;
    quint64 seq_ = 0;
    int interval_ = 0;
    bool active_ = false;
};

VirtualClock::VirtualClock()
{
    settle_ = [] { QCoreApplication::processEvents(); };
}

VirtualClock::~VirtualClock()
{
    for (VirtualTimer* t : liveTimers())
        if (t->clock_ == this)
            t->clock_ = nullptr;
}

Timer* VirtualClock::createTimer(QObject* parent)
{
    return new VirtualTimer(this, parent);
}

void VirtualClock::schedule(VirtualTimer* t)
{
    unschedule(t);
    t->seq_ = ++seq_;
    timers_.push_back(t);
}

void VirtualClock::unschedule(VirtualTimer* t)
{
    timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
}

std::optional<qint64> VirtualClock::nextDue() const
{
    std::optional<qint64> best;
    for (const VirtualTimer* t : timers_)
        if (!best || t->due_ < *best)
            best = t->due_;
    return best;
}

void VirtualClock::block(qint64 ms)
{
    if (ms > 0)
        now_ += ms;
}

bool VirtualClock::fireNext(qint64 limitMs)
{
    VirtualTimer* next = nullptr;
    for (VirtualTimer* t : timers_)
        if (!next || t->due_ < next->due_ || (t->due_ == next->due_ && t->seq_ < next->seq_))
            next = t;
    if (!next || next->due_ > limitMs)
        return false;
    now_ = std::max(now_, next->due_);
    if (next->isSingleShot()) {
        next->active_ = false;
        unschedule(next);
    } else {
        // A repeating timer that fell due long ago (during a blocking play) fires once and
        // then keeps its rhythm from now.
        next->due_ = now_ + std::max(1, next->interval_);
        next->seq_ = ++seq_;
    }
    emit next->timeout();
    if (settle_)
        settle_();
    return true;
}

void VirtualClock::advance(qint64 ms)
{
    const qint64 target = now_ + std::max<qint64>(0, ms);
    while (fireNext(target)) {
    }
    now_ = std::max(now_, target);
}

} // namespace ombrix
