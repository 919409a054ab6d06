#pragma once

#include "app/automation/Script.h"
#include "platform/RealTime.h"

#include <QEvent>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <memory>

class QWidget;

namespace ombrix {

class Dialogs;
class ScriptedDialogs;
class Shell;
class VirtualClock;
class Window;

// Drives the program from a script, one command at a time, acting on the topmost visible
// window (a screen, the launcher, or an open question box) through real input events.
// A failing or unknown command writes an error event and ends the program with code 3;
// the end of the script ends it with 0.
class ScriptRunner : public QObject {
    Q_OBJECT
public:
    // clock: the virtual clock when time is virtual, else null (real time).
    ScriptRunner(Script script, VirtualClock* clock);
    ~ScriptRunner() override;

    // The message boxes the script answers; the runner keeps a pointer to them.
    std::unique_ptr<Dialogs> makeDialogs();

    void start(Shell& shell);
    // Stops running commands (the program is ending).
    void halt() { finished_ = true; }

    // The name of the top window: a screen's name, or "MessageBox".
    QString topName() const;

private:
    // What a command did: the next one is already queued (or runs at once), it queues the
    // next one itself when it is done, or it failed and says why.
    struct Step {
        enum class Kind { Next, Later, Fail } kind = Kind::Next;
        QString error;
        static Step next() { return {}; }
        static Step later() { return {Kind::Later, {}}; }
        static Step failed(QString why) { return {Kind::Fail, std::move(why)}; }
    };
    // Where a command's target lies in the top window's pixels, and how many of its words
    // named it; or why there is no such place.
    struct Target {
        QPointF point;
        int used = 0;
        QString error;
    };
    struct Command;
    static const Command* findCommand(const QString& verb);

    void step();
    // The next command from standard input; false at its end.
    bool readInputCommand();
    void scheduleNext(int ms = 0);
    Step run(const ScriptCommand& c);
    void fail(const QString& text);
    void finish(int code);

    // The commands (one a row of the table in ScriptRunner.cpp).
    Step wait(const ScriptCommand& c);
    Step waitFor(const ScriptCommand& c);
    Step expect(const ScriptCommand& c);
    Step dump(const ScriptCommand& c);
    Step shot(const ScriptCommand& c);
    Step answer(const ScriptCommand& c);
    Step key(const ScriptCommand& c);
    Step mouse(const ScriptCommand& c);
    Step tap(const ScriptCommand& c);
    Step input(const ScriptCommand& c);

    QWidget* topWidget() const;
    Window* topWindow() const;
    Target targetPoint(const QStringList& args) const;
    void sendMouse(QEvent::Type type, const QPointF& windowPos, Qt::MouseButton button);
    void pollTop(const QString& name, qint64 deadline, qint64 realDeadlineMs);

    Script script_;
    VirtualClock* clock_;
    Shell* shell_ = nullptr;
    ScriptedDialogs* dialogs_ = nullptr;
    std::size_t next_ = 0;
    bool finished_ = false;
    int currentLine_ = 0;
    int inputLines_ = 0;        // lines read from standard input so far
    QPointer<QWidget> grabber_; // the widget that got the last button down
    Stopwatch real_;
};

} // namespace ombrix
