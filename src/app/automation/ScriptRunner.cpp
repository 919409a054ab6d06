/*
 * Runs an automation script against the live program, one command a step. start queues the first
 * step; a step takes the next command from the list, or from standard input when the list is used
 * up, looks its verb up in a table and calls the method found there. Most commands act through
 * synthetic input on whatever is on top, a message box before a window. With a virtual clock,
 * waiting moves that clock; without one, real time passes. The end of the script exits with 0, and
 * a failed command logs an error and exits with 3.
 */
#include "app/automation/ScriptRunner.h"

#include "app/Controls.h"
#include "app/Screens.h"
#include "app/Shell.h"
#include "app/Window.h"
#include "app/automation/Dump.h"
#include "app/automation/ScriptedDialogs.h"
#include "app/automation/SyntheticInput.h"
#include "platform/Clock.h"
#include "platform/LocalFiles.h"
#include "platform/Processes.h"
#include "platform/RealTime.h"
#include "platform/TextOutput.h"
#include "platform/VirtualClock.h"
#include "platform/media/MediaBar.h"

#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace ombrix {

// clock may be null, which means real time. real_ starts here because pollTop measures its real
// deadlines against it, even when there is a virtual clock.
ScriptRunner::ScriptRunner(Script script, VirtualClock* clock)
    : script_(std::move(script)), clock_(clock)
{
    real_.start();
}

ScriptRunner::~ScriptRunner() = default;

// The caller owns the dialogs. The runner keeps their address to find the open box and to answer
// it; while dialogs_ is null no box is looked for.
std::unique_ptr<Dialogs> ScriptRunner::makeDialogs()
{
    auto d = std::make_unique<ScriptedDialogs>();
    dialogs_ = d.get();
    return d;
}

// shell_ must be set before the first step runs, since the commands and fail use it unchecked.
void ScriptRunner::start(Shell& shell)
{
    shell_ = &shell;
    scheduleNext();
}

// One call queues one step. A command that succeeds must lead to a single call: with none the
// script stalls, with two it would run two chains of steps.
void ScriptRunner::scheduleNext(int ms)
{
    RunAfter(ms, this, [this] { step(); });
}

// An open box comes before any window. Other methods compare this with topWindow() to learn
// whether a box is in the way.
QWidget* ScriptRunner::topWidget() const
{
    if (dialogs_ && dialogs_->openBox() && dialogs_->openBox()->isVisible())
        return dialogs_->openBox();
    return topWindow();
}

// Null before start and when no screen is visible.
Window* ScriptRunner::topWindow() const
{
    return shell_ ? shell_->screens().topVisible() : nullptr;
}

// A box goes by a fixed name, so that expect and waitfor can ask for it like a screen. The name is
// empty when nothing is shown.
QString ScriptRunner::topName() const
{
    if (dialogs_ && dialogs_->openBox() && dialogs_->openBox()->isVisible())
        return QStringLiteral("MessageBox");
    Window* w = topWindow();
    return w ? w->screenName() : QString();
}

// currentLine_ still holds the line of a waitfor when pollTop gives up much later, because waitfor
// queues no further step while it polls.
void ScriptRunner::fail(const QString& text)
{
    shell_->event(
        QStringLiteral("error"),
        {{QStringLiteral("text"), QStringLiteral("line %1: %2").arg(currentLine_).arg(text)}});
    finish(3);
}

// The first code stands. The flag is set before exitProgram, so a step already queued finds it and
// returns: after a failed expect, the step queued ahead of it cannot run another command.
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
    // The timers just fired can run code that ends the script, so the flag is tested again.
    if (finished_)
        return;
    // Input is read when the list is used up and not before, so a driver may hold back its next
    // line until it has seen the last result.
    if (next_ >= script_.commands.size() && !(script_.fromInput && readInputCommand())) {
        finish(0);
        return;
    }
    // A copy: while the command runs (a click into a blocking play, a message box) commands
    // read from standard input meanwhile may grow the list and move its elements.
    const ScriptCommand c = script_.commands[next_++];
    currentLine_ = c.line;
    // next_ is already past this command, so a step that runs inside it, such as an answer to the
    // box it opened, takes the following one.
    const Step done = run(c);
    if (done.kind == Step::Kind::Fail)
        fail(done.error);
}

