/*
 * Runs programs that lie on the disc and keeps hold of them until they end. Both start and
 * runAndWait get a real path from disc_, pick a command with commandFor, build the process with
 * makeProcess and report through processEvent; start leaves the end to a finished handler, while
 * runAndWait sits in a nested event loop. Each child leads its own process group, and track puts
 * it in live_, which endAll walks to end whole groups. endAll marks the processes it ends, and by
 * that mark a waiting runAndWait knows to return Abandoned.
 */
#include "platform/Processes.h"

#include "platform/DiscFiles.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <memory>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace ombrix {

QStringList Processes::SplitCommand(const QString& command)
{
    return QProcess::splitCommand(command);
}

Processes::Processes(const DiscFiles& disc, QStringList exeRunner, QObject* parent)
    : QObject(parent), disc_(disc), exeRunner_(std::move(exeRunner))
{
}

QStringList Processes::commandFor(const QString& realPath, Outcome* why) const
{
    QFile f(realPath);
    if (!f.open(QIODevice::ReadOnly)) {
        *why = Outcome::Missing;
        return {};
    }
    // The content decides, not the file's name. A file shorter than four bytes just gives a
    // shorter head.
    const QByteArray head = f.read(4);
    if (head.startsWith("MZ")) {
        QStringList runner = exeRunner_;
        if (runner.isEmpty()) {
            const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
            if (!wine.isEmpty())
                runner << wine;
        }
        if (runner.isEmpty()) {
            *why = Outcome::NoRunner;
            return {};
        }
        *why = Outcome::Started;
        // With the runner "wine" and the file /tmp/a.exe the command is "wine", "/tmp/a.exe";
        // arguments of the runner itself stay in front of the path.
        return runner << realPath;
    }
    *why = Outcome::Started;
    return {realPath};
}

namespace {

QProcess* makeProcess(const QStringList& cmd, const QString& realPath, QObject* parent)
{
    auto* p = new QProcess(parent);
    p->setProgram(cmd.first());
    p->setArguments(cmd.mid(1));
    // Relative file names used by the program are looked up beside it, not in the catalogue's own
    // working directory.
    p->setWorkingDirectory(QFileInfo(realPath).absolutePath());
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    // A group of its own, so that the program and whatever it starts can be ended together.
    p->setChildProcessModifier([] { ::setpgid(0, 0); });
    return p;
}

// Whether anything of process group pgid is still there.
bool groupAlive(pid_t pgid)
{
    // Signal 0 delivers nothing and only tests whether the group exists. EPERM means that it does,
    // but may not be signalled.
    return ::kill(-pgid, 0) == 0 || errno == EPERM;
}

constexpr int GroupPollMs = 20;
constexpr const char* EndedByUs = "ombrixEndedByUs";

int statusOf(const QProcess& p)
{
    // A program ended by a signal has no exit code of its own and counts as 255.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : 255;
}

} // namespace

Processes::Outcome Processes::start(const QString& path)
{
    // From a disc image the program runs from a private copy, which goes when it ends.
    const LocalProgram program = disc_.localProgram(path);
    const QString real = program.path;
    Outcome why = Outcome::Missing;
    const QStringList cmd = real.isEmpty() ? QStringList() : commandFor(real, &why);
    if (cmd.isEmpty()) {
        emit processEvent(QStringLiteral("fail"), path, -1);
        return why;
    }
    QProcess* p = makeProcess(cmd, real, this);
    // The handler holds program.copy, so the private copy stays as long as this connection does,
    // and that goes with the QProcess.
    connect(p, &QProcess::finished, this, [this, p, path, copy = program.copy] {
        --running_;
        emit processEvent(QStringLiteral("end"), path, statusOf(*p));
        p->deleteLater();
    });
    p->start();
    if (!p->waitForStarted(5000)) {
        emit processEvent(QStringLiteral("fail"), path, -1);
        p->deleteLater();
        return Outcome::FailedToStart;
    }
    // Counted only once the start is confirmed; the finished handler takes the count down again.
    ++running_;
    track(p);
    emit processEvent(QStringLiteral("start"), path, 0);
    return Outcome::Started;
}

void Processes::track(QProcess* process)
{
    // Entries whose QProcess has been deleted have turned null. Dropping them here keeps the list
    // from growing with each program started.
    live_.removeAll(nullptr);
    live_.append(process);
}

