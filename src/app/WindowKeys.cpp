// Keyboard use of a window's table of controls: Tab and the arrows move between the controls
// that act, Enter and Space act on the focused one as a click (or a press, where the control
// acts on the press), Escape takes the screen's way back, and controls with lines of their
// own move a current line. Nothing of it shows until the first navigation key.
#include "app/Controls.h"
#include "app/Shell.h"
#include "app/Window.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

namespace ombrix {

namespace {

// A ring around the focused control, over everything on the canvas, letting the mouse through.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    void around(const QRect& r)
    {
        target_ = r;
        setGeometry(parentWidget()->rect());
        raise();
        show();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Yellow inside black: seen on the dark and the light pictures alike.
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(target_.adjusted(-3, -3, 2, 2));
        p.drawRect(target_.adjusted(0, 0, -1, -1));
        p.setPen(QPen(QColor(255, 216, 0), 2));
        p.drawRect(QRectF(target_).adjusted(-1.5, -1.5, 0.5, 0.5));
    }

private:
    QRect target_;
};

bool IsNavigation(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

// Controls that take the arrows for themselves while they have the focus.
bool OwnsArrows(ControlKind k)
{
    return k == ControlKind::Text || k == ControlKind::Combo || k == ControlKind::List ||
           k == ControlKind::MultiText;
}

} // namespace

void Window::declareLines(Control& c, Lines lines)
{
    lines_.emplace_back(&c, std::move(lines));
}

void Window::speak(std::initializer_list<Spoken> names)
{
    for (const Spoken& s : names)
        s.control->widget()->setAccessibleName(s.name);
}

bool Window::hasLines(const Control& c) const
{
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const auto& l) { return l.first == &c; });
}

QString Window::currentLineText(const Control& c) const
{
    for (const auto& [control, l] : lines_) {
        if (control != &c || !l.text)
            continue;
        const int k = l.current();
        return k >= 0 && k < l.count() ? l.text(k) : QString();
    }
    return {};
}

Control* Window::keyboardControl() const
{
    // The window's own focus child: the control that has the focus while the window is
    // active, and will have it again when it is.
    return controlAt(focusWidget());
}

QRectF Window::canvasDesignRect(const Control& c) const
{
    // A control inside another (a thumbnail in its panel) has its design place in that one.
    QRectF r = c.designRect();
    for (QWidget* w = c.widget()->parentWidget(); w && w != this; w = w->parentWidget())
        if (const Control* holder = controlAt(w))
            r.translate(holder->designRect().topLeft());
    return r;
}

std::vector<Control*> Window::focusOrder() const
{
    std::vector<std::pair<QRectF, Control*>> found;
    for (const auto& c : controls_) {
        QWidget* w = c->widget();
        const ControlKind k = c->kind();
        const bool lines = hasLines(*c);
        const bool acts = ((k == ControlKind::Image || k == ControlKind::Picture) &&
                           c->def().acts != Acts::Never && c->def().handler) ||
                          lines || k == ControlKind::Button || OwnsArrows(k);
        if (!acts || !w->isVisibleTo(this) || !w->isEnabledTo(this) || w->width() <= 0 ||
            w->height() <= 0)
            continue;
        found.emplace_back(canvasDesignRect(*c), c.get());
    }
    // Reading order: by the rectangle's top, then its left.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first.top() != b.first.top() ? a.first.top() < b.first.top()
                                              : a.first.left() < b.first.left();
    });
    std::vector<Control*> out;
    for (const auto& f : found)
        out.push_back(f.second);
    return out;
}

Control* Window::nextInDirection(Control* from, int key) const
{
    const auto rectOf = [this](Control* c) {
        QWidget* w = c->widget();
        return QRectF(QPointF(w->mapTo(this, QPoint(0, 0))), QSizeF(w->size()));
    };
    const QRectF o = rectOf(from);
    Control* best = nullptr;
    double bestScore = std::numeric_limits<double>::max();
    for (Control* c : focusOrder()) {
        if (c == from)
            continue;
        const QRectF r = rectOf(c);
        const QPointF d = r.center() - o.center();
        // Only controls whose near edge lies beyond the middle of this one on that side
        // (neighbours may overlap by a pixel or two); the nearest of them, one straight
        // ahead before one off to a side.
        double gap = 0;
        double across = 0;
        bool beyond = false;
        switch (key) {
        case Qt::Key_Left:
            gap = o.left() - r.right(), across = d.y(), beyond = r.right() < o.center().x();
            break;
        case Qt::Key_Right:
            gap = r.left() - o.right(), across = d.y(), beyond = r.left() > o.center().x();
            break;
        case Qt::Key_Up:
            gap = o.top() - r.bottom(), across = d.x(), beyond = r.bottom() < o.center().y();
            break;
        default:
            gap = r.top() - o.bottom(), across = d.x(), beyond = r.top() > o.center().y();
            break;
        }
        // And it lies that way rather than off to a side: side by side with this one, or
        // within a quarter turn of the direction.
        const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
        const bool sideBySide = horizontal ? r.top() < o.bottom() && o.top() < r.bottom()
                                           : r.left() < o.right() && o.left() < r.right();
        const double ahead = horizontal ? std::abs(d.x()) : std::abs(d.y());
        if (!beyond || (!sideBySide && std::abs(across) > ahead))
            continue;
        const double score = std::max(gap, 0.0) + 2 * std::abs(across);
        if (score < bestScore) {
            bestScore = score;
            best = c;
        }
    }
    return best;
}

void Window::focusControl(Control* c)
{
    if (!c)
        return;
    QWidget* w = c->widget();
    if (w->focusPolicy() == Qt::NoFocus)
        w->setFocusPolicy(Qt::TabFocus);
    if (!isActiveWindow())
        activateWindow();
    w->setFocus(Qt::TabFocusReason);
    followFocus(w);
}

