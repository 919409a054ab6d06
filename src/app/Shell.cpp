/*
 * Holds the program's shared state and platform seams, and turns what happens to them into trace
 * events. Reads, cursor changes, messages and child processes all end in event(), which passes
 * them to the log. Shutting down and starting over share closeEverything(): sounds stop first,
 * then the windows unload. The flags exiting_ and startingOver_ keep those two paths from running
 * inside themselves.
 */
#include "app/Shell.h"

#include "app/EventLog.h"
#include "app/PlayerTrace.h"
#include "app/Screen.h"
#include "app/Screens.h"
#include "app/SoundCue.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/DiscFiles.h"
#include "platform/MediaPlayer.h"
#include "platform/Processes.h"

#include <QApplication>
#include <QCoreApplication>

namespace ombrix {

// windowed_ reads the member options_, since the parameter has been moved from by then; this
// relies on options_ being declared before windowed_.
Shell::Shell(const Seams& seams, RunOptions options, QObject* parent)
    : QObject(parent), seams_(seams), options_(std::move(options)),
      screens_(std::make_unique<Screens>(*this)), windowed_(options_.windowed)
{
    if (SimpleSound* s = simpleSound())
        WirePlayerToTrace(*this, *s);
    if (seams_.dialogs) {
        connect(seams_.dialogs, &Dialogs::answered, this,
                [this](const QString& text, MessageIcon icon, MessageAnswer answer) {
                    event(QStringLiteral("message"),
                          {{QStringLiteral("text"), text},
                           {QStringLiteral("icon"), iconName(icon)},
                           {QStringLiteral("answer"), answerName(answer)}});
                });
    }
    if (seams_.processes) {
        connect(seams_.processes, &Processes::processEvent, this,
                [this](const QString& op, const QString& path, int status) {
                    EventFields f{{QStringLiteral("op"), op},
                                  {QStringLiteral("path"), relativeName(path)}};
                    // Only an "end" event carries a status; for other operations the number is
                    // left out of the trace.
                    if (op == QLatin1String("end"))
                        f.append({QStringLiteral("status"), status});
                    event(QStringLiteral("process"), f);
                });
    }
}

Shell::~Shell()
{
    // Members are destroyed in reverse order of declaration, which would take na_ before screens_.
    // Unloading here lets the windows go while the sound window still exists.
    screens_->unloadAll();
    na_.reset();
}

// The sound window's players are made once and outlive its unload: an unload stops and
// closes them, and the next load opens them again, so a kiosk's start over at the launcher
// neither tears down nor makes again a player's thread.
void Shell::loadSoundWindow()
{
    if (!na_)
        na_ = std::make_unique<NA>(*this);
    na_->load();
}

NA* Shell::soundWindow() const
{
    // After an unload the object is still held in na_, so the loaded() test is what makes callers
    // see null.
    return na_ && na_->loaded() ? na_.get() : nullptr;
}

SimpleSound* Shell::simpleSound() const
{
    return seams_.media ? seams_.media->simpleSound() : nullptr;
}

void Shell::playSimple(const QString& path)
{
    if (SimpleSound* s = simpleSound())
        s->play(PlayerFile(*this, path), path);
}

void Shell::unloadSoundWindow()
{
    if (na_)
        na_->unload();
}

QString Shell::contentPath(const QString& dir, const QString& name) const
{
    // Plain concatenation: dir must bring its own separators. With DataRoot "D:", "\parts\menu\"
    // and "menu_b1.bmp" give "D:\parts\menu\menu_b1.bmp".
    return state.DataRoot + dir + name;
}

QString Shell::resolve(const QString& path) const
{
    return seams_.disc->resolve(path);
}

QString Shell::relativeName(const QString& path) const
{
    return seams_.disc->relative(path);
}

FileBytes Shell::read(const QString& path, qint64 offset, qint64 length) const
{
    FileBytes bytes = seams_.disc->read(path, offset, length);
    // Indexed by the numeric value of the status, so the order must match the enum's values 0, 1
    // and 2; a further status needs a name here, or the lookup runs past the array.
    static const char* const statusNames[] = {"ok", "missing", "unreadable"};
    event(QStringLiteral("read"),
          {{QStringLiteral("file"), relativeName(path)},
           {QStringLiteral("status"), QLatin1String(statusNames[static_cast<int>(bytes.status)])},
           {QStringLiteral("bytes"), static_cast<qint64>(bytes.bytes.size())}});
    return bytes;
}

void Shell::holdPresses(int ms)
{
    // Stored as a deadline, and a new call replaces the old one, even with an earlier time. Called
    // at 5000 with 300, presses are held up to 5299 and act again at 5300.
    pressesHeldUntilMs_ = clock().nowMs() + ms;
}

bool Shell::pressesHeld() const
{
    return pressesHeldUntilMs_ >= 0 && clock().nowMs() < pressesHeldUntilMs_;
}

void Shell::setBusy(bool busy)
{
    // Qt stacks override cursors, so a repeated setBusy(true) would need two restores; acting only
    // on a change keeps one push to one pop.
    if (busy == busy_)
        return;
    busy_ = busy;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }
    event(QStringLiteral("cursor"), {{QStringLiteral("busy"), busy}});
}

