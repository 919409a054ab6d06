#pragma once

#include "app/EventLog.h"
#include "platform/RealTime.h"
#include "platform/TextOutput.h"

namespace ombrix {

class Clock;

// The trace: JSON Lines, one event an object, each with the clock's time "t" and the real
// time since start "wall" (milliseconds, fractional), then "ev" and its fields in order.
class TraceLog : public EventLog {
public:
    // target: a file name, or "-" for standard output. isOpen() says whether it worked.
    TraceLog(const Clock& clock, const QString& target);
    bool isOpen() const { return out_.isOpen(); }
    void write(const QString& ev, const EventFields& fields) override;

    // One event as the line it is written as (without the newline).
    static QByteArray line(qint64 t, double wall, const QString& ev, const EventFields& fields);

private:
    const Clock& clock_;
    Stopwatch wall_;
    TextOutput out_;
};

} // namespace ombrix
