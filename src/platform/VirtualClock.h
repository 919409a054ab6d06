#pragma once

#include "platform/Clock.h"

#include <functional>
#include <optional>
#include <vector>

namespace ombrix {

class VirtualTimer;

// Time that moves only when told to: scripts advance it with wait/waitfor, and a play
// that waits for its end moves it by the sound's length. Timers fire in time order (ties
// in the order they were started), each on the calling thread, so two runs of the same
// script see the same sequence.
class VirtualClock : public Clock {
public:
    VirtualClock();
    ~VirtualClock() override;

    qint64 nowMs() const override { return now_; }

    // A fixed day, so that what a run prints is the same every time.
    static QDate defaultToday() { return QDate(2000, 1, 1); }
    QDate today() const override { return today_; }
    void setToday(const QDate& day) { today_ = day; }
    Timer* createTimer(QObject* parent) override;

    // Moves time without firing anything; a timer that fell due meanwhile fires once at the
    // next advance.
    void block(qint64 ms) override;

    // Moves time forward by ms, firing every timer that falls due on the way.
    void advance(qint64 ms);

    // Time of the earliest pending timer, if any.
    std::optional<qint64> nextDue() const;

    // Fires the earliest timer if it is due by limitMs (moving the clock to its due time);
    // returns false, leaving the clock unmoved, when none is.
    bool fireNext(qint64 limitMs);

    // Run after every timer fires, so posted work settles before time moves on.
    void setSettle(std::function<void()> settle) { settle_ = std::move(settle); }

private:
    friend class VirtualTimer;
    void schedule(VirtualTimer* t);
    void unschedule(VirtualTimer* t);

    qint64 now_ = 0;
    QDate today_ = defaultToday();
    quint64 seq_ = 0;
    std::vector<VirtualTimer*> timers_;
    std::function<void()> settle_;
};

} // namespace ombrix
