/*
 * Describes list views and drop-downs to a screen reader and converts rectangles from application
 * pixels to display pixels. LinesAccessible makes a LineAccessible when a row is first asked for,
 * registers it with Qt and keeps its id by row until the list's own interface goes. A line stores
 * just the view and its row number and reads text, place and state from the view at each call. A
 * drop-down has its list view as its one child, and that list names the drop-down as its parent,
 * passing over the popup frame between them.
 */
#include "app/AccessibleItems.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <map>

namespace ombrix {

QRect ToDisplayPixels(const QWidget* w, const QRect& r)
{
    const qreal f = w->devicePixelRatioF();
    if (qFuzzyCompare(f, 1.0))
        return r;
    const QScreen* s = w->screen();
    const QPoint o = s ? s->geometry().topLeft() : QPoint();
    // Only the distance from the screen's corner is scaled, since Qt leaves the corner itself
    // unscaled. At scale 2 on a screen starting at (1000, 0), a 30 by 20 rectangle at (1100, 50)
    // moves to (1200, 100) and becomes 60 by 40.
    const QPointF at = QPointF(o) + QPointF(r.topLeft() - o) * f;
    return QRect(at.toPoint(), (QSizeF(r.size()) * f).toSize());
}

namespace {

int LineCount(const QAbstractItemView* v)
{
    // Counts the rows below the view's root, the ones it shows; a missing view or model counts as
    // 0 lines.
    return v && v->model() ? v->model()->rowCount(v->rootIndex()) : 0;
}

// The drop-down whose open list this view is (the list sits in a popup frame inside it).
QComboBox* DropDownOf(const QAbstractItemView* v)
{
    // Climbs through all the parents, as the popup frame lies between list and box. A list that
    // stands alone reaches the top and gives null, which is how callers tell the two apart.
    for (QWidget* w = v ? v->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* box = qobject_cast<QComboBox*>(w))
            return box;
    return nullptr;
}

// One line of a list. It reads the view live, so it stays right when lines come and go.
class LineAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    LineAccessible(QAbstractItemView* view, int row) : view_(view), row_(row) {}