// Adds one command to the list and returns true, or returns false at the end of the input.
bool ScriptRunner::readInputCommand()
{
    QByteArray line;
    while (ReadInputLine(&line)) {
        ++inputLines_;
        Script one = Script::parse(QString::fromUtf8(line));
        if (one.commands.empty())
            continue; // a blank line or a comment
        // parse saw this line alone and numbered it 1. The count of lines read replaces that:
        // after a blank line and a comment, a command gets 3.
        one.commands.front().line = inputLines_;
        script_.commands.push_back(one.commands.front());
        return true;
    }
    return false;
}

namespace {

// A failed conversion still writes to v, as zero, so v counts only when the result is true.
bool toNumber(const QString& s, double* v)
{
    bool ok = false;
    *v = s.toDouble(&ok);
    return ok;
}

// Stands for no upper limit on the words: 65536, more than a script line is expected to hold.
constexpr int AnyCount = 1 << 16;

} // namespace

// A command: its verb, how many words it takes (and what to say when it is given another
// number), and what runs it. A command that paces itself queues the next one when it is
// done; every other one has the next queued before it runs, so that a command that opens a
// question box or waits for a program does not hold the script up.
struct ScriptRunner::Command {
    QLatin1StringView verb;
    // Both bounds are inclusive. Rows that take from 0 to AnyCount words leave usage empty, having
    // no wrong number to report.
    int fewest;
    int most;
    QLatin1StringView usage;
    Step (ScriptRunner::*run)(const ScriptCommand&);
    // When set, the method must queue the next step itself on each path that does not fail.
    bool pacesItself = false;
};

// Verbs must match exactly, case included; an unknown one gives null. Several verbs may share a
// method, which then tells them apart by c.verb.
const ScriptRunner::Command* ScriptRunner::findCommand(const QString& verb)
{
    using L = QLatin1StringView;
    // Static, because the pointer returned to the caller must outlive this call.
    static const Command table[] = {
        {L("wait"), 1, 1, L("wait needs a number of milliseconds"), &ScriptRunner::wait, true},
        {L("waitfor"), 1, 2, L("waitfor needs a screen name"), &ScriptRunner::waitFor, true},
        {L("expect"), 1, 1, L("expect needs a screen name"), &ScriptRunner::expect},
        {L("dump"), 0, AnyCount, L(), &ScriptRunner::dump},
        {L("shot"), 1, AnyCount, L("shot needs a file name"), &ScriptRunner::shot},
        {L("answer"), 1, 1, L("answer takes ok or cancel"), &ScriptRunner::answer},
        {L("key"), 1, 1, L("key needs one key"), &ScriptRunner::key},
        {L("move"), 0, AnyCount, L(), &ScriptRunner::mouse},
        {L("click"), 0, AnyCount, L(), &ScriptRunner::mouse},
        {L("down"), 0, AnyCount, L(), &ScriptRunner::mouse},
        {L("up"), 0, AnyCount, L(), &ScriptRunner::mouse},
        {L("tap"), 1, AnyCount, L("tap needs a control or a point"), &ScriptRunner::tap},
        {L("type"), 0, AnyCount, L(), &ScriptRunner::input},
        {L("choose"), 0, AnyCount, L(), &ScriptRunner::input},
    };
    for (const Command& c : table)
        if (verb == c.verb)
            return &c;
    return nullptr;
}

