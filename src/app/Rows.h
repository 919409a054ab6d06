#pragma once

#include "app/Control.h"
#include "app/Controls.h"

#include <concepts>
#include <type_traits>
#include <utility>

namespace ombrix {

// A declared control as a screen keeps it: its widget, typed. Screens hold one member per
// control they touch, so a misspelt name does not compile.
template <class W> class Handle {
public:
    Handle() = default;
    explicit Handle(Control& c) : c_(&c) {}

    W* widget() const { return static_cast<W*>(c_->widget()); }
    W* operator->() const { return widget(); }
    W& operator*() const { return *widget(); }
    Control& control() const { return *c_; }
    explicit operator bool() const { return c_ != nullptr; }

    QRectF designRect() const { return c_->designRect(); }

private:
    Control* c_ = nullptr;
};

using PictureHandle = Handle<PictureBox>;
using ImageHandle = Handle<ImageButton>;
using ListHandle = Handle<ListBox>;
using TextHandle = Handle<TextBox>;
using ComboHandle = Handle<ComboBox>;
using ScrollHandle = Handle<ScrollBar>;
using MultiTextHandle = Handle<MultiLineText>;
using LabelHandle = Handle<Label>;
using ButtonHandle = Handle<PushButton>;
using BarHandle = Handle<PlayerBar>;

// A control's name in the table: "Image5" alone, or member i of the array Image5.
struct Name {
    Name(const char* name) : name(QString::fromLatin1(name)) {}
    Name(const char* name, int index) : name(QString::fromLatin1(name)), index(index) {}
    QString name;
    int index = -1;
};

// What a mouse-acting control does. A handler that needs no mouse details takes no argument.
struct Action {
    Action() = default;
    template <class F>
    requires std::invocable<F&, const MouseAct&> Action(F f) : handler(std::move(f)) {}
    template <class F>
    requires(std::invocable<F&> && !std::invocable<F&, const MouseAct&>) Action(F f)
        : handler([f = std::move(f)](const MouseAct&) mutable { f(); })
    {
    }
    Handler handler;
};

// One line of a control table, typed by the widget it makes. The builders below give the
// common rows; the chained calls add key, change and lost-focus handlers.
template <class W> struct Row {
    ControlDef def;

    Row&& onKey(KeyHandler h) &&
    {
        def.onKey = std::move(h);
        return std::move(*this);
    }
    Row&& onChange(NoticeHandler h) &&
    {
        def.onChange = std::move(h);
        return std::move(*this);
    }
    Row&& onLostFocus(NoticeHandler h) &&
    {
        def.onLostFocus = std::move(h);
        return std::move(*this);
    }
    Row&& onBarButton(BarButtonHandler h) &&
    {
        def.onBarButton = std::move(h);
        return std::move(*this);
    }
    Row&& hidden() &&
    {
        def.visible = false;
        return std::move(*this);
    }
    Row&& acting(Acts acts, Action action) &&
    {
        def.acts = acts;
        def.handler = std::move(action.handler);
        return std::move(*this);
    }
};

template <class W> Row<W> MakeRow(const Name& n, const QRectF& rect)
{
    static_assert(std::is_base_of_v<Describable, W>, "not a control of the framework");
    ControlDef def{n.name, n.index, W::Kind, rect};
    def.make = [](QWidget* parent) -> QWidget* { return new W(parent); };
    return Row<W>{std::move(def)};
}

// A picture button: dark until the mouse is over it (hover), acting on press or click.
inline Row<ImageButton> ImageRow(const Name& n, const QRectF& rect, const Hover& hover = {},
                                 Acts acts = Acts::Never, Action action = {})
{
    Row<ImageButton> r = MakeRow<ImageButton>(n, rect);
    r.def.hover = hover;
    r.def.acts = acts;
    r.def.handler = std::move(action.handler);
    return r;
}
inline Row<PictureBox> PictureRow(const Name& n, const QRectF& rect)
{
    return MakeRow<PictureBox>(n, rect);
}
inline Row<TextBox> TextRow(const Name& n, const QRectF& rect)
{
    return MakeRow<TextBox>(n, rect);
}
inline Row<MultiLineText> MultiTextRow(const Name& n, const QRectF& rect)
{
    return MakeRow<MultiLineText>(n, rect);
}
inline Row<Label> LabelRow(const Name& n, const QRectF& rect)
{
    return MakeRow<Label>(n, rect);
}
inline Row<ComboBox> ComboRow(const Name& n, const QRectF& rect)
{
    return MakeRow<ComboBox>(n, rect);
}
inline Row<ListBox> ListRow(const Name& n, const QRectF& rect)
{
    return MakeRow<ListBox>(n, rect);
}
inline Row<ScrollBar> ScrollRow(const Name& n, const QRectF& rect)
{
    return MakeRow<ScrollBar>(n, rect);
}
// A media player's button bar; the screen attaches its player to it.
inline Row<PlayerBar> BarRow(const Name& n, const QRectF& rect)
{
    return MakeRow<PlayerBar>(n, rect);
}
inline Row<PushButton> ButtonRow(const Name& n, const QRectF& rect, Action action = {})
{
    Row<PushButton> r = MakeRow<PushButton>(n, rect);
    r.def.acts = Acts::OnClick;
    r.def.handler = std::move(action.handler);
    return r;
}

} // namespace ombrix
