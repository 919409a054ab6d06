/*
 * Builds mouse and key events and sends them straight to a widget. sendEvent() returns only after
 * the handlers have run, so a test can check the outcome on the next line.
 */
#pragma once
// Real mouse and key events, delivered through Qt to the widget as a user's would be.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace ombrix::test {

inline void SendMouse(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline QPointF Centre(QWidget* w)
{
    return QPointF(w->width() / 2.0, w->height() / 2.0);
}

inline void MoveOn(QWidget* w, QPointF pos)
{
    SendMouse(w, QEvent::MouseMove, pos, Qt::NoButton, {});
}
inline void MoveOn(QWidget* w)
{
    MoveOn(w, Centre(w));
}

inline void Press(QWidget* w, Qt::MouseButton b = Qt::LeftButton)
{
    SendMouse(w, QEvent::MouseButtonPress, Centre(w), b, b);
}
inline void Release(QWidget* w, Qt::MouseButton b = Qt::LeftButton)
{
    // By the time of a release the button is no longer held, so the set of held buttons is empty,
    // while a press includes its own button.
    SendMouse(w, QEvent::MouseButtonRelease, Centre(w), b, {});
}
inline void Click(QWidget* w, Qt::MouseButton b = Qt::LeftButton)
{
    Press(w, b);
    Release(w, b);
}

inline void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &e);
}

} // namespace ombrix::test