    // False once the view is destroyed or the list has shrunk to this row or below; it turns true
    // again if the list grows back.
    bool isValid() const override { return view_ && row_ < LineCount(view_); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return view_ ? view_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        // Asks Qt for the view's interface instead of storing it; indexOfChild in LinesAccessible
        // compares this pointer with itself.
        return QAccessible::queryAccessibleInterface(view_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
            return {};
        return index().data(Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // What of the line shows: a line can be laid out wider than its list.
        const QRect r = view_->visualRect(index()) & view_->viewport()->rect();
        if (r.isEmpty())
            return {};
        return ToDisplayPixels(view_,
                               QRect(view_->viewport()->mapToGlobal(r.topLeft()), r.size()));
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        const QModelIndex i = index();
        s.focusable = true;
        s.selectable = view_->selectionMode() != QAbstractItemView::NoSelection;
        s.selected = view_->selectionModel() && view_->selectionModel()->isSelected(i);
        // Focus needs both the keyboard focus on the view and this line as the current one. It is
        // separate from being selected, as a list with many chosen lines can have its current line
        // unselected.
        s.focused = view_->hasFocus() && view_->currentIndex() == i;
        s.active = s.focused;
        const bool inView = view_->viewport()->rect().intersects(view_->visualRect(i));
        // Invisible speaks of the whole list, offscreen of this line being scrolled out of the
        // viewport.
        s.invisible = !view_->isVisible();
        s.offscreen = !inView;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }

    // A line of a list that holds many chosen lines toggles; any other line is chosen.
    QStringList actionNames() const override
    {
        return {multi() ? toggleAction() : pressAction()};
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& name) override
    {
        // The request may come after the line has gone, or name the action of the other selection
        // mode; both are ignored.
        if (!isValid() || !actionNames().contains(name))
            return;
        // In a drop-down the choice goes through the combo box, so that its value changes and its
        // list closes.
        if (QComboBox* box = DropDownOf(view_)) {
            box->setCurrentIndex(row_);
            box->hidePopup();
            return;
        }
        view_->setCurrentIndex(index());
        view_->selectionModel()->select(index(), multi() ? QItemSelectionModel::Toggle
                                                         : QItemSelectionModel::ClearAndSelect);
    }

    int row() const { return row_; }

private:
    // Uses the view without a test, so callers must check isValid() first.
    QModelIndex index() const { return view_->model()->index(row_, 0, view_->rootIndex()); }
    bool multi() const
    {
        return view_->selectionMode() == QAbstractItemView::MultiSelection ||
               view_->selectionMode() == QAbstractItemView::ExtendedSelection;
    }

    // Becomes null by itself when the view is destroyed, which isValid relies on.
    QPointer<QAbstractItemView> view_;
    int row_;
};

class LinesAccessible : public QAccessibleWidget {
public:
    explicit LinesAccessible(QAbstractItemView* v) : QAccessibleWidget(v, QAccessible::List) {}
    ~LinesAccessible() override
    {
        // The lines were registered with Qt under these ids, so they are released through Qt and
        // not deleted here.
        for (const auto& [row, id] : lines_)
            QAccessible::deleteAccessibleInterface(id);
    }

    QAccessibleInterface* parent() const override
    {
        if (QComboBox* box = DropDownOf(view()))
            return QAccessible::queryAccessibleInterface(box);
        return QAccessibleWidget::parent();
    }
    int childCount() const override { return LineCount(view()); }
    QAccessibleInterface* child(int i) const override
    {
        if (i < 0 || i >= childCount())
            return nullptr;
        // A row keeps one interface for as long as the list has its own, so a client sees the same
        // object each time. Entries stay when rows go, and such a line then reports itself as not
        // valid.
        auto at = lines_.find(i);
        if (at == lines_.end())
            at = lines_.emplace(i, QAccessible::registerAccessibleInterface(
                                       new LineAccessible(view(), i)))
                     .first;
        return QAccessible::accessibleInterface(at->second);
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        const auto* line = dynamic_cast<const LineAccessible*>(c);
        // A line from another list is refused by its parent; a line of this list gives its stored
        // row without a search.
        return line && line->parent() == this ? line->row() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Tries the lines from the top and stops at the first hit, in display pixels like rect().
        // Lines tried on the way get their interface made and kept.
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c->rect().contains(x, y))
                return c;
        return nullptr;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.multiSelectable = view()->selectionMode() == QAbstractItemView::MultiSelection ||
                            view()->selectionMode() == QAbstractItemView::ExtendedSelection;
        return s;
    }
    QRect rect() const override { return ToDisplayPixels(widget(), QAccessibleWidget::rect()); }

private:
    QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(widget()); }
    // Mutable because child() is const yet fills it on demand.
    mutable std::map<int, QAccessible::Id> lines_;
};

class DropDownAccessible : public QAccessibleWidget {
public:
    explicit DropDownAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }
    // The list counts as a child even while it is closed.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int i) const override
    {
        return i == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        // Compares the widgets behind the interfaces, so it doesn't matter which interface object
        // the caller holds.
        return c && c->object() == box()->view() ? 0 : -1;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        // Taken from whether the list shows right now; collapsed is its opposite, so exactly one
        // of the two is set.
        s.expanded = box()->view()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }
    QRect rect() const override { return ToDisplayPixels(widget(), QAccessibleWidget::rect()); }
    QStringList actionNames() const override
    {
        // Both names do the same in doAction: open a closed list or close an open one.
        return {showMenuAction(), pressAction()};
    }
    void doAction(const QString& name) override
    {
        if (name != showMenuAction() && name != pressAction())
            return;
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

} // namespace

QAccessibleInterface* MakeLinesAccessible(QAbstractItemView* view)
{
    // Qt takes over the new object when Factory returns it, so nobody here deletes it.
    return new LinesAccessible(view);
}

QAccessibleInterface* MakeDropDownAccessible(QComboBox* box)
{
    return new DropDownAccessible(box);
}

} // namespace ombrix
