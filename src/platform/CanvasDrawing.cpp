#include "platform/CanvasDrawing.h"

#include <QApplication>
#include <QFont>
#include <QGraphicsEffect>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSlider>
#include <QWidget>

#include <algorithm>

#include <fontconfig/fontconfig.h>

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

// The standard look, but for what the standard style draws once at the display's largest
// pixel ratio and then shrinks into a picture at 1x (push buttons, drop-downs, the scroll bars'
// arrow buttons): those would not be what a program at 1x shows. They are drawn here straight
// into whatever is painted, plain as the controls of the time were: a bevel and a triangle.
class OneXStyle final : public QProxyStyle {
public:
    OneXStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_PanelButtonCommand) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const bool down = option->state & (State_Sunken | State_On);
        Bevel(*painter, option->rect, option->palette, down ? Edge::Pressed : Edge::Raised,
              option->palette.button());
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element != CE_PushButtonBevel || !button) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The default button has a black edge of its own around the bevel.
        QRect r = button->rect;
        if (button->features & QStyleOptionButton::DefaultButton) {
            const QColor black = button->palette.shadow().color();
            Edges(*painter, r, black, black);
            r.adjust(1, 1, -1, -1);
        }
        QStyleOptionButton inner(*button);
        inner.rect = r;
        drawPrimitive(PE_PanelButtonCommand, &inner, painter, widget);
    }

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override
    {
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
            combo && cc == CC_ComboBox) {
            Bevel(*painter, combo->rect, combo->palette, Edge::Sunken, combo->palette.base());
            drawArrowButton(*painter, *combo, subControlRect(cc, combo, SC_ComboBoxArrow, widget),
                            Qt::DownArrow, combo->state & State_On);
            return;
        }
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (cc != CC_ScrollBar || !bar) {
            QProxyStyle::drawComplexControl(cc, option, painter, widget);
            return;
        }
        QStyleOptionSlider rest(*bar);
        rest.subControls &= ~(SC_ScrollBarSubLine | SC_ScrollBarAddLine);
        QProxyStyle::drawComplexControl(cc, &rest, painter, widget);
        const bool across = bar->orientation == Qt::Horizontal;
        const auto pressed = [bar](SubControl which) {
            return (bar->activeSubControls & which) && (bar->state & State_Sunken);
        };
        if (bar->subControls & SC_ScrollBarSubLine)
            drawArrowButton(*painter, *bar, subControlRect(cc, bar, SC_ScrollBarSubLine, widget),
                            across ? Qt::LeftArrow : Qt::UpArrow, pressed(SC_ScrollBarSubLine));
        if (bar->subControls & SC_ScrollBarAddLine)
            drawArrowButton(*painter, *bar, subControlRect(cc, bar, SC_ScrollBarAddLine, widget),
                            across ? Qt::RightArrow : Qt::DownArrow, pressed(SC_ScrollBarAddLine));
    }

