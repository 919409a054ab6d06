/*
 * Keeps one pending picture under a mutex and at most one queued delivery, so a burst of posts
 * emits only the newest.
 */
#include "platform/media/FrameSlot.h"

namespace ombrix::media {

void FrameSlot::post(const QImage& image)
{
    std::lock_guard lock(mutex_);
    pending_ = image;
    if (scheduled_)
        return;
    scheduled_ = true;
    QMetaObject::invokeMethod(this, &FrameSlot::deliver, Qt::QueuedConnection);
}

void FrameSlot::clear()
{
    std::lock_guard lock(mutex_);
    pending_ = QImage();
}

void FrameSlot::deliver()
{
    QImage image;
    {
        std::lock_guard lock(mutex_);
        image.swap(pending_);
        scheduled_ = false;
    }
    // Null when clear() ran after the delivery was queued. The signal goes out unlocked, so a
    // receiver may post again.
    if (!image.isNull())
        emit frameReady(image);
}

} // namespace ombrix::media