ScriptRunner::Step ScriptRunner::run(const ScriptCommand& c)
{
    const Command* command = findCommand(c.verb);
    if (!command)
        return Step::failed(QStringLiteral("unknown command %1").arg(c.verb));
    // Queued even before the words are counted. That does no harm on a failure, since fail sets
    // finished_ and the queued step then returns at once.
    if (!command->pacesItself)
        scheduleNext();
    if (c.args.size() < command->fewest || c.args.size() > command->most)
        return Step::failed(command->usage);
    return (this->*command->run)(c);
}

ScriptRunner::Step ScriptRunner::wait(const ScriptCommand& c)
{
    bool ok = false;
    const qint64 ms = c.args[0].toLongLong(&ok);
    if (!ok || ms < 0)
        return Step::failed(QStringLiteral("wait needs a number of milliseconds"));
    // A virtual wait takes no real time: the clock moves by ms within this call, and the next step
    // is queued after it.
    if (clock_) {
        clock_->advance(ms);
        scheduleNext();
        return Step::next();
    }
    scheduleNext(static_cast<int>(ms));
    return Step::later();
}

// Waits up to ten seconds unless a time is given.
ScriptRunner::Step ScriptRunner::waitFor(const ScriptCommand& c)
{
    qint64 ms = 10000;
    if (c.args.size() == 2) {
        bool ok = false;
        ms = c.args[1].toLongLong(&ok);
        if (!ok || ms < 0)
            return Step::failed(QStringLiteral("bad time %1").arg(c.args[1]));
    }
    // Two deadlines: one on the virtual clock, one on real time for when a launched program is
    // running. With the clock at 2000 and the default wait, the first is 12000. Without a clock
    // pollTop goes by the real one alone.
    const qint64 deadline = (clock_ ? clock_->nowMs() : 0) + ms;
    pollTop(c.args[0], deadline, real_.elapsed() + ms);
    return Step::later();
}

// Looks once and does not wait; waitfor is the command for a screen still to come.
ScriptRunner::Step ScriptRunner::expect(const ScriptCommand& c)
{
    if (topName() != c.args[0])
        return Step::failed(
            QStringLiteral("expected %1 on top, found %2")
                .arg(c.args[0], topName().isEmpty() ? QStringLiteral("none") : topName()));
    return Step::next();
}

ScriptRunner::Step ScriptRunner::dump(const ScriptCommand&)
{
    // The cast gives null while a box is open, so the dump then has the box's name but no
    // controls.
    Window* top = qobject_cast<Window*>(topWidget());
    shell_->event(QStringLiteral("dump"), DumpFields(*shell_, top, topName()));
    return Step::next();
}

ScriptRunner::Step ScriptRunner::answer(const ScriptCommand& c)
{
    const bool ok = c.args[0] == QLatin1String("ok");
    // The word is checked before dialogs_, so a misspelt answer fails even when there are no
    // dialogs.
    if (!ok && c.args[0] != QLatin1String("cancel"))
        return Step::failed(QStringLiteral("answer takes ok or cancel"));
    if (dialogs_)
        dialogs_->answer(ok ? MessageAnswer::Ok : MessageAnswer::Cancel);
    return Step::next();
}

