#include "app/automation/ScriptRunner.h"

#include "app/Controls.h"
#include "app/Screens.h"
#include "app/Shell.h"
#include "app/Window.h"
#include "app/automation/Dump.h"
#include "app/automation/ScriptedDialogs.h"
#include "platform/Clock.h"
#include "platform/LocalFiles.h"
#include "platform/Processes.h"
#include "platform/RealTime.h"
#include "platform/TextOutput.h"
#include "platform/VirtualClock.h"
#include "platform/media/MediaBar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace ombrix {

ScriptRunner::ScriptRunner(Script script, VirtualClock* clock)
    : script_(std::move(script)), clock_(clock)
{
    real_.start();
}

ScriptRunner::~ScriptRunner() = default;

std::unique_ptr<Dialogs> ScriptRunner::makeDialogs()
{
    auto d = std::make_unique<ScriptedDialogs>();
    dialogs_ = d.get();
    return d;
}

void ScriptRunner::start(Shell& shell)
{
    shell_ = &shell;
    scheduleNext();
}

void ScriptRunner::scheduleNext(int ms)
{
    RunAfter(ms, this, [this] { step(); });
}

QWidget* ScriptRunner::topWidget() const
{
    if (dialogs_ && dialogs_->openBox() && dialogs_->openBox()->isVisible())
        return dialogs_->openBox();
    return topWindow();
}

Window* ScriptRunner::topWindow() const
{
    return shell_ ? shell_->screens().topVisible() : nullptr;
}

QString ScriptRunner::topName() const
{
    if (dialogs_ && dialogs_->openBox() && dialogs_->openBox()->isVisible())
        return QStringLiteral("MessageBox");
    Window* w = topWindow();
    return w ? w->screenName() : QString();
}

void ScriptRunner::fail(const QString& text)
{
    shell_->event(
        QStringLiteral("error"),
        {{QStringLiteral("text"), QStringLiteral("line %1: %2").arg(currentLine_).arg(text)}});
    finish(3);
}

void ScriptRunner::finish(int code)
{
    if (finished_)
        return;
    finished_ = true;
    shell_->exitProgram(code);
}

void ScriptRunner::step()
{
    if (finished_)
        return;
    // Timers that fell due while a play blocked fire before the next command.
    if (clock_)
        clock_->advance(0);
    if (finished_)
        return;
    if (next_ >= script_.commands.size() && !(script_.fromInput && readInputCommand())) {
        finish(0);
        return;
    }
    const ScriptCommand& c = script_.commands[next_++];
    currentLine_ = c.line;
    QString error;
    const Result r = run(c, &error);
    if (r == Result::Fail)
        fail(error);
}

bool ScriptRunner::readInputCommand()
{
    QByteArray line;
    while (ReadInputLine(&line)) {
        ++inputLines_;
        Script one = Script::parse(QString::fromUtf8(line));
        if (one.commands.empty())
            continue; // a blank line or a comment
        one.commands.front().line = inputLines_;
        script_.commands.push_back(one.commands.front());
        return true;
    }
    return false;
}

namespace {

bool toNumber(const QString& s, double* v)
{
    bool ok = false;
    *v = s.toDouble(&ok);
    return ok;
}

} // namespace