private:
    enum class Edge { Raised, Pressed, Sunken };
    // Two pixels of edge around a filled face, drawn as filled pixel rows and columns: line
    // drawing adapts its width to the pixel ratio of the widget, which is not that of the
    // picture the canvas is drawn into.
    static void Edges(QPainter& painter, const QRect& f, const QColor& topLeft,
                      const QColor& bottomRight)
    {
        painter.fillRect(QRect(f.left(), f.top(), f.width() - 1, 1), topLeft);
        painter.fillRect(QRect(f.left(), f.top(), 1, f.height() - 1), topLeft);
        painter.fillRect(QRect(f.left(), f.bottom(), f.width(), 1), bottomRight);
        painter.fillRect(QRect(f.right(), f.top(), 1, f.height()), bottomRight);
    }
    static void Bevel(QPainter& painter, const QRect& r, const QPalette& pal, Edge edge,
                      const QBrush& face)
    {
        if (r.width() < 4 || r.height() < 4)
            return;
        painter.fillRect(r, face);
        const auto frame = [&](const QRect& f, const QColor& topLeft, const QColor& bottomRight) {
            Edges(painter, f, topLeft, bottomRight);
        };
        const QRect inner = r.adjusted(1, 1, -1, -1);
        switch (edge) {
        case Edge::Raised:
            frame(r, pal.light().color(), pal.shadow().color());
            frame(inner, pal.midlight().color(), pal.dark().color());
            break;
        case Edge::Pressed:
            frame(r, pal.shadow().color(), pal.light().color());
            frame(inner, pal.dark().color(), pal.midlight().color());
            break;
        case Edge::Sunken:
            frame(r, pal.dark().color(), pal.light().color());
            frame(inner, pal.shadow().color(), pal.midlight().color());
            break;
        }
    }

    static void drawArrowButton(QPainter& painter, const QStyleOption& option, const QRect& rect,
                                Qt::ArrowType type, bool pressed)
    {
        if (rect.width() <= 4 || rect.height() <= 4)
            return;
        const QPalette& pal = option.palette;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        Bevel(painter, rect, pal, pressed ? Edge::Pressed : Edge::Raised, pal.button());
        // A triangle 7 pixels wide and 4 high in the middle (one lower and right while pressed).
        const double w = std::min(7, (rect.width() - 4) | 1);
        const double h = (w + 1) / 2;
        const QPointF c = QRectF(rect).center() + (pressed ? QPointF(1, 1) : QPointF(0, 0));
        QPolygonF triangle;
        switch (type) {
        case Qt::UpArrow:
            triangle << c + QPointF(-w / 2, h / 2) << c + QPointF(w / 2, h / 2) << c + QPointF(0, -h / 2);
            break;
        case Qt::DownArrow:
            triangle << c + QPointF(-w / 2, -h / 2) << c + QPointF(w / 2, -h / 2) << c + QPointF(0, h / 2);
            break;
        case Qt::LeftArrow:
            triangle << c + QPointF(h / 2, -w / 2) << c + QPointF(h / 2, w / 2) << c + QPointF(-h / 2, 0);
            break;
        default:
            triangle << c + QPointF(-h / 2, -w / 2) << c + QPointF(-h / 2, w / 2) << c + QPointF(h / 2, 0);
            break;
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(option.state & State_Enabled ? pal.buttonText() : pal.mid());
        painter.drawPolygon(triangle);
        painter.restore();
    }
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

void DrawPicture(QPainter& painter, const QImage& picture, const QRect& area)
{
    PrepareEnlarging(painter);
    const QImage::Format plain = picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                           : QImage::Format_RGB32;
    if (picture.format() == plain) {
        painter.drawImage(0, 0, picture);
        return;
    }
    // Enlarged, the pixels around the part count as well (smooth enlarging blends them in).
    const bool enlarged = painter.transform().type() > QTransform::TxTranslate ||
                          painter.device()->devicePixelRatioF() != 1.0;
    const QRect part = enlarged ? picture.rect() : area.intersected(picture.rect());
    if (part.isEmpty())
        return;
    const QImage piece = part == picture.rect() ? picture : picture.copy(part);
    painter.drawImage(part.topLeft(), piece.convertToFormat(plain));
}

void DrawAtOneX(QWidget& canvas)
{
    canvas.setGraphicsEffect(new OneXCanvas(canvas));
}

void StyleAsAtOneX()
{
    QApplication::setStyle(new OneXStyle);
}

void HintTextAsAtOneX(const QString& family)
{
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcBool hinting = FcTrue;
    int style = FC_HINT_SLIGHT;
    if (match) {
        FcPatternGetBool(match, FC_HINTING, 0, &hinting);
        FcPatternGetInteger(match, FC_HINT_STYLE, 0, &style);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    QFont::HintingPreference preference = QFont::PreferVerticalHinting; // slight
    if (!hinting || style == FC_HINT_NONE)
        preference = QFont::PreferNoHinting;
    else if (style == FC_HINT_MEDIUM || style == FC_HINT_FULL)
        preference = QFont::PreferFullHinting;
    QFont font = QApplication::font();
    font.setHintingPreference(preference);
    QApplication::setFont(font);
}

} // namespace ombrix
