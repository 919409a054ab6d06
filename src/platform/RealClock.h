#pragma once

#include "platform/Clock.h"

#include <QElapsedTimer>

namespace ombrix {

// Wall-clock time and QTimer-backed timers.
class RealClock : public Clock {
public:
    RealClock();
    qint64 nowMs() const override;
    QDate today() const override; // the local date
    Timer* createTimer(QObject* parent) override;

private:
    QElapsedTimer started_;
};

} // namespace ombrix
