/*
 * Supplies the objects through which Qt's accessibility layer describes this application's widgets
 * to a screen reader. InstallAccessibility registers Factory; Qt then calls it with a class name
 * and an object, and the name decides which wrapper is made. Picture controls look up their Window
 * and Control anew on each query, so they keep no state that could go stale. Text widgets share
 * TextAccessible, which reaches the widget through a Side adapter, while lists and drop-downs go
 * to the makers declared in AccessibleItems.h. The rectangles pass through ToDisplayPixels,
 * because Qt's own are in application pixels.
 */
#include "app/Accessible.h"

#include "app/AccessibleItems.h"
#include "app/Control.h"
#include "app/Window.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace ombrix {

QString ScreenTitle(ScreenId id)
{
    // There is no default case, so a compiler that checks enum switches can point out a newly
    // added screen without a title.
    switch (id) {
    case ScreenId::None: return {};
    case ScreenId::StartMenu: return QStringLiteral("CD-ROM Ombrix 起動画面");
    case ScreenId::Menu: return QStringLiteral("メインメニュー");
    case ScreenId::Junle1: return QStringLiteral("ジャンルでさがす");
    case ScreenId::list1: return QStringLiteral("ジャンルのタイトル一覧");
    case ScreenId::Key1: return QStringLiteral("キーワードでさがす");
    case ScreenId::list2: return QStringLiteral("キーワードのタイトル");
    case ScreenId::DEMO: return QStringLiteral("デモカタログ");
    case ScreenId::User: return QStringLiteral("ユーザー別でさがす");
    case ScreenId::User1: return QStringLiteral("ユーザー別のタイトル");
    case ScreenId::Quiz0: return QStringLiteral("クイズでさがす");
    case ScreenId::Quiz1: return QStringLiteral("クイズの問題");
    case ScreenId::Quiz2: return QStringLiteral("クイズの結果");
    case ScreenId::Quiz3: return QStringLiteral("クイズの解説");
    case ScreenId::View1: return QStringLiteral("タイトルの紹介");
    case ScreenId::AVI: return QStringLiteral("ビデオ");
    case ScreenId::JO: return QStringLiteral("ビデオ製品紹介");
    case ScreenId::Dummy: return QStringLiteral("ゲーム実行中");
    case ScreenId::Demosetu: return QStringLiteral("デモの説明");
    case ScreenId::HANBAI: return QStringLiteral("ご注文ガイド 1");
    case ScreenId::HANBAI2: return QStringLiteral("ご注文ガイド 2");
    case ScreenId::HANBAI3: return QStringLiteral("ご注文ガイド 3");
    case ScreenId::HANBAI4: return QStringLiteral("ご注文ガイド 4");
    case ScreenId::HANBAI5: return QStringLiteral("ご注文リスト");
    case ScreenId::HANBAI6P: return QStringLiteral("郵便でのご注文");
    case ScreenId::HANBAI6F: return QStringLiteral("ファックスでのご注文");
    case ScreenId::HANBAI6T: return QStringLiteral("電話でのご注文");
    case ScreenId::PrnForm: return QStringLiteral("印刷中");
    case ScreenId::ENDing: return QStringLiteral("おわり");
    }
    // A value with no case above gets an empty title, the same as None.
    return {};
}

namespace {

class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}
    QRect rect() const override { return ToDisplayPixels(widget(), QAccessibleWidget::rect()); }
};