void Window::followFocus(QWidget* now)
{
    if (unloaded_)
        return;
    Control* c = controlAt(now);
    if (c && c->widget()->window() == this)
        lastFocus_ = now;
    if (!shell_.keyboardMode())
        return;
    if (!c || c->widget()->window() != this) {
        if (ring_)
            ring_->hide();
        return;
    }
    // The focused button is lit as the mouse would light it.
    if (c->def().hover.any())
        mouseOverControl(*c);
    else
        mouseOverBackground();
    if (!ring_)
        ring_ = new FocusRing(this);
    QWidget* w = c->widget();
    static_cast<FocusRing*>(ring_.data())->around(QRect(w->mapTo(this, QPoint(0, 0)), w->size()));
}

void Window::actOn(Control& c)
{
    if (PushButton* b = c.as<PushButton>()) {
        b->click();
        return;
    }
    if (c.def().acts == Acts::Never || !c.def().handler)
        return;
    QWidget* w = c.widget();
    runHandler(Handler(c.def().handler),
               MouseAct{Qt::LeftButton, QPointF(w->width() / 2.0, w->height() / 2.0)});
}

bool Window::linesKey(Control& c, int key)
{
    auto it = std::find_if(lines_.begin(), lines_.end(),
                           [&](const auto& l) { return l.first == &c; });
    if (it == lines_.end())
        return false;
    const Lines& l = it->second;
    const int count = l.count();
    const int current = l.current();
    int next = current;
    switch (key) {
    case Qt::Key_Up: next = current < 0 ? 0 : current - 1; break;
    case Qt::Key_Down: next = current + 1; break;
    case Qt::Key_PageUp: next = current - l.page; break;
    case Qt::Key_PageDown: next = current < 0 ? l.page - 1 : current + l.page; break;
    case Qt::Key_Home: next = 0; break;
    case Qt::Key_End: next = count - 1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (current >= 0 && current < count)
            runHandler(l.open, current);
        return true;
    default: return false;
    }
    if (count > 0) {
        l.setCurrent(std::clamp(next, 0, count - 1));
        // A screen reader reads the line the keys now stand on.
        QAccessibleValueChangeEvent changed(c.widget(), l.text ? l.text(l.current()) : QString());
        QAccessible::updateAccessibility(&changed);
    }
    return true;
}

bool Window::lineButtonsKey(Control& c, int key)
{
    const bool first = key == Qt::Key_Home || key == Qt::Key_PageUp;
    if (!first && key != Qt::Key_End && key != Qt::Key_PageDown)
        return false;
    for (const std::vector<Control*>& group : lineButtons_) {
        if (std::find(group.begin(), group.end(), &c) == group.end())
            continue;
        // The lines in reading order that can take the focus now.
        std::vector<Control*> reachable;
        for (Control* o : focusOrder())
            if (std::find(group.begin(), group.end(), o) != group.end())
                reachable.push_back(o);
        if (!reachable.empty())
            focusControl(first ? reachable.front() : reachable.back());
        return true;
    }
    return false;
}

bool Window::wheelEvent(Control* c, QWheelEvent* e)
{
    auto it = std::find_if(lines_.begin(), lines_.end(),
                           [&](const auto& l) { return l.first == c; });
    if (it == lines_.end() || !it->second.scroll)
        return false;
    // One notch of a wheel is 120 eighths of a degree: three lines, as desktops scroll.
    const int steps = -e->angleDelta().y() / 40;
    if (steps != 0)
        runHandler(it->second.scroll, steps);
    return true;
}

bool Window::navigationKey(QKeyEvent* k)
{
    const int key = k->key();
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    Control* current = keyboardControl();
    if (current && current->widget()->window() != this)
        current = nullptr;
    // Where the focus went to the window itself, the keys go on from the last control.
    if (!current && lastFocus_)
        current = controlAt(lastFocus_);
    const bool plain = mods == Qt::NoModifier || (key == Qt::Key_Backtab && mods == Qt::ShiftModifier);
    if (!plain)
        return false;
    if (!shell_.keyboardMode()) {
        // Before keyboard use the screens are as they always were; only Enter starts a
        // window's default control (the launcher's START).
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && defaultControl()) {
            actOn(*defaultControl());
            return true;
        }
        if (!IsNavigation(key))
            return false;
        shell_.startKeyboardMode();
    }
    if (current && (linesKey(*current, key) || lineButtonsKey(*current, key)))
        return true;
    if (key == Qt::Key_Escape) {
        Control* back = backControl();
        if (!back || !back->widget()->isVisibleTo(this) || !back->widget()->isEnabledTo(this))
            return false;
        actOn(*back);
        return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        const std::vector<Control*> order = focusOrder();
        if (order.empty())
            return true;
        auto at = std::find(order.begin(), order.end(), current);
        Control* next = nullptr;
        if (at == order.end())
            next = key == Qt::Key_Tab ? order.front() : order.back();
        else if (key == Qt::Key_Tab)
            next = std::next(at) == order.end() ? order.front() : *std::next(at);
        else
            next = at == order.begin() ? order.back() : *std::prev(at);
        focusControl(next);
        return true;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
        if (current && OwnsArrows(current->kind()))
            return false;
        if (!current) {
            const std::vector<Control*> order = focusOrder();
            if (!order.empty())
                focusControl(order.front());
            return true;
        }
        if (Control* next = nextInDirection(current, key))
            focusControl(next);
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && current &&
        !OwnsArrows(current->kind())) {
        actOn(*current);
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !current && defaultControl()) {
        actOn(*defaultControl());
        return true;
    }
    return false;
}

} // namespace ombrix