ScriptRunner::Target ScriptRunner::targetPoint(const QStringList& args) const
{
    Window* top = topWindow();
    QWidget* topW = topWidget();
    const auto nowhere = [](QString why) { return Target{{}, 0, std::move(why)}; };
    if (!topW)
        return nowhere(QStringLiteral("no window is shown"));
    double x = 0, y = 0;
    // Numbers are design coordinates on a screen and are mapped to its present size; on a message
    // box they are taken as they are.
    if (args.size() >= 2 && toNumber(args[0], &x) && toNumber(args[1], &y))
        return {topW != top ? QPointF(x, y) : top->designToWindow(QPointF(x, y)), 2, {}};
    if (args.isEmpty())
        return nowhere(QStringLiteral("no target"));
    // Named controls belong to the screen, so an open box rules them out. Past this test top
    // cannot be null: it equals topW, which was checked above.
    if (topW != top)
        return nowhere(QStringLiteral("a message box is open: answer it first"));
    // "MMControl2.Play": a button of a media player's bar.
    const QString controlName = args[0].section(QLatin1Char('.'), 0, 0);
    // Without a dot this is empty, and the control itself is the target.
    const QString part = args[0].section(QLatin1Char('.'), 1);
    Control* c = top->controlByFullName(controlName);
    if (!c)
        return nowhere(QStringLiteral("%1 has no control %2").arg(top->screenName(), controlName));
    int used = 1;
    QWidget* w = c->widget();
    if (!part.isEmpty()) {
        PlayerBar* bar = c->as<PlayerBar>();
        QWidget* button = bar && bar->bar() ? bar->bar()->button(part) : nullptr;
        if (!button)
            return nowhere(QStringLiteral("%1 has no button %2").arg(controlName, part));
        w = button;
    }
    if (!w->isVisible())
        return nowhere(QStringLiteral("%1 is not visible").arg(args[0]));
    QPointF local = input::Centre(w);
    QWidget* localTo = w;
    // Lines count from zero.
    if (args.size() >= 3 && args[1] == QLatin1String("line")) {
        bool ok = false;
        const int k = args[2].toInt(&ok);
        if (!ok || k < 0)
            return nowhere(QStringLiteral("bad line number %1").arg(args[2]));
        used = 3;
        if (ListBox* list = c->as<ListBox>()) {
            if (k >= list->count())
                return nowhere(QStringLiteral("%1 has no entry %2").arg(args[0]).arg(k));
            // Item rectangles are relative to the list's viewport, so the point has to be mapped
            // from there and not from the list. The centre of an entry scrolled away falls outside
            // the viewport.
            const QRect r = list->visualItemRect(list->item(k));
            if (!list->viewport()->rect().contains(r.center()))
                return nowhere(QStringLiteral("entry %1 of %2 is not in view").arg(k).arg(args[0]));
            local = r.center();
            localTo = list->viewport();
        } else if (PictureBox* pb = c->as<PictureBox>()) {
            const double h = pb->lineHeight();
            local = QPointF(w->width() / 2.0, k * h + h / 2.0);
        } else {
            return nowhere(QStringLiteral("%1 has no lines").arg(args[0]));
        }
    }
    const QPointF point = localTo->mapTo(top, local);
    // What lies there must be the control itself, or the line is out of view.
    QWidget* under = top->childAt(point.toPoint());
    // childAt returns the deepest child, so a child of the target counts as the target too. The
    // test is for lines; a control named whole is not checked for being covered.
    if (used == 3 && under != localTo && !(under && localTo->isAncestorOf(under)))
        return nowhere(QStringLiteral("line %1 of %2 is not in view").arg(args[2], args[0]));
    return {point, used, {}};
}

// windowPos is relative to the widget on top at the moment of the call.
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
    if (type == QEvent::MouseButtonPress) {
        // Set before the event goes out, because a press handler may block and let the script's
        // own "up" run inside it.
        grabber_ = target;
        // A press on a text box, a list or a drop-down gives it the focus, as the window
        // system does for a real click (the window itself keeps its own, as the screens expect).
        for (QWidget* f = target; f && !f->isWindow(); f = f->parentWidget()) {
            // The nearest widget upwards that takes focus from a click gets it, and the search
            // ends there; a disabled one is passed over.
            if (f->isEnabled() && (f->focusPolicy() & Qt::ClickFocus)) {
                input::FocusOn(f);
                break;
            }
        }
    } else if (type == QEvent::MouseButtonRelease) {
        // Cleared before sending, so commands run from the release handler do not find a button
        // still held.
        grabber_ = nullptr;
    }
    input::SendMouse(target, type, local, type == QEvent::MouseMove ? Qt::NoButton : button,
                     buttons);
}

