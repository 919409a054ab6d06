/*
 * Runs real shell scripts under .exe names from a temporary disc folder and checks what Processes
 * reports about them: the outcome, the exit status and the events sent to listeners.
 * FolderDiscFiles turns disc-style paths into files, and Processes starts what it finds, either
 * waiting with the event loop running or returning at once. The later tests read /proc to see
 * whether started programs and their children are really gone, so they depend on Linux.
 * SingleInstance is covered here too, with two holders competing for one folder.
 */
#include "support/TestDisc.h"

#include "platform/FolderDiscFiles.h"
#include "platform/Processes.h"
#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::test;

namespace {
// Adds the execute bits to whatever permissions the file already has. With them the system can
// start the script directly through its #! line, whatever its extension.
void executable(TestDisc& disc, const QString& rel, const QByteArray& body)
{
    const QString p = disc.write(rel, body);
    QFile::setPermissions(p, QFile::permissions(p) | QFile::ExeOwner | QFile::ExeUser);
}
} // namespace

TEST(Processes, RunAndWaitStartsARealProcessAndKeepsEventsFlowing)
{
    TestApp();
    TestDisc disc;
    executable(disc, QStringLiteral("demo/Demo1.exe"), "#!/bin/sh\nsleep 0.3\nexit 3\n");
    FolderDiscFiles files(disc.root());
    Processes procs(files);
    QStringList events;
    QObject::connect(
        &procs, &Processes::processEvent,
        [&](const QString& op, const QString&, int st) { events << op + QString::number(st); });
    bool ticked = false;
    // The timer is due after 50 ms, well inside the script's sleep of 300 ms. It can fire only if
    // runAndWait processes events while it waits; a blocking wait would return with ticked still
    // false.
    QTimer::singleShot(50, [&] { ticked = true; }); // the interface stays alive meanwhile
    qint64 pid = 0;
    quint32 status = 0;
    // The path differs from the file on disk in case and in its separators, so finding
    // demo/Demo1.exe takes a lookup that ignores case and accepts backslashes.
    EXPECT_EQ(procs.runAndWait(
                  disc.root() + "\\DEMO\\demo1.EXE", [&](qint64 p) { pid = p; }, &status),
              Processes::Outcome::Started);
    EXPECT_GT(pid, 0);
    EXPECT_EQ(status, 3u);
    EXPECT_TRUE(ticked);
    EXPECT_EQ(events, (QStringList{"start0", "end3"}));
}

TEST(Processes, WindowsProgramsNeedARunner)
{
    TestApp();
    TestDisc disc;
    // The explicit length of 4 keeps the zero byte, at which a plain string constructor would
    // stop. A file starting with MZ is a Windows program, which the system cannot start as it does
    // the #! scripts of the other tests.
    disc.write(QStringLiteral("setup/setup.exe"), QByteArray("MZ\x90\0", 4) + QByteArray(60, 0));
    // A runner that records the program it was given and ends with 7.
    executable(disc, QStringLiteral("runner.sh"),
               "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/ran.txt\"\nexit 7\n");
    FolderDiscFiles files(disc.root());
    // Where wine is installed, a Processes without a configured runner need not end in NoRunner,
    // so this is checked only where wine is absent.
    if (QStandardPaths::findExecutable(QStringLiteral("wine")).isEmpty()) {
        Processes bare(files);
        EXPECT_EQ(bare.runAndWait(QStringLiteral("\\setup\\setup.exe"), {}, nullptr),
                  Processes::Outcome::NoRunner);
    }
    Processes withRunner(files, {QDir(disc.root()).filePath("runner.sh")});
    quint32 status = 0;
    EXPECT_EQ(withRunner.runAndWait(QStringLiteral("\\setup\\setup.exe"), {}, &status),
              Processes::Outcome::Started);
    // The 7 is the runner's own exit code, handed back as the status of the program it ran.
    EXPECT_EQ(status, 7u);
    QFile ran(QDir(disc.root()).filePath("ran.txt"));
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    // The runner gets the program's real path as its first argument, with forward slashes, not the
    // disc path the caller gave. Trimming drops the newline that echo adds.
    EXPECT_EQ(ran.readAll().trimmed(), QDir(disc.root()).filePath("setup/setup.exe").toUtf8());
}

