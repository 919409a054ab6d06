#include "app/Window.h"

#include "app/Accessible.h"

#include "app/Controls.h"
#include "app/Geometry.h"
#include "app/Screens.h"
#include "app/Shell.h"
#include "app/Texts.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MallocArenas.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace ombrix {

Window::Window(Shell& shell, ScreenId id) : QWidget(nullptr), shell_(shell), id_(id)
{
    setObjectName(ScreenName(id));
    setAccessibleName(ScreenTitle(id));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // A finger on the pictures is taken here (WindowTouch.cpp); on Qt's own widgets it stays
    // Qt's, as a mouse.
    setAttribute(Qt::WA_AcceptTouchEvents);
    // The window filters itself too, so its own events take the same path through eventFilter as
    // those of its controls.
    installEventFilter(this);
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                          [this](QWidget*, QWidget* now) { followFocus(now); });
}

Window::~Window()
{
    // The controls go before the widgets do, and a widget that goes takes the focus with it.
    disconnect(focusWatch_);
}

bool Window::load()
{
    // Only LoadFailure becomes a false result; any other exception passes on to the caller.
    try {
        loadRoutine();
        return true;
    } catch (const LoadFailure& f) {
        loadFailed(f);
        return false;
    }
}

void Window::loadFailed(const LoadFailure&)
{
    shell_.setBusy(false);
    shell_.dialogs().message(SetupMessage, MessageIcon::Critical, false);
}

void Window::trace(const QString& op)
{
    shell_.event(QStringLiteral("screen"),
                 {{QStringLiteral("name"), screenName()}, {QStringLiteral("op"), op}});
}

void Window::stopTimers()
{
    // The search is recursive, so timers that belong to child widgets stop as well.
    for (Timer* t : findChildren<Timer*>())
        t->stop();
}

bool Window::onRealDisplay()
{
    // The platform is fixed once the application runs, so it is asked for once and remembered.
    static const bool real = QGuiApplication::platformName() != QLatin1String("offscreen") &&
                             QGuiApplication::platformName() != QLatin1String("minimal");
    return real;
}

void Window::showScreen()
{
    if (unloaded_)
        return;
    const bool wasVisible = isVisible();
    shell_.screens().noteShown(this);
    show();
    if (onRealDisplay())
        raise();
    activateWindow();
    if (!wasVisible || !shownTraced_) {
        shownTraced_ = true;
        trace(QStringLiteral("show"));
        ReturnFreedMemorySoon();
    }
    if (!wasVisible && isEnabled() && shell_.keyboardMode())
        restoreKeyboardFocus();
}

void Window::hideScreen()
{
    if (!isVisible() && !shownTraced_)
        return;
    hide();
    // A hidden screen gives back its window and the canvas-sized picture behind it (1.2 MB at
    // 640 x 480); showing it again makes both afresh, as for a screen just loaded. An unloaded
    // one gives them back when it goes, after the change.
    if (isWindow() && !unloaded_)
        destroy();
    shownTraced_ = false;
    trace(QStringLiteral("hide"));
}

void Window::setScreenEnabled(bool enabled)
{
    if (unloaded_)
        return;
    // Disabling moves the focus off the controls: where it was is where it comes back.
    if (!enabled && isEnabled())
        focusBeforeDisable_ = focusWidget();
    setEnabled(enabled);
    // Only changes are traced: disabling twice in a row writes one "disable".
    if (enabled != enabledTraced_) {
        enabledTraced_ = enabled;
        trace(enabled ? QStringLiteral("enable") : QStringLiteral("disable"));
    }
    if (enabled && isVisible()) {
        if (shell_.keyboardMode())
            restoreKeyboardFocus();
        else
            setFocus();
    }
}

void Window::restoreKeyboardFocus()
{
    // In keyboard use the focus goes back where it was, or to the first control.
    Control* last = controlAt(focusBeforeDisable_ ? focusBeforeDisable_.data() : focusWidget());
    focusBeforeDisable_ = nullptr;
    // The remembered control may no longer be reachable, so it must still be in the focus order.
    // Otherwise the first control there takes the focus, and with an empty order the window itself
    // does.
    const std::vector<Control*> order = focusOrder();
    if (!last || std::find(order.begin(), order.end(), last) == order.end())
        last = order.empty() ? nullptr : order.front();
    if (last)
        focusControl(last);
    else
        setFocus();
}

