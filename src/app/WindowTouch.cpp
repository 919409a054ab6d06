// A finger on a touch screen. A touch on the pictures and image buttons becomes mouse
// events from the touch screen device, so a tap goes the mouse's way through the control
// table; on Qt's own widgets (text boxes, lists, drop-downs) Qt makes those mouse events
// itself. What differs for a finger is added here: the button lights on touching, since no
// pointer hovered over it first, nothing stays lit once the finger lifts, and a drag on a
// list scrolls it.
//
// The window takes the touches on its pictures itself rather than leaving them to Qt's
// mouse emulation: a press-acting button often closes its screen under the finger, and the
// emulated mouse button would then never be released.
#include "app/Window.h"

#include "app/Controls.h"
#include "app/Shell.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>

namespace ombrix {

bool Window::fingerEvent(QTouchEvent* te)
{
    if (te->points().isEmpty())
        return false;
    const QEventPoint& p = te->points().front();
    if (te->type() == QEvent::TouchBegin) {
        // Where on the window: its own coordinates are the touch's scene.
        QWidget* w = childAt(p.scenePosition().toPoint());
        Control* c = nullptr;
        while (w && w != this && !(c = controlAt(w)))
            w = w->parentWidget();
        if (!c || (c->kind() != ControlKind::Image && c->kind() != ControlKind::Picture)) {
            te->ignore();
            return false;
        }
        fingerOn_ = w;
    }
    QPointer<QWidget> on = fingerOn_;
    if (te->type() == QEvent::TouchEnd || te->type() == QEvent::TouchCancel)
        fingerOn_ = nullptr;
    te->accept();
    if (!on)
        return true; // the screen under the finger has gone
    const QPointF global = p.globalPosition();
    const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
        if (!on || !on->isEnabled())
            return;
        // Sent as from the mouse: a mouse event on the touch screen device would take over
        // the finger's own touch point.
        QMouseEvent me(type, on->mapFromGlobal(global), global, button, buttons, te->modifiers());
        QPointer<Window> self(this);
        fingerSends_ = true;
        QCoreApplication::sendEvent(on, &me);
        if (self)
            fingerSends_ = false;
    };
    switch (te->type()) {
    case QEvent::TouchBegin:
        send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        break;
    case QEvent::TouchUpdate:
        send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
        break;
    case QEvent::TouchEnd:
        send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        break;
    default: // cancelled: nothing acts, nothing stays lit
        touch_ = {};
        pressedOn_ = nullptr;
        if (!isUnloaded())
            mouseOverBackground();
        break;
    }
    return true;
}

bool Window::fromFinger(const QMouseEvent* me) const
{
    // Ours, or Qt's own mouse emulation of a touch on a widget that does not take touches.
    return fingerSends_ ||
           (me->device() && me->device()->type() == QInputDevice::DeviceType::TouchScreen);
}

bool Window::scrollsByDrag(const Control& c) const
{
    if (qobject_cast<QAbstractItemView*>(c.widget()))
        return true;
    const auto it =
        std::find_if(lines_.begin(), lines_.end(), [&](const auto& l) { return l.first == &c; });
    return it != lines_.end() && it->second.scroll;
}

bool Window::touchPress(Control& c, QWidget* w, QMouseEvent* me)
{
    if (c.def().hover.any())
        mouseOverControl(c);
    if (!scrollsByDrag(c) || shell().pressesHeld())
        return false;
    // A list cannot know on the touch whether a drag follows: it waits for the finger to lift
    // before a line acts, and a drag never picks one.
    touch_ = {w, me->position(), me->globalPosition(), me->globalPosition().y(), false};
    return true;
}

bool Window::touchMove(Control& c, QWidget* w, QMouseEvent* me)
{
    if (touch_.on != w) {
        // A finger that slides off a button puts its light out; back on, it lights again.
        if (!c.def().hover.any())
            return false;
        if (w->rect().contains(me->position().toPoint()))
            mouseOverControl(c);
        else
            mouseOverBackground();
        return true;
    }
    const double y = me->globalPosition().y();
    if (!touch_.dragging) {
        const double moved = (me->globalPosition() - touch_.startGlobal).manhattanLength();
        if (moved < QGuiApplication::styleHints()->startDragDistance())
            return true;
        touch_.dragging = true;
    }
    dragScroll(c, y - touch_.lastY);
    return true;
}

void Window::dragScroll(Control& c, double dy)
{
    // The content follows the finger: a finger moving up shows the lines further down. Whole
    // lines only; what is left of a line waits for the finger's next move.
    int lineHeight = 0;
    std::function<void(int)> scroll;
    if (auto* view = qobject_cast<QAbstractItemView*>(c.widget())) {
        lineHeight = view->sizeHintForRow(0);
        if (view->verticalScrollMode() == QAbstractItemView::ScrollPerPixel)
            lineHeight = 1;
        scroll = [view](int steps) {
            QScrollBar* bar = view->verticalScrollBar();
            bar->setValue(bar->value() + steps);
        };
    } else {
        const auto it = std::find_if(lines_.begin(), lines_.end(),
                                     [&](const auto& l) { return l.first == &c; });
        const int count = it->second.count ? it->second.count() : 0;
        lineHeight = count > 0 ? c.widget()->height() / count : 0;
        scroll = it->second.scroll;
    }
    if (lineHeight <= 0)
        return;
    const int steps = static_cast<int>(-dy / lineHeight);
    if (steps == 0)
        return;
    touch_.lastY -= steps * lineHeight;
    runHandler(scroll, steps);
}

bool Window::touchRelease(Control& c, QWidget* w, QMouseEvent*)
{
    if (touch_.on != w)
        return false;
    const TouchDrag t = touch_;
    touch_ = {};
    QPointer<Window> self(this);
    if (!t.dragging && w->rect().contains(t.start.toPoint())) {
        if (auto* view = qobject_cast<QAbstractItemView*>(c.widget())) {
            // The tap the list did not see: a press and a release where the finger touched.
            // From the mouse, so that it takes the list's own way.
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent tap(type, t.start, w->mapToGlobal(t.start), Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier);
                QCoreApplication::sendEvent(view->viewport(), &tap);
            }
        } else if (c.def().acts != Acts::Never && c.def().handler) {
            runHandler(Handler(c.def().handler), MouseAct{Qt::LeftButton, t.start});
        }
    }
    if (self && !isUnloaded())
        mouseOverBackground();
    return true;
}

} // namespace ombrix
