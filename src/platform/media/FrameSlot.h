#pragma once

#include <QImage>
#include <QObject>

#include <mutex>

namespace ombrix::media {

// Hands pictures from a worker thread to the user-interface thread. Only the latest picture
// is kept: when the interface falls behind, older ones are dropped, never queued up.
class FrameSlot : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Any thread.
    void post(const QImage& image);
    // Interface thread: forget a picture not yet delivered.
    void clear();

signals:
    void frameReady(const QImage& image);

private:
    void deliver();

    std::mutex mutex_;
    QImage pending_;
    bool scheduled_ = false;
};

} // namespace ombrix::media