void Window::setInitiallyEnabled(bool enabled)
{
    setEnabled(enabled);
    // Makes this state the baseline, so that a later setScreenEnabled with the same value writes
    // no event.
    enabledTraced_ = enabled;
}

void Window::markUnloaded()
{
    // Checked by eventFilter, runHandler, showScreen and setScreenEnabled, which do nothing from
    // here on. The flag is not cleared again.
    unloaded_ = true;
    pressedOn_ = nullptr;
}

Control* Window::control(const QString& name, int index) const
{
    for (const auto& c : controls_)
        if (c->name() == name && c->index() == index)
            return c.get();
    return nullptr;
}

Control* Window::controlByFullName(const QString& fullName) const
{
    for (const auto& c : controls_)
        if (c->fullName() == fullName)
            return c.get();
    return nullptr;
}

Control* Window::controlAt(QWidget* w) const
{
    for (const auto& c : controls_) {
        if (c->widget() == w)
            return c.get();
        // A scroll area receives its mouse events on its viewport, a separate widget, so the
        // viewport has to lead back to the same control.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(c->widget()))
            if (area->viewport() == w)
                return c.get();
    }
    return nullptr;
}

double Window::unitsPerPixelX() const
{
    const double dpi = logicalDpiX();
    // A display that reports no density gets the design's own ratio, which avoids a division by
    // zero here.
    return dpi > 0 ? UnitsPerInch / dpi : DesignUnitsPerPixel;
}

double Window::unitsPerPixelY() const
{
    const double dpi = logicalDpiY();
    return dpi > 0 ? UnitsPerInch / dpi : DesignUnitsPerPixel;
}

QPointF Window::designToWindow(const QPointF& p) const
{
    return p;
}

Control& Window::declareOne(const ControlDef& def, QWidget* parent)
{
    QWidget* w = def.make(parent);
    auto* d = dynamic_cast<Describable*>(w);
    // Index -1 marks a control that stands alone and keeps its plain name, such as "List3"; index
    // 0 gives "Image3(0)".
    w->setObjectName(def.index < 0 ? def.name
                                   : def.name + QLatin1Char('(') + QString::number(def.index) +
                                         QLatin1Char(')'));
    // Each control has its own heap allocation, so references to it stay valid when the vector
    // grows. The notice lambdas capture such references.
    controls_.push_back(std::make_unique<Control>(def, w, d));
    Control& c = *controls_.back();
    w->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
        // Without its own filter and mouse tracking, the viewport would keep its mouse events to
        // itself and report no moves while no button is down.
        area->viewport()->installEventFilter(this);
        area->viewport()->setMouseTracking(true);
    }
    w->setMouseTracking(true);
    connectNotices(c);
    placeControl(c);
    w->setVisible(def.visible);
    return c;
}

void Window::connectNotices(Control& c)
{
    // Copies, so that a handler that changes the table does not pull the rug from under itself.
    const auto changed = [this, &c] { runHandler(NoticeHandler(c.def().onChange)); };
    const auto lost = [this, &c] { runHandler(NoticeHandler(c.def().onLostFocus)); };
    QWidget* w = c.widget();
    if (auto* b = qobject_cast<PushButton*>(w)) {
        // A push button reports its own clicks, so the release branch of mouseEvent leaves buttons
        // out; otherwise one click would run the handler twice. The signal carries no position,
        // hence the empty one.
        connect(b, &QPushButton::clicked, this, [this, &c] {
            if (c.def().acts != Acts::Never)
                runHandler(Handler(c.def().handler), MouseAct{Qt::LeftButton, {}});
        });
    } else if (auto* t = qobject_cast<TextBox*>(w)) {
        connect(t, &QLineEdit::textChanged, this, changed);
        connect(t, &TextBox::lostFocus, this, lost);
    } else if (auto* m = qobject_cast<MultiLineText*>(w)) {
        connect(m, &QPlainTextEdit::textChanged, this, changed);
        connect(m, &MultiLineText::lostFocus, this, lost);
    } else if (auto* cb = qobject_cast<ComboBox*>(w)) {
        connect(cb, &QComboBox::currentIndexChanged, this, changed);
        connect(cb, &ComboBox::lostFocus, this, lost);
    } else if (auto* l = qobject_cast<ListBox*>(w)) {
        connect(l, &QListWidget::itemSelectionChanged, this, changed);
    } else if (auto* sb = qobject_cast<ScrollBar*>(w)) {
        connect(sb, &QScrollBar::valueChanged, this, changed);
    } else if (auto* pb = qobject_cast<PlayerBar*>(w)) {
        connect(pb, &PlayerBar::buttonClicked, this, [this, &c](BarButton which) {
            runHandler(BarButtonHandler(c.def().onBarButton), which);
        });
    }
}

