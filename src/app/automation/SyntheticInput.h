#pragma once
// Input as a user gives it, delivered through Qt to a widget as the window system's would be:
// mouse moves and buttons, keys with the characters they type, text through keys and the
// input method, a drop-down's item picked through its own list, and the keyboard focus.
// Scripts drive the program with it, and the tests drive single screens with it.

#include <QEvent>
#include <QPointF>
#include <QString>

class QComboBox;
class QWidget;

namespace ombrix::input {

QPointF Centre(const QWidget* w);

// One mouse event at pos in w's pixels.
void SendMouse(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButton button,
               Qt::MouseButtons buttons);
void MoveOn(QWidget* w, QPointF pos);
void MoveOn(QWidget* w);
void Press(QWidget* w, Qt::MouseButton b = Qt::LeftButton);
void Release(QWidget* w, Qt::MouseButton b = Qt::LeftButton);
void Click(QWidget* w, Qt::MouseButton b = Qt::LeftButton);

// A finger on a touch screen: one touch event from a touch-screen device at pos in the
// window's pixels (TouchBegin, TouchUpdate or TouchEnd), delivered to the window.
void SendTouch(QWidget* window, QEvent::Type type, QPointF pos);
// The finger goes down at pos and lifts there.
void Tap(QWidget* window, QPointF pos);

// A key pressed and let go. A key that gives a character carries it (lower case without
// Shift), as a keyboard's keys do; with release false only the press is sent.
void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, bool release = false);
void KeyStroke(QWidget* w, int key, Qt::KeyboardModifiers mods);

// Text as a user types it: key events for what a key produces, an input-method commit for
// the rest (Japanese), so maximum lengths, validators and key handlers all run.
void TypeText(QWidget* w, const QString& text);

// Picks item i of a drop-down through its own list, as a user does: the drop-down then sets
// its choice and says so.
void ChooseItem(QComboBox* combo, int i);

// Gives w the keyboard focus, as a click on it does (its window becomes the active one).
// False when w cannot take it.
bool FocusOn(QWidget* w);
// Takes the focus from w (or tells w that it went), as a click elsewhere does.
void MoveFocusAway(QWidget* w);

} // namespace ombrix::input