TEST(Processes, MissingProgramsAndPathsOutsideTheDiscDoNotStart)
{
    TestApp();
    TestDisc disc;
    FolderDiscFiles files(disc.root());
    Processes procs(files);
    EXPECT_EQ(procs.start(QStringLiteral("\\setup\\setup.exe")), Processes::Outcome::Missing);
    // The path climbs two folders above the disc root, where a real shell may well exist. It is
    // reported as missing, just like a file that is not on the disc.
    EXPECT_EQ(procs.start(QStringLiteral("\\..\\..\\bin\\sh")), Processes::Outcome::Missing);
}

TEST(SingleInstance, ASecondHolderIsRefusedUntilTheFirstEnds)
{
    QTemporaryDir dir;
    auto first = std::make_unique<SingleInstance>(dir.path());
    ASSERT_TRUE(first->acquire());
    SingleInstance second(dir.path());
    EXPECT_FALSE(second.acquire());
    // Destroying the first holder releases the folder, and the same second object that was refused
    // may then try again.
    first.reset();
    EXPECT_TRUE(second.acquire());
}

TEST(Processes, ProgramsNamedByDiscDataStayInsideTheirFolder)
{
    TestApp();
    TestDisc disc;
    executable(disc, QStringLiteral("demo/ok.exe"), "#!/bin/sh\nexit 0\n");
    executable(disc, QStringLiteral("demo/sub/deep.exe"), "#!/bin/sh\nexit 0\n");
    executable(disc, QStringLiteral("game/gamerobo.exe"), "#!/bin/sh\nexit 0\n");
    // The link's own path lies in demo but its target lies in game, so comparing path text alone
    // would wrongly accept it.
    QFile::link(QDir(disc.root()).filePath("game/gamerobo.exe"),
                QDir(disc.root()).filePath("demo/link.exe"));
    FolderDiscFiles files(disc.root());
    Processes procs(files);
    const QString demo = disc.root() + QStringLiteral("\\demo");
    struct Case {
        const char* name;
        bool inside;
    };
    // Being inside is about the place and not about existence, so missing.exe passes. Paths with .
    // or .. parts are refused even where they lead back into the folder, as ..\demo\ok.exe does.
    for (const Case& c : {Case{"ok.exe", true}, Case{"OK.EXE", true}, Case{"sub\\deep.exe", true},
                          Case{"missing.exe", true}, Case{"..\\game\\gamerobo.exe", false},
                          Case{"sub\\..\\..\\game\\gamerobo.exe", false}, Case{".\\ok.exe", false},
                          Case{"link.exe", false}, Case{"..\\demo\\ok.exe", false}}) {
        SCOPED_TRACE(c.name);
        const QString path = demo + QLatin1Char('\\') + QLatin1String(c.name);
        EXPECT_EQ(procs.isInside(path, demo), c.inside);
    }
    // demox begins with the same letters as demo, so a bare prefix comparison would let it
    // through. The folder itself does not count as inside either.
    EXPECT_FALSE(procs.isInside(disc.root() + QStringLiteral("\\demox\\ok.exe"), demo));
    EXPECT_FALSE(procs.isInside(demo, demo));

    QStringList events;
    QObject::connect(&procs, &Processes::processEvent,
                     [&](const QString& op, const QString&, int) { events << op; });
    EXPECT_EQ(
        procs.runAndWait(demo + QStringLiteral("\\..\\game\\gamerobo.exe"), {}, nullptr, demo),
        Processes::Outcome::Outside);
    // A refused program gives a single fail event and no start.
    EXPECT_EQ(events, QStringList{"fail"});
    // Starts at 9 so that the 0 expected below proves the status was written.
    quint32 status = 9;
    EXPECT_EQ(procs.runAndWait(demo + QStringLiteral("\\ok.exe"), {}, &status, demo),
              Processes::Outcome::Started);
    EXPECT_EQ(status, 0u);
}

