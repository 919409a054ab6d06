#pragma once

#include <QDate>
#include <QObject>
#include <QThread>
#include <QtGlobal>

namespace ombrix {

// A one-shot or repeating timer driven by a Clock. Screens and the sound window use these
// instead of QTimer, so that a script can run them in virtual time.
class Timer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Timer() override = default;

    virtual void start(int intervalMs) = 0; // (re)starts; repeats unless single shot
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;

    void setSingleShot(bool singleShot) { singleShot_ = singleShot; }
    bool isSingleShot() const { return singleShot_; }

signals:
    void timeout();

private:
    bool singleShot_ = false;
};

// The source of time: the wall clock in normal runs, a virtual one under --virtual-time.
class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since the program started (virtual time starts at 0).
    virtual qint64 nowMs() const = 0;

    // The day it is where the program runs (a printed order form is dated with it).
    virtual QDate today() const = 0;

    // A new stopped timer owned by parent.
    virtual Timer* createTimer(QObject* parent) = 0;

    // Holds the calling thread for ms milliseconds without handling any event, as a play
    // that waits for its end does. A virtual clock moves its time instead.
    virtual void block(qint64 ms)
    {
        if (ms > 0)
            QThread::msleep(static_cast<unsigned long>(ms));
    }
};

} // namespace ombrix
