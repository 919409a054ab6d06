/*
 * Names the control kinds for dumps and joins a control's table line, its widget and its current
 * place into one JSON description. The common fields come from Control itself; those that depend
 * on the kind are added by the widget through Describable.
 */
#include "app/Control.h"

#include "app/Controls.h"

#include <QJsonArray>
#include <QJsonObject>

namespace ombrix {

// Both text kinds share the name "text". The switch has no default, so a compiler can warn when a
// new kind lacks its case.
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

// rect_ must read def_.rect, not def.rect, as def has been moved from by then; def_ is declared
// first and so is ready.
Control::Control(ControlDef def, QWidget* widget, Describable* describable)
    : def_(std::move(def)), widget_(widget), describable_(describable), rect_(def_.rect)
{
}

QString Control::fullName() const
{
    // Index 0 is a real array member and gives "Image3(0)"; only a negative index means a single
    // control.
    return def_.index < 0
               ? def_.name
               : def_.name + QLatin1Char('(') + QString::number(def_.index) + QLatin1Char(')');
}

QJsonObject Control::describe() const
{
    QJsonObject o;
    o[QStringLiteral("name")] = fullName();
    o[QStringLiteral("kind")] = KindName(def_.kind);
    // Asked relative to the window, so a control can count as visible while the window itself is
    // not shown.
    o[QStringLiteral("visible")] = widget_->isVisibleTo(widget_->window()) && !widget_->isHidden();
    o[QStringLiteral("enabled")] = widget_->isEnabledTo(widget_->window());
    o[QStringLiteral("rect")] = QJsonArray{rect_.x(), rect_.y(), rect_.width(), rect_.height()};
    // Runs last, so a field the widget writes under one of the names above would replace it.
    if (describable_)
        describable_->describeInto(o);
    return o;
}

} // namespace ombrix