void Window::placeControl(Control& c)
{
    const double tx = unitsPerPixelX();
    const double ty = unitsPerPixelY();
    const QRectF r = c.designRect();
    // The design rect is fitted in units first and turned into pixels only afterwards, with the
    // ratio of each axis.
    const UnitRect u =
        FitControl(ToUnits(r.x()), ToUnits(r.y()), ToUnits(r.width()), ToUnits(r.height()), tx, ty);
    // The floor matters left of or above the origin, where a bare cast would round towards zero:
    // -0.5 becomes -1, not 0, while 10.9 becomes 10.
    c.widget()->setGeometry(
        static_cast<int>(std::floor(u.left / tx)), static_cast<int>(std::floor(u.top / ty)),
        static_cast<int>(std::floor(u.width / tx)), static_cast<int>(std::floor(u.height / ty)));
}

bool Window::keyPreview(int, Qt::KeyboardModifiers)
{
    // Unhandled by default, so the key goes on to the focused control and then to navigation.
    return false;
}

bool Window::closeRequested()
{
    return false;
}

void Window::closeEvent(QCloseEvent* event)
{
    // The catalogue ends only through its ending screen: the window system's close request
    // (Alt+F4 on a desktop) is never obeyed as such. The screens that answer Alt+F4 take it
    // as that key; an unloaded or disabled screen takes it as nothing, like a key.
    event->ignore();
    if (!unloaded_ && isEnabled())
        closeRequested();
}

void Window::changeEvent(QEvent* event)
{
    const QPalette::ColorRole back = backgroundRole();
    if (palette().brush(QPalette::Disabled, back) == palette().brush(QPalette::Active, back) &&
        KeptLookOnEnabledChange(this, event))
        return;
    QWidget::changeEvent(event);
}

void Window::drawNow(const QRect& uncovered)
{
    const QRect area = QRect(mapFromGlobal(uncovered.topLeft()), uncovered.size()) & rect();
    if (!area.isEmpty())
        repaint(area);
    // What update() asked for is drawn at the window's next update request.
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
}

bool Window::eventFilter(QObject* watched, QEvent* event)
{
    if (unloaded_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Seen once, where the key arrives first: the focus widget, or the window itself.
        QWidget* focus = QApplication::focusWidget();
        // When the application's focus is nowhere or in another window, the focus widget this
        // window remembers stands in for it.
        if (!focus || focus->window() != this)
            focus = focusWidget() ? focusWidget() : focus;
        // A key that a control ignores travels up to its parents and would reach this filter
        // again. With the focus on a list, the list's event counts, and the same key arriving at
        // the window is dropped here.
        const bool first =
            watched == focus || (watched == this && (!focus || focus->window() != this));
        if (!first)
            return false;
        return keyEvent(watched, static_cast<QKeyEvent*>(event));
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return watched == this && fingerEvent(static_cast<QTouchEvent*>(event));
    case QEvent::Wheel: {
        auto* w = qobject_cast<QWidget*>(watched);
        // A disabled widget gets no scrolling from here; Qt deals with the event itself.
        if (!w || !w->isEnabled())
            return false;
        return wheelEvent(controlAt(w), static_cast<QWheelEvent*>(event));
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* w = qobject_cast<QWidget*>(watched);
        // A disabled window or control takes no mouse input at all.
        if (!w || !w->isEnabled())
            return false;
        return mouseEvent(controlAt(w), w, event);
    }
    default:
        return false;
    }
}

