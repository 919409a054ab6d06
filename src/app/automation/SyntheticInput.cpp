#include "app/automation/SyntheticInput.h"

#include "app/Window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QWidget>

namespace ombrix::input {

QPointF Centre(const QWidget* w)
{
    return QPointF(w->width() / 2.0, w->height() / 2.0);
}

void SendMouse(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void MoveOn(QWidget* w, QPointF pos)
{
    SendMouse(w, QEvent::MouseMove, pos, Qt::NoButton, {});
}

void MoveOn(QWidget* w)
{
    MoveOn(w, Centre(w));
}

void Press(QWidget* w, Qt::MouseButton b)
{
    SendMouse(w, QEvent::MouseButtonPress, Centre(w), b, b);
}

void Release(QWidget* w, Qt::MouseButton b)
{
    SendMouse(w, QEvent::MouseButtonRelease, Centre(w), b, {});
}

void Click(QWidget* w, Qt::MouseButton b)
{
    QPointer<QWidget> guard(w);
    Press(w, b);
    if (guard)
        Release(w, b);
}

namespace {

// The touch screen that scripts touch: made once, with the application.
const QPointingDevice* Finger()
{
    static QPointer<QPointingDevice> device;
    if (!device)
        device = new QPointingDevice(QStringLiteral("ombrix script touch screen"), 0x0b7a,
                                     QInputDevice::DeviceType::TouchScreen,
                                     QPointingDevice::PointerType::Finger,
                                     QInputDevice::Capability::Position, 1, 0, QString(),
                                     QPointingDeviceUniqueId(), qApp);
    return device;
}

} // namespace

void SendTouch(QWidget* window, QEvent::Type type, QPointF pos)
{
    const QEventPoint::State state = type == QEvent::TouchBegin ? QEventPoint::State::Pressed
                                     : type == QEvent::TouchEnd ? QEventPoint::State::Released
                                                                : QEventPoint::State::Updated;
    const QEventPoint point(0, state, pos, window->mapToGlobal(pos));
    QTouchEvent e(type, Finger(), Qt::NoModifier, {point});
    QApplication::sendEvent(window, &e);
}

void Tap(QWidget* window, QPointF pos)
{
    QPointer<QWidget> guard(window);
    SendTouch(window, QEvent::TouchBegin, pos);
    // The window that took the touch takes the lift, even when the touch closed it.
    if (guard)
        SendTouch(window, QEvent::TouchEnd, pos);
}

namespace {

// The character a plain keyboard's key gives with these modifiers, if any. Qt's keys for
// printable ASCII are the upper-case codes.
QString CharacterOf(int key, Qt::KeyboardModifiers mods)
{
    if (key < 0x20 || key > 0x7e || (mods & (Qt::ControlModifier | Qt::AltModifier)))
        return {};
    const QString c = QString(QChar(char16_t(key)));
    return mods & Qt::ShiftModifier ? c : c.toLower();
}

// The key that types c on a plain keyboard, or 0 when no key does (it then comes from the
// input method).
int KeyFor(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x20 || u > 0x7e)
        return 0;
    return QChar(u).toUpper().unicode();
}

void SendKey(QWidget* w, int key, Qt::KeyboardModifiers mods, const QString& text, bool release)
{
    QPointer<QWidget> guard(w);
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    if (release && guard) {
        QKeyEvent up(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(guard, &up);
    }
}

} // namespace

void Key(QWidget* w, int key, Qt::KeyboardModifiers mods, bool release)
{
    SendKey(w, key, mods, CharacterOf(key, mods), release);
}

void KeyStroke(QWidget* w, int key, Qt::KeyboardModifiers mods)
{
    Key(w, key, mods, true);
}

void TypeText(QWidget* w, const QString& text)
{
    QPointer<QWidget> target(w);
    QString pending; // what the input method commits in one go
    const auto commit = [&] {
        if (pending.isEmpty() || !target)
            return;
        QInputMethodEvent e;
        e.setCommitString(pending);
        QApplication::sendEvent(target, &e);
        pending.clear();
    };
    static const QString Shifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");
    for (const QChar c : text) {
        const int key = KeyFor(c);
        if (key == 0) {
            pending += c;
            continue;
        }
        commit();
        if (!target)
            return;
        const Qt::KeyboardModifiers mods =
            c.isUpper() || Shifted.contains(c) ? Qt::ShiftModifier : Qt::NoModifier;
        SendKey(target, key, mods, QString(c), true);
    }
    commit();
}

void ChooseItem(QComboBox* combo, int i)
{
    // Opens the list, moves onto the item and takes it with Return. Off any screen the list
    // cannot pop up: the drop-down takes the choice as its list would give it.
    if (Window::onRealDisplay())
        combo->showPopup();
    QAbstractItemView* view = combo->view();
    if (!view || !view->isVisible()) {
        combo->setCurrentIndex(i);
        emit combo->activated(i);
        emit combo->textActivated(combo->itemText(i));
        return;
    }
    view->setCurrentIndex(combo->model()->index(i, combo->modelColumn(), combo->rootModelIndex()));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    if (combo->view() && combo->view()->isVisible())
        combo->hidePopup();
}

bool FocusOn(QWidget* w)
{
    QWidget* window = w->window();
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    w->setFocus(Qt::MouseFocusReason);
    return QApplication::focusWidget() == w;
}

void MoveFocusAway(QWidget* w)
{
    if (w->hasFocus()) {
        w->clearFocus();
        return;
    }
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(w, &out);
}

} // namespace ombrix::input
