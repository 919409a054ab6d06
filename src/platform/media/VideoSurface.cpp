/*
 * Shows the latest video picture at its own size in a child widget, kept in the middle of its
 * parent whenever the picture's size changes or the parent is resized.
 */
#include "platform/media/VideoSurface.h"

#include "platform/CanvasDrawing.h"

#include <QEvent>
#include <QPainter>

namespace ombrix::media {

VideoSurface::VideoSurface(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("VideoSurface"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Clicks and keys belong to the window the caller gave.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // A child gets no event when its parent is resized, so the parent's events are watched
    // instead.
    window->installEventFilter(this);
    hide();
}

void VideoSurface::showFrame(const QImage& image)
{
    // A null image leaves the last picture on show.
    if (image.isNull())
        return;
    bool resized = image.size() != current_.size();
    current_ = image;
    if (resized) {
        resize(current_.size());
        centre();
    }
    if (isHidden())
        show();
    update();
}

void VideoSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PrepareEnlarging(painter);
    painter.drawImage(0, 0, current_);
}

bool VideoSurface::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        centre();
    return QWidget::eventFilter(watched, event);
}

void VideoSurface::centre()
{
    QWidget* window = parentWidget();
    if (!window)
        return;
    // Negative for a picture larger than the window, which crops both sides alike: 800 wide in 640
    // gives -80.
    move((window->width() - width()) / 2, (window->height() - height()) / 2);
}

} // namespace ombrix::media