void Processes::endAll(int graceMs)
{
    QList<pid_t> groups;
    for (const QPointer<QProcess>& p : std::as_const(live_)) {
        if (!p || p->state() == QProcess::NotRunning)
            continue;
        // The child made itself a group leader, so its process id is also the group's id, and the
        // negative id signals the whole group.
        const auto pid = static_cast<pid_t>(p->processId());
        if (pid <= 0)
            continue;
        // Set before the signal goes out, so that runAndWait finds the mark however quickly the
        // program ends.
        p->setProperty(EndedByUs, true);
        groups.append(pid);
        ::kill(-pid, SIGTERM);
    }
    // The grace time runs for all groups at once. The leaders are waited for through their
    // QProcess (which reaps them); what they started is looked for by group.
    QElapsedTimer waited;
    waited.start();
    for (const QPointer<QProcess>& p : std::as_const(live_)) {
        // With 2000 ms of grace, a first leader that takes 1500 leaves 500 for the next. The lower
        // bound of 0 matters: a wait of -1 would have no time limit.
        if (p && p->state() != QProcess::NotRunning)
            p->waitForFinished(static_cast<int>(std::max<qint64>(0, graceMs - waited.elapsed())));
    }
    for (pid_t g : std::as_const(groups)) {
        // What a leader started is no child of the catalogue and sends it no signal on ending, so
        // the group is polled.
        while (groupAlive(g) && waited.elapsed() < graceMs)
            QThread::msleep(GroupPollMs);
        if (groupAlive(g))
            ::kill(-g, SIGKILL);
    }
    // Leaders that had to be killed are still to be reaped.
    for (const QPointer<QProcess>& p : std::as_const(live_)) {
        if (p && p->state() != QProcess::NotRunning)
            p->waitForFinished(graceMs);
    }
    live_.removeAll(nullptr);
}

bool Processes::isInside(const QString& path, const QString& folder) const
{
    const auto isSeparator = [](QChar c) {
        return c == QLatin1Char('\\') || c == QLatin1Char('/');
    };
    QString base = folder;
    while (!base.isEmpty() && isSeparator(base.back()))
        base.chop(1);
    // The character after the folder must be a separator: for the folder D:\Game, D:\Game\run.exe
    // passes, while D:\Games\run.exe has an "s" there and is refused. The folder itself is not
    // inside either.
    if (base.isEmpty() || !path.startsWith(base, Qt::CaseInsensitive) ||
        path.size() <= base.size() || !isSeparator(path.at(base.size())))
        return false;
    const QStringList steps =
        path.mid(base.size() + 1).split(QRegularExpression(QStringLiteral("[\\\\/]")));
    // An empty step comes from a doubled or trailing separator and is refused like the dots.
    for (const QString& step : steps)
        if (step.isEmpty() || step == QLatin1String(".") || step == QLatin1String(".."))
            return false;
    // A link inside the folder may still point elsewhere on the disc.
    if (disc_.resolve(path).isEmpty())
        return true;
    const QString dir = disc_.canonicalPath(base);
    const QString file = disc_.canonicalPath(path);
    // Were an empty dir let through, the prefix would be a bare "/", which every absolute path
    // begins with.
    return !dir.isEmpty() && file.startsWith(dir + QLatin1Char('/'));
}

Processes::Outcome Processes::runAndWait(const QString& path,
                                         const std::function<void(qint64)>& started,
                                         quint32* exitStatus, const QString& within)
{
    if (!within.isEmpty() && !isInside(path, within)) {
        emit processEvent(QStringLiteral("fail"), path, -1);
        return Outcome::Outside;
    }
    // From a disc image the program runs from a private copy, removed after the run.
    const LocalProgram program = disc_.localProgram(path);
    const QString real = program.path;
    Outcome why = Outcome::Missing;
    const QStringList cmd = real.isEmpty() ? QStringList() : commandFor(real, &why);
    if (cmd.isEmpty()) {
        emit processEvent(QStringLiteral("fail"), path, -1);
        return why;
    }
    // Without a parent, the process belongs to this call and is destroyed on every way out.
    std::unique_ptr<QProcess> owned(makeProcess(cmd, real, nullptr));
    QProcess& p = *owned;
    QEventLoop loop;
    // Connected before the start, so that an early end is not missed.
    connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    p.start();
    if (!p.waitForStarted(5000)) {
        emit processEvent(QStringLiteral("fail"), path, -1);
        return Outcome::FailedToStart;
    }
    emit processEvent(QStringLiteral("start"), path, 0);
    track(&p);
    if (started)
        started(p.processId());
    ++running_;
    // The program may have ended while started ran. Its quit would then have come before exec, and
    // the loop would wait for a signal already gone.
    if (p.state() != QProcess::NotRunning)
        loop.exec();
    --running_;
    if (p.state() != QProcess::NotRunning) {
        // The wait was cut short: the whole program is ending.
        const auto pid = static_cast<pid_t>(p.processId());
        p.kill();
        if (pid > 0)
            ::kill(-pid, SIGKILL);
        p.waitForFinished(1000);
        return Outcome::Abandoned;
    }
    const int status = statusOf(p);
    // Written only when the program has ended; the returns above leave the caller's value alone.
    if (exitStatus)
        *exitStatus = static_cast<quint32>(status);
    emit processEvent(QStringLiteral("end"), path, status);
    // Ended from here (the catalogue started over): the caller goes no further.
    if (p.property(EndedByUs).toBool())
        return Outcome::Abandoned;
    return Outcome::Started;
}

} // namespace ombrix