ScriptRunner::Step ScriptRunner::tap(const ScriptCommand& c)
{
    const Target at = targetPoint(c.args);
    if (!at.error.isEmpty())
        return Step::failed(at.error);
    // A finger has no second button, so "right" is refused here like any other extra word.
    if (at.used < c.args.size())
        return Step::failed(QStringLiteral("unexpected '%1'").arg(c.args[at.used]));
    QWidget* top = topWidget();
    if (!top)
        return Step::failed(QStringLiteral("no window to touch"));
    input::Tap(top, at.point);
    return Step::next();
}

ScriptRunner::Step ScriptRunner::mouse(const ScriptCommand& c)
{
    const QString& v = c.verb;
    const Target at = targetPoint(c.args);
    if (!at.error.isEmpty()) {
        // The button goes up where it went down, even if that screen has gone since.
        if (v == QLatin1String("up") && grabber_) {
            // No point was found, so the count of used words means nothing, and "right" is looked
            // for among all of them.
            const bool right = c.args.contains(QStringLiteral("right"));
            QWidget* g = grabber_;
            grabber_ = nullptr;
            input::SendMouse(g, QEvent::MouseButtonRelease, QPointF(0, 0),
                             right ? Qt::RightButton : Qt::LeftButton, Qt::NoButton);
            return Step::next();
        }
        return Step::failed(at.error);
    }
    Qt::MouseButton button = Qt::LeftButton;
    for (int i = at.used; i < c.args.size(); ++i) {
        // After the target, "right" is the one word allowed, and not for a move, which presses
        // nothing.
        if (c.args[i] != QLatin1String("right") || v == QLatin1String("move"))
            return Step::failed(QStringLiteral("unexpected '%1'").arg(c.args[i]));
        button = Qt::RightButton;
    }
    if (v == QLatin1String("move"))
        sendMouse(QEvent::MouseMove, at.point, Qt::NoButton);
    if (v == QLatin1String("down") || v == QLatin1String("click"))
        sendMouse(QEvent::MouseButtonPress, at.point, button);
    // A click takes this branch as well as the one before. While grabber_ is set the release goes
    // to the widget that was pressed, even if the press brought up another screen.
    if (v == QLatin1String("up") || v == QLatin1String("click"))
        sendMouse(QEvent::MouseButtonRelease, at.point, button);
    return Step::next();
}

ScriptRunner::Step ScriptRunner::key(const ScriptCommand& c)
{
    // The key may carry modifiers: "Ctrl+A" gives the key A with Control held. Just the first
    // stroke of the sequence is used.
    const QKeySequence seq = QKeySequence::fromString(c.args[0], QKeySequence::PortableText);
    if (seq.isEmpty() || seq[0].key() == Qt::Key_unknown)
        return Step::failed(QStringLiteral("unknown key %1").arg(c.args[0]));
    QWidget* topW = topWidget();
    if (!topW)
        return Step::failed(QStringLiteral("no window is shown"));
    // The control that has the focus, or had it last in this window (a click on a text box
    // gives it the focus even where the window system has not made the window active).
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != topW)
        focus = topW->focusWidget();
    // With no focused child in the top widget, the key goes to that widget itself.
    QWidget* target = focus && focus->window() == topW ? focus : topW;
    input::KeyStroke(target, seq[0].key(), seq[0].keyboardModifiers());
    return Step::next();
}