bool Window::keyEvent(QObject* watched, QKeyEvent* k)
{
    // The window sees every key first (key preview), then the control that has the focus.
    QPointer<Window> self(this);
    if (keyPreview(k->key(), k->modifiers()))
        return true;
    // The preview may have deleted or unloaded this window. The guarded pointer is tested first,
    // because reading a member of a deleted window is undefined; returning true ends the key's
    // journey.
    if (!self || unloaded_)
        return true;
    Control* c = controlAt(qobject_cast<QWidget*>(watched));
    if (c && c->def().onKey) {
        // Called through a copy, because the handler may destroy the control whose definition
        // holds the original.
        const KeyHandler h = c->def().onKey;
        if (h(k->key(), k->modifiers()))
            return true;
        if (!self || unloaded_)
            return true;
    }
    return navigationKey(k);
}

bool Window::mouseEvent(Control* c, QWidget* w, QEvent* event)
{
    auto* me = static_cast<QMouseEvent*>(event);
    const QPointF pos = me->position();
    // Touch handling gets the first chance at a finger's events; what it declines goes on below as
    // an ordinary mouse event.
    if (c && fromFinger(me)) {
        if (event->type() == QEvent::MouseButtonPress && touchPress(*c, w, me))
            return true;
        if (event->type() == QEvent::MouseMove && touchMove(*c, w, me))
            return true;
        if (event->type() == QEvent::MouseButtonRelease && touchRelease(*c, w, me))
            return true;
    }
    // Images and pictures consume their mouse events here. Other widgets, such as text boxes and
    // lists, must still receive theirs to work, so false is returned for them unless a handler
    // took the event.
    const bool ownsEvents =
        c && (c->kind() == ControlKind::Image || c->kind() == ControlKind::Picture);
    QPointer<Window> self(this);

    if (event->type() == QEvent::MouseMove) {
        if (!c) {
            // A move counts as background only where no child widget lies under the pointer.
            if (w == this && !childAt(pos.toPoint()))
                mouseOverBackground();
            return false;
        }
        if (c->def().hover.any()) {
            mouseOverControl(*c);
            return true;
        }
        if (w->childAt(pos.toPoint()))
            return false; // moved on from a child control: that child speaks for itself
        // BasePicture is in the control table but counts as background, so moving onto it has the
        // same effect as leaving the other controls.
        if (c->name() == QLatin1String("BasePicture"))
            mouseOverBackground();
        else
            mouseOverControl(*c);
        return ownsEvents;
    }
    if (!c)
        return false;
    const Acts acts = c->def().acts;
    if (event->type() == QEvent::MouseButtonPress) {
        if (shell().pressesHeld()) {
            pressedOn_ = nullptr; // nor does its release complete a click
            return true;
        }
        if (acts == Acts::OnPress && c->def().handler) {
            // The press has already acted, so the release that follows must not complete a click
            // as well.
            pressedOn_ = nullptr;
            runHandler(Handler(c->def().handler), MouseAct{me->button(), pos});
            return true;
        }
        if (acts == Acts::OnClick)
            pressedOn_ = w;
        return ownsEvents;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // A click needs a left-button release on the widget that was pressed and inside its
        // bounds. On a widget 100 pixels wide, x = 99 still counts and x = 100 does not, so
        // dragging off before letting go cancels it.
        const bool clicked = acts == Acts::OnClick && pressedOn_ == w &&
                             me->button() == Qt::LeftButton && w->rect().contains(pos.toPoint());
        // Cleared before the handler runs, since the handler may do away with the window.
        pressedOn_ = nullptr;
        bool handled = ownsEvents;
        if (clicked && c->def().handler && c->kind() != ControlKind::Button) {
            runHandler(Handler(c->def().handler), MouseAct{me->button(), pos});
            handled = true;
        }
        // A finger that lifts leaves nothing under it: no button stays lit.
        if (fromFinger(me) && self && !unloaded_)
            mouseOverBackground();
        return handled;
    }
    // A double click is the second press of two; it acts on nothing of its own.
    return ownsEvents;
}

} // namespace ombrix