// A picture box or picture button of a window's table of controls.
class ControlAccessible : public QAccessibleWidget {
public:
    explicit ControlAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}

    // The order of the tests decides the role: a control that has lines is a List even if it also
    // has a handler, and BasePicture is a Pane even if it has an accessible name.
    QAccessible::Role role() const override
    {
        const Window* win = ownerWindow();
        const Control* c = control();
        if (!win || !c)
            return QAccessible::Client;
        if (win->hasLines(*c))
            return QAccessible::List;
        if (acts(*c))
            return QAccessible::Button;
        if (c->name() == QLatin1String("BasePicture"))
            return QAccessible::Pane;
        // A picture counts as a Graphic only when it has been given a name to read out; an unnamed
        // one stays a plain Client.
        return widget()->accessibleName().isEmpty() ? QAccessible::Client : QAccessible::Graphic;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const Control* c = control();
        // Adds the flag to what the base class found and never clears it, so a control that acts
        // or has lines is reported as focusable whatever the widget's own focus policy says.
        if (c && (acts(*c) || (ownerWindow() && ownerWindow()->hasLines(*c))))
            s.focusable = true;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        // For a control with lines the value is the text of its current line; other controls, and
        // other kinds of text, fall through to Qt's answer.
        if (t == QAccessible::Value) {
            const Window* win = ownerWindow();
            const Control* c = control();
            if (win && c && win->hasLines(*c))
                return win->currentLineText(*c);
        }
        return QAccessibleWidget::text(t);
    }
    QRect rect() const override { return ToDisplayPixels(widget(), QAccessibleWidget::rect()); }
    QStringList actionNames() const override
    {
        const Control* c = control();
        QStringList names = QAccessibleWidget::actionNames();
        // Press goes in front of the actions Qt offers, so a client that takes the first action
        // presses the button.
        if (c && acts(*c))
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& name) override
    {
        Window* win = ownerWindow();
        Control* c = control();
        // Tests the same condition as actionNames, so a press is passed to the window only for a
        // control that offers it; other requests go to Qt.
        if (name == pressAction() && win && c && acts(*c))
            win->press(*c);
        else
            QAccessibleWidget::doAction(name);
    }

private:
    // Needs both a handler and a setting other than Never. The Button role, the focusable state
    // and the press action all rest on this one test, so they agree with each other.
    static bool acts(const Control& c) { return c.def().acts != Acts::Never && c.def().handler; }
    // Null when the top-level widget is not a Window, which is why the callers test the result
    // before using it.
    Window* ownerWindow() const { return qobject_cast<Window*>(widget()->window()); }
    Control* control() const
    {
        Window* win = ownerWindow();
        return win ? win->controlAt(widget()) : nullptr;
    }
};