void Shell::exitProgram(int code)
{
    // exiting_ is never cleared, so the first exit code wins, also when closing the windows leads
    // back here.
    if (exiting_)
        return;
    exiting_ = true;
    // Whatever plays stops and closes, and every window goes, before the exit is written:
    // it is the last event of a run.
    closeEverything();
    event(QStringLiteral("exit"), {{QStringLiteral("code"), code}});
    if (exitHandler_) {
        exitHandler_(code);
        return;
    }
    QCoreApplication::exit(code);
}

void Shell::closeEverything()
{
    unloadSoundWindow();
    if (SimpleSound* s = simpleSound())
        s->stop();
    screens_->unloadAll();
}

void Shell::startOver(const QString& reason)
{
    if (exiting_ || startingOver_)
        return;
    startingOver_ = true;
    event(QStringLiteral("reset"), {{QStringLiteral("reason"), reason}});
    if (seams_.processes)
        seams_.processes->endAll();
    closeEverything();
    setVideoPlaying(false);
    // Nothing of the last visitor stays: the whole shared state goes, but for where the
    // disc is.
    const QString dataRoot = state.DataRoot;
    const QString cdDrive = state.CdDrive;
    // A fresh AppState resets every field, so a value that must outlast a visitor has to be saved
    // before this line and put back after it, as these two are.
    state = AppState();
    state.DataRoot = dataRoot;
    state.CdDrive = cdDrive;
    pressesHeldUntilMs_ = -1;
    setBusy(false);
    // startingOver_ stays set while the launcher loads, so a reset asked for meanwhile is ignored.
    // With no launcher set, or one that returns false, the program ends with code 1.
    const bool shown = showLauncher_ && showLauncher_();
    startingOver_ = false;
    if (!shown)
        exitProgram(1);
}

void Shell::toggleWindowed()
{
    windowed_ = !windowed_;
    // Hidden screens are in this list too, so one kept loaded under another already has the new
    // placement when it is shown again. The flag is flipped first because placeWindow() goes by
    // it.
    for (Window* w : screens_->loaded()) {
        if (auto* s = qobject_cast<Screen*>(w))
            s->placeWindow();
    }
    // What the top screen became, as the window system has it.
    EventFields f{
        {QStringLiteral("mode"), windowed_ ? QStringLiteral("window") : QStringLiteral("full")}};
    if (Window* top = screens_->topVisible()) {
        f.append({QStringLiteral("top"), top->screenName()});
        f.append({QStringLiteral("fullScreen"), top->isFullScreen()});
        f.append(
            {QStringLiteral("size"), QStringLiteral("%1x%2").arg(top->width()).arg(top->height())});
    }
    event(QStringLiteral("display"), f);
}

void Shell::setVideoPlaying(bool playing)
{
    // Only a real change passes, so a reset with no video running does not emit userInput() here.
    if (playing == videoPlaying_)
        return;
    videoPlaying_ = playing;
    // The idle time counts from the end of a video.
    if (!playing)
        emit userInput();
}

void Shell::event(const QString& ev, const EventFields& fields) const
{
    if (log_)
        log_->write(ev, fields);
}

} // namespace ombrix
