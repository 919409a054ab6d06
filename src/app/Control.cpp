#include "app/Control.h"

#include "app/Controls.h"

#include <QJsonArray>
#include <QJsonObject>

namespace ombrix {

QString KindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Picture:
        return QStringLiteral("picture");
    case ControlKind::Image:
        return QStringLiteral("image");
    case ControlKind::List:
        return QStringLiteral("list");
    case ControlKind::Text:
    case ControlKind::MultiText:
        return QStringLiteral("text");
    case ControlKind::Combo:
        return QStringLiteral("combo");
    case ControlKind::Scroll:
        return QStringLiteral("scroll");
    case ControlKind::Label:
        return QStringLiteral("label");
    case ControlKind::Button:
        return QStringLiteral("button");
    case ControlKind::Bar:
        return QStringLiteral("bar");
    }
    return QString();
}

Control::Control(ControlDef def, QWidget* widget, Describable* describable)
    : def_(std::move(def)), widget_(widget), describable_(describable), rect_(def_.rect)
{
}

QString Control::fullName() const
{
    return def_.index < 0
               ? def_.name
               : def_.name + QLatin1Char('(') + QString::number(def_.index) + QLatin1Char(')');
}

ImageButton* Control::image() const
{
    return qobject_cast<ImageButton*>(widget_);
}
PictureBox* Control::picture() const
{
    return qobject_cast<PictureBox*>(widget_);
}
ListBox* Control::list() const
{
    return qobject_cast<ListBox*>(widget_);
}
TextBox* Control::text() const
{
    return qobject_cast<TextBox*>(widget_);
}
ComboBox* Control::combo() const
{
    return qobject_cast<ComboBox*>(widget_);
}
ScrollBar* Control::scroll() const
{
    return qobject_cast<ScrollBar*>(widget_);
}
MultiLineText* Control::multiText() const
{
    return qobject_cast<MultiLineText*>(widget_);
}
Label* Control::label() const
{
    return qobject_cast<Label*>(widget_);
}
PushButton* Control::button() const
{
    return qobject_cast<PushButton*>(widget_);
}
PlayerBar* Control::playerBar() const
{
    return qobject_cast<PlayerBar*>(widget_);
}

QJsonObject Control::describe() const
{
    QJsonObject o;
    o[QStringLiteral("name")] = fullName();
    o[QStringLiteral("kind")] = KindName(def_.kind);
    o[QStringLiteral("visible")] = widget_->isVisibleTo(widget_->window()) && !widget_->isHidden();
    o[QStringLiteral("enabled")] = widget_->isEnabledTo(widget_->window());
    o[QStringLiteral("rect")] = QJsonArray{rect_.x(), rect_.y(), rect_.width(), rect_.height()};
    if (describable_)
        describable_->describeInto(o);
    return o;
}

} // namespace ombrix
