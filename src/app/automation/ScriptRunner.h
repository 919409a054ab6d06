#pragma once

#include "app/automation/Script.h"
#include "platform/RealTime.h"

#include <QEvent>
#include <QObject>
#include <QPointF>
#include <QPointer>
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
    enum class Result { Next, Async, Fail };

    void step();
    // The next command from standard input; false at its end.
    bool readInputCommand();
    void scheduleNext(int ms = 0);
    Result run(const ScriptCommand& c, QString* error);
    void fail(const QString& text);
    void finish(int code);

    QWidget* topWidget() const;
    Window* topWindow() const;
    // Where a command's target lies, in the top window's pixels.
    bool targetPoint(const QStringList& args, int* used, QPointF* point, QString* error);
    void sendMouse(QEvent::Type type, const QPointF& windowPos, Qt::MouseButton button);
    bool sendKeys(const QString& keys, QString* error);
    void waitFor(const QString& name, qint64 deadline, qint64 realDeadlineMs);
    bool shot(const QString& file, QString* error);
    void moveFocusAway(QWidget* w);
    // Gives w the keyboard focus, as a click on it would.
    bool focusOn(QWidget* w, QString* error);
    // Text as a user types it: key events for what a key produces, an input-method commit
    // for the rest (Japanese), so maximum lengths, validators and key handlers all run.
    void typeText(QWidget* w, const QString& text);
    // Picks item i of a drop-down through its own list, as a user does.
    void chooseItem(class ComboBox* combo, int i);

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