bool ScriptRunner::targetPoint(const QStringList& args, int* used, QPointF* point, QString* error)
{
    Window* top = topWindow();
    QWidget* topW = topWidget();
    if (!topW) {
        *error = QStringLiteral("no window is shown");
        return false;
    }
    double x = 0, y = 0;
    if (args.size() >= 2 && toNumber(args[0], &x) && toNumber(args[1], &y)) {
        *used = 2;
        if (topW != top) {
            *point = QPointF(x, y);
            return true;
        }
        *point = top->designToWindow(QPointF(x, y));
        return true;
    }
    if (args.isEmpty()) {
        *error = QStringLiteral("no target");
        return false;
    }
    if (topW != top) {
        *error = QStringLiteral("a message box is open: answer it first");
        return false;
    }
    // "MMControl2.Play": a button of a media player's bar.
    const QString controlName = args[0].section(QLatin1Char('.'), 0, 0);
    const QString part = args[0].section(QLatin1Char('.'), 1);
    Control* c = top->controlByFullName(controlName);
    if (!c) {
        *error = QStringLiteral("%1 has no control %2").arg(top->screenName(), controlName);
        return false;
    }
    *used = 1;
    QWidget* w = c->widget();
    if (!part.isEmpty()) {
        PlayerBar* bar = c->playerBar();
        QWidget* button = bar && bar->bar() ? bar->bar()->button(part) : nullptr;
        if (!button) {
            *error = QStringLiteral("%1 has no button %2").arg(controlName, part);
            return false;
        }
        w = button;
    }
    if (!w->isVisible()) {
        *error = QStringLiteral("%1 is not visible").arg(args[0]);
        return false;
    }
    QPointF local(w->width() / 2.0, w->height() / 2.0);
    QWidget* localTo = w;
    if (args.size() >= 3 && args[1] == QLatin1String("line")) {
        bool ok = false;
        const int k = args[2].toInt(&ok);
        if (!ok || k < 0) {
            *error = QStringLiteral("bad line number %1").arg(args[2]);
            return false;
        }
        *used = 3;
        if (ListBox* list = c->list()) {
            if (k >= list->count()) {
                *error = QStringLiteral("%1 has no entry %2").arg(args[0]).arg(k);
                return false;
            }
            const QRect r = list->visualItemRect(list->item(k));
            if (!list->viewport()->rect().contains(r.center())) {
                *error = QStringLiteral("entry %1 of %2 is not in view").arg(k).arg(args[0]);
                return false;
            }
            local = r.center();
            localTo = list->viewport();
        } else if (PictureBox* pb = c->picture()) {
            const double h = pb->lineHeight();
            local = QPointF(w->width() / 2.0, k * h + h / 2.0);
        } else {
            *error = QStringLiteral("%1 has no lines").arg(args[0]);
            return false;
        }
    }
    *point = localTo->mapTo(top, local);
    // What lies there must be the control itself, or the line is out of view.
    QWidget* under = top->childAt(point->toPoint());
    if (*used == 3 && under != localTo && !(under && localTo->isAncestorOf(under))) {
        *error = QStringLiteral("line %1 of %2 is not in view").arg(args[2], args[0]);
        return false;
    }
    return true;
}

