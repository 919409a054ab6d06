#pragma once

#include <QImage>
#include <QWidget>

namespace ombrix::media {

// The picture of a video inside the caller's video window: a child at the picture's own size,
// kept centred. Hidden until the first picture arrives, so the window keeps its own look
// until the video has really started.
class VideoSurface : public QWidget {
    Q_OBJECT
public:
    explicit VideoSurface(QWidget* window);

    void showFrame(const QImage& image);
    QImage currentFrame() const { return current_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void centre();

    QImage current_;
};

} // namespace ombrix::media
