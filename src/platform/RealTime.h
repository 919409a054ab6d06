#pragma once

#include <QObject>
#include <QtGlobal>
#include <functional>

namespace ombrix {

// Real time, for the little that runs by it whatever the Clock says: the trace's "wall"
// times, and the pacing of a script (its next step, a wait for a program that runs in
// real time while virtual time holds).

// Measures real time from start(), monotonic (changes of the system time do not show).
class Stopwatch {
public:
    void start();
    qint64 elapsed() const; // milliseconds since start()
    qint64 nsecsElapsed() const;

private:
    qint64 startNs_ = 0;
};

// Runs f on context's thread once ms real milliseconds have passed (0: as soon as control
// is back in the event loop); never if context is gone by then.
void RunAfter(int ms, QObject* context, std::function<void()> f);

} // namespace ombrix