// A text box or the title page's text: its text, cursor and selection for a screen reader, at
// its real place on the display. What a text box and a text area differ in is in Side.
class TextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // What TextAccessible needs from a text widget. Offsets count characters from 0 and an end is
    // one past the last character. When nothing is selected, selection() returns false and leaves
    // start and end unwritten, so the caller must fill them.
    struct Side {
        virtual ~Side() = default;
        virtual QString text() const = 0;
        virtual int cursor() const = 0;
        virtual void setCursor(int at) = 0;
        virtual bool selection(int* start, int* end) const = 0;
        virtual void select(int start, int end) = 0;
        virtual QRect cursorRectAt(int at) const = 0; // in the widget's pixels
        virtual int at(const QPoint& p) const = 0;    // the widget's pixels
    };
    TextAccessible(QWidget* w, std::unique_ptr<Side> side, bool editable)
        : QAccessibleWidget(w, QAccessible::EditableText), side_(std::move(side)),
          editable_(editable)
    {
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast is needed because this class has two bases: the text interface lies at another
        // address than the object's start, and the caller gets only a void pointer.
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // One flag sets all three states: an editable box is a single line, and a text that can't
        // be edited is a read-only area of many lines.
        s.editable = editable_;
        s.readOnly = !editable_;
        s.multiLine = !editable_;
        s.focusable = true;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return side_->text();
        return QAccessibleWidget::text(t);
    }
    QRect rect() const override { return ToDisplayPixels(widget(), QAccessibleWidget::rect()); }

    // The index is ignored since these widgets hold at most one selection; with none, both ends
    // are set to 0.
    void selection(int, int* start, int* end) const override
    {
        if (!side_->selection(start, end))
            *start = *end = 0;
    }
    int selectionCount() const override
    {
        int a = 0;
        int b = 0;
        return side_->selection(&a, &b) ? 1 : 0;
    }
    // The widget has room for one selection, so adding one replaces the one before, just as
    // setSelection does.
    void addSelection(int start, int end) override { side_->select(start, end); }
    // An empty selection at the cursor clears the marked text and leaves the cursor where it is.
    void removeSelection(int) override { side_->select(side_->cursor(), side_->cursor()); }
    void setSelection(int, int start, int end) override { side_->select(start, end); }
    int cursorPosition() const override { return side_->cursor(); }
    void setCursorPosition(int at) override { side_->setCursor(at); }
    QString text(int start, int end) const override
    {
        // A negative end means up to the end of the text. For example, start 2 and end 5 take 3
        // characters, and start 2 and end -1 take all from the third on.
        return side_->text().mid(start, end < 0 ? -1 : end - start);
    }
    int characterCount() const override { return int(side_->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect r = side_->cursorRectAt(offset);
        const QRect next = side_->cursorRectAt(offset + 1);
        // The width is the distance to where the next character starts: starts at 40 and 52 give
        // 12. If the next one is on another line that distance means nothing, so 1 is used, and
        // the width is never below 1.
        const int width = next.top() == r.top() ? std::max(1, next.left() - r.left()) : 1;
        return ToDisplayPixels(widget(), QRect(widget()->mapToGlobal(r.topLeft()),
                                               QSize(width, r.height())));
    }
    int offsetAtPoint(const QPoint& p) const override
    {
        // p is in the display's pixels, as the rest of this interface.
        const qreal f = widget()->devicePixelRatioF();
        // The inverse of ToDisplayPixels: rect() is already in display pixels, so the corner is
        // subtracted before dividing by the scale. At scale 2, with the widget at (200, 100),
        // point (260, 120) becomes (30, 10) in the widget.
        const QRect mine = rect();
        const QPoint local((p - mine.topLeft()) / f);
        return side_->at(local);
    }
    // Scrolls by moving the cursor to the start, which the widget then brings into view; the
    // user's cursor really moves and a selection is lost.
    void scrollToSubstring(int start, int) override { side_->setCursor(start); }
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return {};
    }

private:
    std::unique_ptr<Side> side_;
    bool editable_;
};

struct LineSide : TextAccessible::Side {
    explicit LineSide(QLineEdit* e) : e(e) {}
    // Takes the text as displayed, so a box that masks its input is read out masked.
    QString text() const override { return e->displayText(); }
    int cursor() const override { return e->cursorPosition(); }
    void setCursor(int at) override { e->setCursorPosition(at); }
    bool selection(int* start, int* end) const override
    {
        // Without a selection QLineEdit gives -1 as the start, which must not reach the caller as
        // an offset.
        if (!e->hasSelectedText())
            return false;
        *start = e->selectionStart();
        *end = e->selectionEnd();
        return true;
    }
    // QLineEdit wants a length, not an end: 3 to 7 becomes start 3, length 4.
    void select(int start, int end) override { e->setSelection(start, end - start); }
    QRect cursorRectAt(int at) const override
    {
        // Where the character starts: found by the box's own hit test across its width.
        const QRect c = e->contentsRect();
        // Offset 0 stops at once at the left edge, and an offset past the visible text stops at
        // the right edge. The top is the same for every offset, so characterRect sees one line and
        // measures the width.
        int x = c.left();
        while (x < c.right() && e->cursorPositionAt(QPoint(x, c.center().y())) < at)
            ++x;
        return QRect(x, c.top(), 1, c.height());
    }
    int at(const QPoint& p) const override { return e->cursorPositionAt(p); }
    QLineEdit* e;
};

