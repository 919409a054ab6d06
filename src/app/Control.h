#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>

class QWidget;
class QJsonObject;

namespace ombrix {

// The kinds of control. Each widget class of the framework (Controls.h) says which kind it
// is (its Kind); the row builders, the window that makes the widgets and the accessors all go
// by that.
enum class ControlKind {
    Picture,
    Image,
    List,
    Text,
    Combo,
    Scroll,
    MultiText,
    Label,
    Button,
    Bar, // a media player's button bar
};
QString KindName(ControlKind kind); // as dumps spell it

// When a control's handler runs: as soon as any mouse button goes down on it, or on a
// completed click of the left button (down and up on the control).
enum class Acts { Never, OnPress, OnClick };

// Where a hover button's picture comes from: cell n of strip PictureClipN, or the picture
// of a hidden holder control. Reset(): the control never lights up itself, but moving onto
// it turns the lit buttons dark (IconReset), as moving onto the canvas does.
struct Hover {
    int strip = 0; // 0: the control does not light up
    int cell = -1;
    QString holder;
    int holderIndex = -1;
    bool resets = false;

    static Hover Cell(int strip, int cell) { return {strip, cell, {}, -1, false}; }
    static Hover Holder(const QString& name, int index = -1) { return {0, -1, name, index, false}; }
    static Hover Reset() { return {0, -1, {}, -1, true}; }
    bool any() const { return strip > 0 || !holder.isEmpty(); }
};

struct MouseAct {
    Qt::MouseButton button = Qt::LeftButton;
    QPointF pos; // in the control's own pixels
};
using Handler = std::function<void(const MouseAct&)>;
// A key pressed while the control has the focus; true when the handler took it (the control
// then does not see it).
using KeyHandler = std::function<bool(int key, Qt::KeyboardModifiers modifiers)>;
// A change of the control's content (text, chosen item, selection, scroll position), or the
// control losing the focus.
using NoticeHandler = std::function<void()>;
enum class BarButton;
// A button of a media player's bar was clicked. It runs before the button's own command.
using BarButtonHandler = std::function<void(BarButton which)>;

// One line of a screen's control table.
struct ControlDef {
    QString name;   // e.g. "Image3"
    int index = -1; // position in a control array, -1 for a single control
    ControlKind kind = ControlKind::Image;
    QRectF rect; // design pixels of the canvas (fractions allowed)
    Hover hover = {};
    Acts acts = Acts::Never;
    Handler handler = {};
    bool visible = true;
    KeyHandler onKey = {};
    NoticeHandler onChange = {};
    NoticeHandler onLostFocus = {};
    BarButtonHandler onBarButton = {};
    QWidget* (*make)(QWidget* parent) = nullptr; // makes the widget of that kind
};

// A control as the screen holds it: its table line, its widget and what it shows.
class Describable;

class Control {
public:
    Control(ControlDef def, QWidget* widget, Describable* describable);

    const ControlDef& def() const { return def_; }
    QString name() const { return def_.name; }
    int index() const { return def_.index; }
    ControlKind kind() const { return def_.kind; }
    // "Image3(0)" for an array member, "Image1" otherwise.
    QString fullName() const;

    QWidget* widget() const { return widget_; }
    // The widget as the class of its kind (Controls.h), or null when it is of another kind.
    template <class W> W* as() const
    {
        return def_.kind == W::Kind ? static_cast<W*>(widget_) : nullptr;
    }

    // The control's current place in design pixels; the screen moves the widget with it.
    QRectF designRect() const { return rect_; }
    void setDesignRect(const QRectF& r) { rect_ = r; }

    // {"name","kind","visible","enabled","rect", and the fields of its kind}
    QJsonObject describe() const;

private:
    ControlDef def_;
    QWidget* widget_;
    Describable* describable_;
    QRectF rect_;
};

} // namespace ombrix