void ScriptRunner::sendMouse(QEvent::Type type, const QPointF& windowPos, Qt::MouseButton button)
{
    QWidget* topW = topWidget();
    if (!topW)
        return;
    QWidget* target = nullptr;
    if (type == QEvent::MouseButtonRelease && grabber_)
        target = grabber_; // the button goes up where it went down
    if (!target) {
        target = topW->childAt(windowPos.toPoint());
        if (!target)
            target = topW;
    }
    // Through global coordinates: the target may lie in another window (the one the button
    // went down on).
    const QPointF local = target->mapFromGlobal(topW->mapToGlobal(windowPos));
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent e(type, local, target->mapToGlobal(local),
                  type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
    if (type == QEvent::MouseButtonPress) {
        grabber_ = target;
        // A press on a text box, a list or a drop-down gives it the focus, as the window
        // system does for a real click (the window itself keeps its own, as the screens expect).
        for (QWidget* f = target; f && !f->isWindow(); f = f->parentWidget()) {
            if (f->isEnabled() && (f->focusPolicy() & Qt::ClickFocus)) {
                QString ignored;
                focusOn(f, &ignored);
                break;
            }
        }
    }
    else if (type == QEvent::MouseButtonRelease)
        grabber_ = nullptr;
    QPointer<QWidget> guard(target);
    QApplication::sendEvent(target, &e);
}

bool ScriptRunner::sendKeys(const QString& keys, QString* error)
{
    const QKeySequence seq = QKeySequence::fromString(keys, QKeySequence::PortableText);
    if (seq.isEmpty() || seq[0].key() == Qt::Key_unknown) {
        *error = QStringLiteral("unknown key %1").arg(keys);
        return false;
    }
    const QKeyCombination kc = seq[0];
    QWidget* topW = topWidget();
    if (!topW) {
        *error = QStringLiteral("no window is shown");
        return false;
    }
    // The control that has the focus, or had it last in this window (a click on a text box
    // gives it the focus even where the window system has not made the window active).
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != topW)
        focus = topW->focusWidget();
    QWidget* target = focus && focus->window() == topW ? focus : topW;
    QPointer<QWidget> guard(target);
    // A key that gives a character carries it, as the window system's keys do.
    QString text;
    const Qt::KeyboardModifiers mods = kc.keyboardModifiers();
    if (kc.key() >= 0x20 && kc.key() <= 0x7e && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        text = QString(QChar(kc.key()));
        if (!(mods & Qt::ShiftModifier))
            text = text.toLower();
    }
    QKeyEvent press(QEvent::KeyPress, kc.key(), mods, text);
    QApplication::sendEvent(target, &press);
    if (guard) {
        QKeyEvent release(QEvent::KeyRelease, kc.key(), mods, text);
        QApplication::sendEvent(guard, &release);
    }
    return true;
}

bool ScriptRunner::focusOn(QWidget* w, QString* error)
{
    QWidget* window = w->window();
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    w->setFocus(Qt::MouseFocusReason);
    if (QApplication::focusWidget() != w) {
        *error = QStringLiteral("%1 cannot take the focus").arg(w->objectName());
        return false;
    }
    return true;
}

namespace {

// The key that types c on a plain keyboard, or 0 when no key does (it then comes from the
// input method). Qt's keys for printable ASCII are the upper-case codes.
int KeyFor(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x20 || u > 0x7e)
        return 0;
    return QChar(u).toUpper().unicode();
}

} // namespace

void ScriptRunner::typeText(QWidget* w, const QString& text)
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
            c.isUpper() || QStringLiteral("~!@#$%^&*()_+{}|:\"<>?").contains(c) ? Qt::ShiftModifier
                                                                                : Qt::NoModifier;
        QKeyEvent press(QEvent::KeyPress, key, mods, QString(c));
        QApplication::sendEvent(target, &press);
        if (!target)
            return;
        QKeyEvent release(QEvent::KeyRelease, key, mods, QString(c));
        QApplication::sendEvent(target, &release);
    }
    commit();
}

void ScriptRunner::chooseItem(ComboBox* combo, int i)
{
    // Opens the list, moves onto the item and takes it with Return: the drop-down itself then
    // sets its choice and says so (activated, then the change of index).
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

void ScriptRunner::moveFocusAway(QWidget* w)
{
    if (w->hasFocus()) {
        w->clearFocus();
        return;
    }
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(w, &out);
}

bool ScriptRunner::shot(const QString& file, QString* error)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        *error = QStringLiteral("no display");
        return false;
    }
    const qreal dpr = screen->devicePixelRatio();
    QImage img((QSizeF(screen->geometry().size()) * dpr).toSize(), QImage::Format_RGB32);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::black);
    QPainter p(&img);
    // Windows in the order they were shown, then any other (a message box) on top.
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown << w;
    Window* top = topWindow();
    std::stable_sort(shown.begin(), shown.end(), [top](QWidget* a, QWidget* b) {
        auto rank = [top](QWidget* w) {
            if (qobject_cast<Window*>(w))
                return w == top ? 1 : 0;
            return 2;
        };
        return rank(a) < rank(b);
    });
    for (QWidget* w : shown)
        p.drawPixmap(w->geometry().topLeft() - screen->geometry().topLeft(), w->grab());
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!img.save(&buffer, "PNG") || !WriteLocalFile(file, png)) {
        *error = QStringLiteral("cannot write %1").arg(file);
        return false;
    }
    return true;
}

