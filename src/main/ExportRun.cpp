/*
 * Runs a command-line export: it finds the disc, prepares the output folder, hands both to
 * ExportArchive together with a progress reporter, then prints a summary and turns the result into
 * an exit code. The disc is resolved before the folder is prepared, so a wrong disc path returns
 * early and leaves the folder alone. The reporter keeps the state of the current stage behind one
 * mutex and redraws the bar from that state whenever a call changes it. Its finish has to come
 * before the summary, so that the bar is wiped from the terminal line first.
 */
#include "main/ExportRun.h"

#include "export/ArchiveExport.h"
#include "platform/DiscFiles.h"
#include "platform/Drives.h"
#include "platform/OutputFolder.h"
#include "platform/RealClock.h"
#include "platform/RealTime.h"
#include "platform/Terminal.h"
#include "platform/TextOutput.h"

#include <QMap>
#include <QMutex>
#include <QMutexLocker>

namespace ombrix {

namespace {

// Progress on standard error: a bar that redraws itself on a terminal (the step, its count,
// and for the videos how far each has come and the time left), plain lines elsewhere.
class ExportReporter : public ExportProgress {
public:
    explicit ExportReporter(bool terminal) : terminal_(terminal) { clock_.start(); }

    void stage(const QString& name, int total) override
    {
        // The public methods take the lock and the private helpers do not. QMutex is not
        // recursive, so a helper that locked again would deadlock.
        QMutexLocker lock(&mutex_);
        clearBar();
        stage_ = name;
        total_ = total;
        done_ = 0;
        current_.clear();
        videos_.clear();
        // The time left is measured from here, so that earlier stages do not slow the estimate.
        stageStartMs_ = clock_.elapsed();
        if (!terminal_)
            PrintError(QStringLiteral("%1: %2 to do\n").arg(name).arg(total));
        drawBar();
    }

    void item(int n, const QString& name) override
    {
        QMutexLocker lock(&mutex_);
        // Items may be reported out of order: after 5, a late 4 leaves the count at 5.
        done_ = std::max(done_, n);
        current_ = name;
        if (stage_ == QLatin1String("videos") && !terminal_)
            PrintError(QStringLiteral("videos: %1/%2 %3 done\n").arg(n).arg(total_).arg(name));
        drawBar();
    }

    void video(const QString& name, qint64 doneMs, qint64 totalMs) override
    {
        QMutexLocker lock(&mutex_);
        videos_[name] = {doneMs, totalMs};
        current_ = name;
        drawBar();
    }

    void note(const QString& text) override
    {
        QMutexLocker lock(&mutex_);
        // The bar is wiped first so that the note starts on a clean line, and drawn again below
        // it.
        clearBar();
        PrintError(QStringLiteral("note: %1\n").arg(text));
        drawBar();
    }

    void finish()
    {
        QMutexLocker lock(&mutex_);
        clearBar();
    }

private:
    // The carriage return goes to the start of the line and the escape sequence erases the rest of
    // it.
    void clearBar()
    {
        if (terminal_)
            PrintError(QStringLiteral("\r\033[K"));
    }

    // Extrapolates from the speed so far. With 4 videos, two seen at 60000 of 120000 ms and 0 of
    // 60000 ms, the two unseen add 90000 ms each, so 60000 of 360000 ms are done. After 20 s that
    // leaves 100 s, shown as 1:40.
    QString timeLeft() const
    {
        qint64 done = 0, total = 0;
        for (const auto& [d, t] : videos_) {
            done += std::min(d, t);
            total += t;
        }
        // Videos not started yet count as long as the average of those seen.
        const int unseen = std::max(0, total_ - int(videos_.size()));
        if (!videos_.isEmpty())
            total += unseen * (total / videos_.size());
        const qint64 elapsed = clock_.elapsed() - stageStartMs_;
        // done is the divisor below, and the first half second says too little about the speed.
        if (done <= 0 || total <= 0 || elapsed < 500)
            return QString();
        const qint64 left = elapsed * (total - done) / done / 1000;
        return QStringLiteral("  about %1:%2 left")
            .arg(left / 60)
            .arg(left % 60, 2, 10, QLatin1Char('0'));
    }