namespace {

// A program that starts a child of its own and waits for it; each writes its process id
// into a file beside the program. A child that ignores SIGTERM can only be ended by force.
QByteArray parentAndChild(bool childIgnoresTerm)
{
    // The trap is set before the child writes its process id, so once child.pid exists the child
    // already ignores SIGTERM.
    const QByteArray trap = childIgnoresTerm ? "trap '' TERM; " : "";
    return "#!/bin/sh\n"
           "dir=$(dirname \"$0\")\n"
           "sh -c '" + trap + "echo $$ > \"$1/child.pid\"; while :; do sleep 1; done' sh \"$dir\" &\n"
           "echo $$ > \"$dir/parent.pid\"\n"
           "wait\n";
}

// Whether process pid still runs (a zombie that nobody has reaped yet does not).
bool runs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The line reads like "42 (sh) S 1 ...", with the state two places after the closing bracket.
    // The name in brackets may itself contain a bracket, hence the search from the end.
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && close + 2 < line.size() && line.at(close + 2) != 'Z';
}

qint64 pidIn(const QString& file)
{
    QFile f(file);
    // Polls for up to 2 seconds (200 times 10 ms), since the script writes its file some time
    // after it was started. If no file appears the result is 0, for which runs() is false, so the
    // caller's check fails.
    for (int i = 0; i < 200 && !f.exists(); ++i)
        QThread::msleep(10);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().trimmed().toLongLong();
}

} // namespace

// Ending every started program takes what they started with them, asked first and then by
// force; a wait for one of them returns as abandoned, so that its caller goes no further.
TEST(Processes, EndAllEndsProgramsWithTheirChildren)
{
    TestApp();
    for (const bool ignoresTerm : {false, true}) {
        SCOPED_TRACE(ignoresTerm ? "child ignores SIGTERM" : "child obeys SIGTERM");
        TestDisc disc;
        executable(disc, QStringLiteral("demo/game.exe"), parentAndChild(ignoresTerm));
        FolderDiscFiles files(disc.root());
        Processes procs(files);
        QStringList events;
        QObject::connect(&procs, &Processes::processEvent,
                         [&](const QString& op, const QString&, int) { events << op; });
        qint64 parent = 0;
        qint64 child = 0;
        // Queued before the wait begins, this runs from the event loop inside runAndWait, so
        // endAll is called while that wait is still on the stack. Reading both ids first makes
        // sure that parent and child are up before they are ended.
        QTimer::singleShot(0, [&] {
            parent = pidIn(disc.root() + "/demo/parent.pid");
            child = pidIn(disc.root() + "/demo/child.pid");
            EXPECT_TRUE(runs(parent));
            EXPECT_TRUE(runs(child));
            procs.endAll(300);
        });
        quint32 status = 0;
        EXPECT_EQ(procs.runAndWait(QStringLiteral("\\demo\\game.exe"), {}, &status),
                  Processes::Outcome::Abandoned);
        EXPECT_GT(parent, 0);
        EXPECT_GT(child, 0);
        EXPECT_FALSE(runs(parent));
        EXPECT_FALSE(runs(child));
        EXPECT_EQ(procs.running(), 0);
        // An abandoned wait still sends the end event, so listeners see each start matched.
        EXPECT_EQ(events, (QStringList{"start", "end"}));
    }
}

// A program started without waiting (the installer) ends the same way.
TEST(Processes, EndAllEndsProgramsStartedWithoutWaiting)
{
    TestApp();
    TestDisc disc;
    executable(disc, QStringLiteral("setup/setup.exe"), parentAndChild(true));
    FolderDiscFiles files(disc.root());
    Processes procs(files);
    ASSERT_EQ(procs.start(QStringLiteral("\\setup\\setup.exe")), Processes::Outcome::Started);
    // start() has returned without waiting, so the polling in pidIn is what gives the script time
    // to come up.
    const qint64 parent = pidIn(disc.root() + "/setup/parent.pid");
    const qint64 child = pidIn(disc.root() + "/setup/child.pid");
    ASSERT_TRUE(runs(parent));
    ASSERT_TRUE(runs(child));
    procs.endAll(300);
    EXPECT_FALSE(runs(parent));
    EXPECT_FALSE(runs(child));
    // Ending nothing is harmless.
    procs.endAll(300);
}