struct PlainSide : TextAccessible::Side {
    explicit PlainSide(QPlainTextEdit* e) : e(e) {}
    QString text() const override { return e->toPlainText(); }
    int cursor() const override { return e->textCursor().position(); }
    void setCursor(int at) override
    {
        // textCursor() returns a copy, so the move has no effect on the widget until setTextCursor
        // hands it back.
        QTextCursor c = e->textCursor();
        c.setPosition(at);
        e->setTextCursor(c);
    }
    bool selection(int* start, int* end) const override
    {
        const QTextCursor c = e->textCursor();
        if (!c.hasSelection())
            return false;
        *start = c.selectionStart();
        *end = c.selectionEnd();
        return true;
    }
    void select(int start, int end) override
    {
        QTextCursor c = e->textCursor();
        // The first call puts the anchor and the cursor at start; the second moves only the
        // cursor, which therefore ends up at end.
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        e->setTextCursor(c);
    }
    QRect cursorRectAt(int at) const override
    {
        QTextCursor c(e->document());
        // characterRect also asks for the offset after the last character, and setPosition refuses
        // one outside the document. The count includes the closing paragraph mark, so "abc" counts
        // 4 and allows 0 to 3, and an empty text allows only 0.
        c.setPosition(std::clamp(at, 0, int(e->document()->characterCount()) - 1));
        // cursorRect is relative to the viewport, while Side works in the widget's pixels; at()
        // takes the same shift off again.
        return e->cursorRect(c).translated(e->viewport()->pos());
    }
    int at(const QPoint& p) const override
    {
        return e->cursorForPosition(p - e->viewport()->pos()).position();
    }
    QPlainTextEdit* e;
};

// A label or a push button as Qt presents them, at its real place on the display.
class PlainAccessible : public QAccessibleWidget {
public:
    PlainAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        // An accessible name that was set wins; the visible text only fills in for an empty one.
        if (t == QAccessible::Name && s.isEmpty()) {
            if (auto* l = qobject_cast<QLabel*>(widget()))
                s = l->text();
            else if (auto* b = qobject_cast<QPushButton*>(widget()))
                s = b->text();
        }
        return s;
    }
    QRect rect() const override { return ToDisplayPixels(widget(), QAccessibleWidget::rect()); }
    QStringList actionNames() const override
    {
        return role() == QAccessible::Button ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override
    {
        // click() runs the button's normal signals and does nothing on a disabled button. Labels
        // fail the cast and ignore the request.
        if (auto* b = qobject_cast<QPushButton*>(widget()); b && name == pressAction())
            b->click();
    }
};

// The names carry the namespace, as Qt's meta-object does. The casts below rely on the class name
// alone, so a class listed here must keep the base class it is cast to.
QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    auto* w = qobject_cast<QWidget*>(object);
    if (!w)
        return nullptr;
    if (className == QLatin1String("ombrix::ImageButton") ||
        className == QLatin1String("ombrix::PictureBox"))
        return new ControlAccessible(w);
    if (className == QLatin1String("ombrix::Window"))
        return new WindowAccessible(w);
    // Qt's own accessible text boxes, labels and buttons report their place in the
    // application's pixels, which at 2x and 3x is not where they are on the display.
    if (className == QLatin1String("ombrix::TextBox"))
        return new TextAccessible(w, std::make_unique<LineSide>(static_cast<QLineEdit*>(w)), true);
    if (className == QLatin1String("ombrix::MultiLineText"))
        return new TextAccessible(
            w, std::make_unique<PlainSide>(static_cast<QPlainTextEdit*>(w)), false);
    if (className == QLatin1String("ombrix::Label"))
        return new PlainAccessible(w, QAccessible::StaticText);
    if (className == QLatin1String("ombrix::PushButton"))
        return new PlainAccessible(w, QAccessible::Button);
    // The order list and a drop-down's open list; the drop-downs themselves.
    if (className == QLatin1String("ombrix::ListBox") ||
        className == QLatin1String("QComboBoxListView"))
        return MakeLinesAccessible(static_cast<QAbstractItemView*>(w));
    if (className == QLatin1String("ombrix::ComboBox"))
        return MakeDropDownAccessible(static_cast<QComboBox*>(w));
    // Null is no failure: Qt goes on to its other sources and then asks again with the name of the
    // superclass.
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    // Qt caches an interface once it is made, so a widget queried before this call keeps the one
    // it already has.
    QAccessible::installFactory(Factory);
}

} // namespace ombrix