    void drawBar()
    {
        if (!terminal_ || total_ <= 0)
            return;
        constexpr int Width = 24;
        double fraction = double(done_) / total_;
        QString detail = current_;
        if (stage_ == QLatin1String("videos")) {
            qint64 d = 0, t = 0;
            for (const auto& [vd, vt] : videos_) {
                d += std::min(vd, vt);
                t += vt;
            }
            // d / t covers only the videos seen, so it is scaled to all of them: two of ten seen
            // and half done give 0.5 * 2 / 10 = 0.1, or 2 of the 24 marks. The larger value wins,
            // so finished items still count.
            if (t > 0)
                fraction = std::max(fraction, double(d) / t * videos_.size() / total_);
            const auto it = videos_.constFind(current_);
            if (it != videos_.constEnd() && it->second > 0)
                detail +=
                    QStringLiteral(" %1%").arg(100 * std::min(it->first, it->second) / it->second);
            detail += timeLeft();
        }
        // The clamp keeps both repeat counts between 0 and Width.
        const int filled = int(std::clamp(fraction, 0.0, 1.0) * Width);
        PrintError(QStringLiteral("\r\033[K%1 [%2%3] %4/%5 %6")
                       .arg(stage_.leftJustified(6))
                       .arg(QString(filled, QLatin1Char('#')))
                       .arg(QString(Width - filled, QLatin1Char('.')))
                       .arg(done_)
                       .arg(total_)
                       .arg(detail.left(60)));
    }

    const bool terminal_;
    QMutex mutex_;
    Stopwatch clock_;
    QString stage_;
    int total_ = 0;
    // The highest item number reported in this stage.
    int done_ = 0;
    QString current_;
    qint64 stageStartMs_ = 0;
    // Milliseconds done and in total by video name, for the current stage only.
    QMap<QString, std::pair<qint64, qint64>> videos_;
};

} // namespace

int RunExport(const QString& given, const QString& outDir, bool force)
{
    SystemDrives drives;
    const QString root = ResolveDiscRoot(drives, given);
    if (root.isEmpty()) {
        PrintError(given.isEmpty() ? QStringLiteral("ombrix: no catalogue disc found\n")
                                   : QStringLiteral("ombrix: no disc at %1\n").arg(given));
        return 1;
    }
    const std::unique_ptr<DiscFiles> disc = OpenDiscFiles(root);
    // Only Ready goes on. A refused folder returns 2, one that cannot be created returns 1.
    switch (OutputFolder::prepare(outDir, force)) {
    case OutputFolder::Prepared::Ready:
        break;
    case OutputFolder::Prepared::NotEmpty:
        PrintError(
            QStringLiteral("ombrix: %1 is not empty; --force writes into it anyway\n").arg(outDir));
        return 2;
    case OutputFolder::Prepared::NotAFolder:
        PrintError(QStringLiteral("ombrix: %1 is not a folder\n").arg(outDir));
        return 2;
    case OutputFolder::Prepared::CannotCreate:
        PrintError(QStringLiteral("ombrix: cannot create %1\n").arg(outDir));
        return 1;
    }
    const OutputFolder out(outDir);
    ExportReporter reporter(StandardErrorIsTerminal());
    RealClock clock;
    const ExportResult result = ExportArchive(*disc, out, clock.today(), reporter);
    reporter.finish();
    PrintOut(QStringLiteral("%1: %2 files of the disc, %3 files written into %4, %5 note%6%7\n")
                 .arg(root)
                 .arg(result.discFiles)
                 .arg(result.written)
                 .arg(outDir)
                 .arg(result.notes.size())
                 .arg(result.notes.size() == 1 ? "" : "s")
                 .arg(result.ok() ? QString()
                                  : QStringLiteral("; %1 could not be written: %2")
                                        .arg(result.failures.size())
                                        .arg(result.failures.join(QStringLiteral(", ")))));
    // Notes do not affect the exit code, only files that could not be written do.
    return result.ok() ? 0 : 1;
}

} // namespace ombrix
