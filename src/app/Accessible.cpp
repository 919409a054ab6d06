#include "app/Accessible.h"

#include "app/Control.h"
#include "app/Window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QScreen>
#include <QWidget>

namespace ombrix {

QString ScreenTitle(ScreenId id)
{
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
    return {};
}

namespace {

// Where a rectangle in the application's pixels lies in the display's own pixels: what
// screen readers and magnifiers work in, larger when the catalogue is drawn at 2x or 3x.
QRect ToDisplayPixels(const QWidget* w, const QRect& r)
{
    const qreal f = w->devicePixelRatioF();
    if (qFuzzyCompare(f, 1.0))
        return r;
    const QScreen* s = w->screen();
    const QPoint o = s ? s->geometry().topLeft() : QPoint();
    const QPointF at = QPointF(o) + QPointF(r.topLeft() - o) * f;
    return QRect(at.toPoint(), (QSizeF(r.size()) * f).toSize());
}

class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}
    QRect rect() const override { return ToDisplayPixels(widget(), QAccessibleWidget::rect()); }
};

// A picture box or picture button of a window's table of controls.
class ControlAccessible : public QAccessibleWidget {
public:
    explicit ControlAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}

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
        return widget()->accessibleName().isEmpty() ? QAccessible::Client : QAccessible::Graphic;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const Control* c = control();
        if (c && (acts(*c) || (ownerWindow() && ownerWindow()->hasLines(*c))))
            s.focusable = true;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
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
        if (c && acts(*c))
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& name) override
    {
        Window* win = ownerWindow();
        Control* c = control();
        if (name == pressAction() && win && c && acts(*c))
            win->press(*c);
        else
            QAccessibleWidget::doAction(name);
    }

private:
    static bool acts(const Control& c) { return c.def().acts != Acts::Never && c.def().handler; }
    Window* ownerWindow() const { return qobject_cast<Window*>(widget()->window()); }
    Control* control() const
    {
        Window* win = ownerWindow();
        return win ? win->controlAt(widget()) : nullptr;
    }
};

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
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    QAccessible::installFactory(Factory);
}

} // namespace ombrix
