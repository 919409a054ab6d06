#pragma once
// The catalogue's seams on a test disc: virtual time, silent players, recorded messages and
// events. Screens built on it run exactly as in the program, only faster than real time.

#include "support/TestDisc.h"

#include "app/EventLog.h"
#include "app/Screens.h"
#include "app/Shell.h"
#include "platform/Dialogs.h"
#include "platform/FolderDiscFiles.h"
#include "platform/Processes.h"
#include "platform/RecordingPrinter.h"
#include "platform/SilentPlayer.h"
#include "platform/VirtualClock.h"

#include <QJsonObject>
#include <QStringList>
#include <deque>
#include <memory>
#include <optional>

namespace ombrix::test {

struct Message {
    QString text;
    MessageIcon icon;
};

class RecordingDialogs : public Dialogs {
public:
    std::vector<Message> shown;
    std::deque<MessageAnswer> answers; // for question boxes; Ok when empty
    MessageAnswer message(const QString& text, MessageIcon icon, bool okCancel) override
    {
        shown.push_back({text, icon});
        MessageAnswer a = MessageAnswer::Ok;
        if (okCancel && !answers.empty()) {
            a = answers.front();
            answers.pop_front();
        }
        emit answered(text, icon, a);
        return a;
    }
};

class RecordingLog : public EventLog {
public:
    explicit RecordingLog(const Clock& clock) : clock_(clock) {}
    std::vector<QJsonObject> events;
    void write(const QString& ev, const EventFields& fields) override
    {
        QJsonObject o{{QStringLiteral("t"), clock_.nowMs()}, {QStringLiteral("ev"), ev}};
        for (const auto& [k, v] : fields)
            o[k] = v;
        events.push_back(o);
    }
    // Events of one kind, each as "op file" / "name op" text, for compact expectations.
    QStringList lines(const QString& ev) const
    {
        QStringList out;
        for (const QJsonObject& o : events) {
            if (o[QStringLiteral("ev")].toString() != ev)
                continue;
            if (ev == QLatin1String("media"))
                out << o[QStringLiteral("player")].toString() + QLatin1Char(' ') +
                           o[QStringLiteral("op")].toString() + QLatin1Char(' ') +
                           o[QStringLiteral("file")].toString();
            else if (ev == QLatin1String("screen"))
                out << o[QStringLiteral("name")].toString() + QLatin1Char(' ') +
                           o[QStringLiteral("op")].toString();
            else if (ev == QLatin1String("cursor"))
                out << (o[QStringLiteral("busy")].toBool() ? QStringLiteral("busy")
                                                           : QStringLiteral("default"));
            else
                out << o[QStringLiteral("op")].toString();
        }
        return out;
    }
    // Time of the first event matching ev and the given field values.
    std::optional<qint64> timeOf(const QString& ev, const QString& key, const QString& value,
                                 const QString& key2 = {}, const QString& value2 = {}) const
    {
        for (const QJsonObject& o : events)
            if (o[QStringLiteral("ev")].toString() == ev && o[key].toString() == value &&
                (key2.isEmpty() || o[key2].toString() == value2))
                return o[QStringLiteral("t")].toInteger();
        return std::nullopt;
    }
    void clear() { events.clear(); }

private:
    const Clock& clock_;
};

class Harness {
public:
    explicit Harness(TestDisc& disc, RunOptions options = {})
        : disc_(disc), files(disc.root()), backend(clock), processes(files), log(clock)
    {
        TestApp();
        clock.setSettle([] {});
        Shell::Seams seams{&clock, &backend, &files, &dialogs, &processes, &printer};
        shell = std::make_unique<Shell>(seams, options);
        shell->state.DataRoot = disc.root();
        shell->state.CdDrive = disc.root();
        shell->setEventLog(&log);
        shell->setExitHandler([this](int code) { exitCode = code; });
    }
    // Runs on another disc folder (the generated sample disc) instead of the test disc.
    void useDisc(const QString& root)
    {
        files = FolderDiscFiles(root);
        shell->state.DataRoot = root;
        shell->state.CdDrive = root;
    }
    ~Harness()
    {
        shell->screens().unloadAll();
        shell.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TestDisc& disc_;
    VirtualClock clock;
    FolderDiscFiles files;
    SilentBackend backend;
    RecordingDialogs dialogs;
    Processes processes;
    RecordingPrinter printer; // the print window draws here, never on a real printer
    RecordingLog log;
    std::unique_ptr<Shell> shell;
    std::optional<int> exitCode;
};

} // namespace ombrix::test
