#include "platform/CanvasDrawing.h"

#include <QGraphicsEffect>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace ombrix {

namespace {

bool smoothEnlarging = false;

// Draws the widget it is set on through a picture of it at 1x. While the effect draws, Qt
// paints the widget itself without the effect again, so rendering it here does not recurse.
class OneXCanvas final : public QGraphicsEffect {
public:
    explicit OneXCanvas(QWidget& canvas) : canvas_(canvas) {}

protected:
    void draw(QPainter* painter) override
    {
        const QSize size = canvas_.size();
        if (size.isEmpty())
            return;
        if (frame_.size() != size)
            frame_ = QImage(size, QImage::Format_RGB32);
        frame_.fill(Qt::black);
        canvas_.render(&frame_, QPoint(), QRegion(),
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
        painter->save();
        PrepareEnlarging(*painter);
        painter->drawImage(QRectF(QPointF(0, 0), QSizeF(size)), frame_);
        painter->restore();
    }

private:
    QWidget& canvas_;
    QImage frame_; // kept between paints: one allocation for the canvas's life
};

} // namespace

void SetSmoothEnlarging(bool smooth)
{
    smoothEnlarging = smooth;
}

bool SmoothEnlarging()
{
    return smoothEnlarging;
}

void PrepareEnlarging(QPainter& painter)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothEnlarging);
}

void DrawAtOneX(QWidget& canvas)
{
    canvas.setGraphicsEffect(new OneXCanvas(canvas));
}

} // namespace ombrix
