#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ombrix {

class DiscFiles;

// Starts the programs that lie on the disc. Native programs (ELF, "#!" scripts) run
// directly; Windows programs ("MZ") run through a runner: --exe-runner's command, else
// wine when it is on PATH. Arguments are passed as a list, never through a shell.
class Processes : public QObject {
    Q_OBJECT
public:
    // Splits a command line such as --exe-runner's into program and arguments.
    static QStringList SplitCommand(const QString& command);

    // Outside: the path leads out of the folder it had to stay in. Abandoned: the catalogue
    // is ending while the program still runs; the program is ended with it.
    enum class Outcome { Started, Missing, NoRunner, FailedToStart, Outside, Abandoned };

    // exeRunner: the command (program and arguments) that runs a Windows program named
    // after it; empty means "wine if installed".
    Processes(const DiscFiles& disc, QStringList exeRunner = {}, QObject* parent = nullptr);

    // Starts path (spelt as the disc's data spell it, resolved on the disc) without
    // waiting for it.
    Outcome start(const QString& path);

    // Starts path and waits until it has ended, handling window events meanwhile (a
    // nested event loop, no polling). started runs once the process id is known. Returns
    // the outcome; exitStatus receives the program's status when it ran. With within set
    // (a folder spelt like path), a path that would lead out of that folder is refused.
    Outcome runAndWait(const QString& path, const std::function<void(qint64 pid)>& started,
                       quint32* exitStatus, const QString& within = QString());

    // Whether path names something inside folder (both spelt as the disc's data spell them):
    // no "." or ".." steps after the folder, and no link that leads out of it. A path that
    // names nothing yet can still be inside.
    bool isInside(const QString& path, const QString& folder) const;

    // How a program file would be run: the program and its arguments; empty when it can't.
    QStringList commandFor(const QString& realPath, Outcome* why) const;

    // Programs started here that have not ended yet.
    int running() const { return running_; }

    // Ends every program started here that still runs, with everything it started in turn:
    // each runs in a process group of its own, which is first asked to end (SIGTERM) and,
    // when anything of it is still there after graceMs, ended by force (SIGKILL). A wait for
    // one of them (runAndWait) then returns Abandoned.
    void endAll(int graceMs = DefaultGraceMs);
    static constexpr int DefaultGraceMs = 2000;

signals:
    // op: start, end or fail; path as spelt by the caller.
    void processEvent(const QString& op, const QString& path, int status);

private:
    const DiscFiles& disc_;
    QStringList exeRunner_;
    void track(QProcess* process);
    // The live programs, each the leader of its own process group.
    QList<QPointer<QProcess>> live_;
    int running_ = 0;
};

} // namespace ombrix