ScriptRunner::Step ScriptRunner::input(const ScriptCommand& c)
{
    Window* top = topWindow();
    const QString name = c.args.value(0);
    // No control is looked up while a box covers the screen, so the command fails then.
    Control* ctl = top && topWidget() == top ? top->controlByFullName(name) : nullptr;
    if (!ctl)
        return Step::failed(QStringLiteral("no control %1 on the top window").arg(name));
    // Cut from the raw rest, not joined from args, to keep runs of blanks inside the text; blanks
    // at the ends are dropped.
    const QString text = c.rest.mid(name.size()).trimmed();
    // Handlers set off by the input may destroy the widget, which clears this pointer. After the
    // text or choice has gone in, w is the thing to test and ctl is no longer used.
    QPointer<QWidget> w = ctl->widget();
    if (!w->isEnabled() || !w->isVisible())
        return Step::failed(QStringLiteral("%1 cannot take input").arg(name));
    if (!input::FocusOn(w))
        return Step::failed(QStringLiteral("%1 cannot take the focus").arg(w->objectName()));
    if (c.verb == QLatin1String("type")) {
        if (!ctl->as<TextBox>() && !ctl->as<MultiLineText>())
            return Step::failed(QStringLiteral("%1 is not a text box").arg(name));
        input::TypeText(w, text);
    } else {
        ComboBox* combo = ctl->as<ComboBox>();
        // The item's whole text must match. -1 covers both a missing item and a control of another
        // kind; the message below tells them apart.
        const int i = combo ? combo->findText(text, Qt::MatchExactly) : -1;
        if (!combo || i < 0)
            return Step::failed(combo ? QStringLiteral("%1 has no item %2").arg(name, text)
                                      : QStringLiteral("%1 is not a drop-down").arg(name));
        input::ChooseItem(combo, i);
    }
    if (w) // a handler may have unloaded the screen
        input::MoveFocusAway(w);
    return Step::next();
}

ScriptRunner::Step ScriptRunner::shot(const ScriptCommand& c)
{
    // The whole rest of the line is the file name, so it may hold blanks.
    const QString& file = c.rest;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return Step::failed(QStringLiteral("no display"));
    const qreal dpr = screen->devicePixelRatio();
    // Sized in device pixels: a 1280 by 720 screen at a ratio of 1.5 gives 1920 by 1080. Setting
    // the ratio on the image lets the painter work in the screen's own units.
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
        // Other screens get 0, the top one 1 and anything else 2. The stable sort leaves equal
        // ranks in the order they were listed.
        auto rank = [top](QWidget* w) {
            if (qobject_cast<Window*>(w))
                return w == top ? 1 : 0;
            return 2;
        };
        return rank(a) < rank(b);
    });
    for (QWidget* w : shown)
        p.drawPixmap(w->geometry().topLeft() - screen->geometry().topLeft(), w->grab());
    // Painting must be finished before the image is saved.
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded in memory first, so a failed encoding never reaches the file.
    if (!img.save(&buffer, "PNG") || !WriteLocalFile(file, png))
        return Step::failed(QStringLiteral("cannot write %1").arg(file));
    return Step::next();
}

// Looks at the top once, then queues itself until the name appears or the time is up. The lambdas
// copy the name, since the caller's string may be gone by the next look.
void ScriptRunner::pollTop(const QString& name, qint64 deadline, qint64 realDeadlineMs)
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
            RunAfter(5, this, [=, this] { pollTop(name, deadline, realDeadlineMs); });
            return;
        }
        // Fires timers step by step with a new look after each, so a screen shown briefly is not
        // missed, as it could be in one jump to the deadline.
        if (clock_->fireNext(deadline)) {
            RunAfter(0, this, [=, this] { pollTop(name, deadline, realDeadlineMs); });
            return;
        }
        // No timer is left to fire by the deadline, so the clock makes up the remaining time, and
        // the top gets a last look before the command fails.
        clock_->advance(deadline - clock_->nowMs());
        if (topName() == name) {
            scheduleNext();
            return;
        }
    } else if (real_.elapsed() < realDeadlineMs) {
        RunAfter(10, this, [=, this] { pollTop(name, deadline, realDeadlineMs); });
        return;
    }
    fail(QStringLiteral("%1 did not become the top window (top: %2)")
             .arg(name, topName().isEmpty() ? QStringLiteral("none") : topName()));
}

} // namespace ombrix