void ScriptRunner::waitFor(const QString& name, qint64 deadline, qint64 realDeadlineMs)
{
    if (finished_)
        return;
    if (topName() == name) {
        scheduleNext();
        return;
    }
    if (clock_) {
        // A real program runs: its end is a real event, so wait for it with the clock held.
        if (shell_->processes().running() > 0 && real_.elapsed() < realDeadlineMs) {
            RunAfter(5, this, [=, this] { waitFor(name, deadline, realDeadlineMs); });
            return;
        }
        if (clock_->fireNext(deadline)) {
            RunAfter(0, this, [=, this] { waitFor(name, deadline, realDeadlineMs); });
            return;
        }
        clock_->advance(deadline - clock_->nowMs());
        if (topName() == name) {
            scheduleNext();
            return;
        }
    } else if (real_.elapsed() < realDeadlineMs) {
        RunAfter(10, this, [=, this] { waitFor(name, deadline, realDeadlineMs); });
        return;
    }
    fail(QStringLiteral("%1 did not become the top window (top: %2)")
             .arg(name, topName().isEmpty() ? QStringLiteral("none") : topName()));
}

ScriptRunner::Result ScriptRunner::run(const ScriptCommand& c, QString* error)
{
    const QString& v = c.verb;
    if (v == QLatin1String("wait") || v == QLatin1String("waitfor")) {
        bool ok = true;
        if (v == QLatin1String("wait")) {
            const qint64 ms = c.args.value(0).toLongLong(&ok);
            if (c.args.size() != 1 || !ok || ms < 0) {
                *error = QStringLiteral("wait needs a number of milliseconds");
                return Result::Fail;
            }
            if (clock_) {
                clock_->advance(ms);
                scheduleNext();
                return Result::Next;
            }
            scheduleNext(static_cast<int>(ms));
            return Result::Async;
        }
        if (c.args.isEmpty() || c.args.size() > 2) {
            *error = QStringLiteral("waitfor needs a screen name");
            return Result::Fail;
        }
        qint64 ms = 10000;
        if (c.args.size() == 2) {
            ms = c.args[1].toLongLong(&ok);
            if (!ok || ms < 0) {
                *error = QStringLiteral("bad time %1").arg(c.args[1]);
                return Result::Fail;
            }
        }
        const qint64 deadline = (clock_ ? clock_->nowMs() : 0) + ms;
        waitFor(c.args[0], deadline, real_.elapsed() + ms);
        return Result::Async;
    }

    // Every other command runs now. The next one is queued first, so that a command that
    // opens a question box or waits for a program does not hold the script up.
    scheduleNext();

    if (v == QLatin1String("expect")) {
        if (c.args.size() != 1) {
            *error = QStringLiteral("expect needs a screen name");
            return Result::Fail;
        }
        if (topName() != c.args[0]) {
            *error = QStringLiteral("expected %1 on top, found %2")
                         .arg(c.args[0], topName().isEmpty() ? QStringLiteral("none") : topName());
            return Result::Fail;
        }
        return Result::Next;
    }
    if (v == QLatin1String("dump")) {
        Window* top = qobject_cast<Window*>(topWidget());
        shell_->event(QStringLiteral("dump"), DumpFields(*shell_, top, topName()));
        return Result::Next;
    }
    if (v == QLatin1String("shot")) {
        if (c.rest.isEmpty()) {
            *error = QStringLiteral("shot needs a file name");
            return Result::Fail;
        }
        return shot(c.rest, error) ? Result::Next : Result::Fail;
    }
    if (v == QLatin1String("answer")) {
        if (c.args.size() != 1 ||
            (c.args[0] != QLatin1String("ok") && c.args[0] != QLatin1String("cancel"))) {
            *error = QStringLiteral("answer takes ok or cancel");
            return Result::Fail;
        }
        if (dialogs_)
            dialogs_->answer(c.args[0] == QLatin1String("ok") ? MessageAnswer::Ok
                                                              : MessageAnswer::Cancel);
        return Result::Next;
    }
    if (v == QLatin1String("key")) {
        if (c.args.size() != 1) {
            *error = QStringLiteral("key needs one key");
            return Result::Fail;
        }
        return sendKeys(c.args[0], error) ? Result::Next : Result::Fail;
    }
    if (v == QLatin1String("move") || v == QLatin1String("click") || v == QLatin1String("down") ||
        v == QLatin1String("up")) {
        QPointF point;
        int used = 0;
        if (!targetPoint(c.args, &used, &point, error)) {
            // The button goes up where it went down, even if that screen has gone since.
            if (v == QLatin1String("up") && grabber_) {
                const bool right = c.args.contains(QStringLiteral("right"));
                QMouseEvent e(QEvent::MouseButtonRelease, QPointF(0, 0), QPointF(0, 0),
                              right ? Qt::RightButton : Qt::LeftButton, Qt::NoButton,
                              Qt::NoModifier);
                QWidget* g = grabber_;
                grabber_ = nullptr;
                QApplication::sendEvent(g, &e);
                return Result::Next;
            }
            return Result::Fail;
        }
        Qt::MouseButton button = Qt::LeftButton;
        for (int i = used; i < c.args.size(); ++i) {
            if (c.args[i] == QLatin1String("right") && v != QLatin1String("move")) {
                button = Qt::RightButton;
            } else {
                *error = QStringLiteral("unexpected '%1'").arg(c.args[i]);
                return Result::Fail;
            }
        }
        if (v == QLatin1String("move")) {
            sendMouse(QEvent::MouseMove, point, Qt::NoButton);
        } else if (v == QLatin1String("down")) {
            sendMouse(QEvent::MouseButtonPress, point, button);
        } else if (v == QLatin1String("up")) {
            sendMouse(QEvent::MouseButtonRelease, point, button);
        } else {
            sendMouse(QEvent::MouseButtonPress, point, button);
            sendMouse(QEvent::MouseButtonRelease, point, button);
        }
        return Result::Next;
    }
    if (v == QLatin1String("type") || v == QLatin1String("choose")) {
        Window* top = topWindow();
        const QString name = c.args.value(0);
        Control* ctl = top && topWidget() == top ? top->controlByFullName(name) : nullptr;
        if (!ctl) {
            *error = QStringLiteral("no control %1 on the top window").arg(name);
            return Result::Fail;
        }
        const QString text = c.rest.mid(name.size()).trimmed();
        QPointer<QWidget> w = ctl->widget();
        if (!w->isEnabled() || !w->isVisible()) {
            *error = QStringLiteral("%1 cannot take input").arg(name);
            return Result::Fail;
        }
        if (!focusOn(w, error))
            return Result::Fail;
        if (v == QLatin1String("type")) {
            if (!ctl->text() && !ctl->multiText()) {
                *error = QStringLiteral("%1 is not a text box").arg(name);
                return Result::Fail;
            }
            typeText(w, text);
        } else {
            ComboBox* combo = ctl->combo();
            const int i = combo ? combo->findText(text, Qt::MatchExactly) : -1;
            if (!combo || i < 0) {
                *error = combo ? QStringLiteral("%1 has no item %2").arg(name, text)
                               : QStringLiteral("%1 is not a drop-down").arg(name);
                return Result::Fail;
            }
            chooseItem(combo, i);
        }
        if (!w) // a handler unloaded the screen
            return Result::Next;
        moveFocusAway(w);
        return Result::Next;
    }
    *error = QStringLiteral("unknown command %1").arg(v);
    return Result::Fail;
}

} // namespace ombrix
