/*
 * Turns the result of a disc check into a table and summary for people or JSON for programs, and
 * runs the check for the command line. RunDiscCheck resolves and opens the disc, lets CheckDisc do
 * the work and passes the one result to the formatting functions. Those only read it and return
 * text, while printing and the exit code stay in RunDiscCheck. Progress goes out through
 * PrintError and the report through PrintOut, which keeps the two apart.
 */
#include "main/DiscCheckReport.h"

#include "platform/DiscFiles.h"
#include "platform/Drives.h"
#include "platform/Terminal.h"
#include "platform/TextOutput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ombrix {

namespace {

using Severity = CheckedFile::Severity;

QString severityName(Severity s)
{
    switch (s) {
    case Severity::Fine:
        return QStringLiteral("ok");
    case Severity::Note:
        return QStringLiteral("note");
    case Severity::Problem:
        return QStringLiteral("problem");
    }
    // Reached only by a value outside the enum, since the switch covers each enumerator.
    return QString();
}

} // namespace

QString DiscCheckTable(const DiscCheckResult& result)
{
    // The rows point into result.files, which stays unchanged for the whole call.
    QList<const CheckedFile*> rows;
    // One pass for each level puts problems ahead of notes and keeps the order of checking within
    // each group. Files that are fine get no row.
    for (Severity s : {Severity::Problem, Severity::Note})
        for (const CheckedFile& f : result.files)
            if (f.severity == s)
                rows << &f;
    if (rows.isEmpty())
        return QString();
    // The starting widths are the lengths of the headings STATUS, KIND and FILE, so a column is
    // never narrower than its title.
    int wStatus = 6, wKind = 4, wPath = 4;
    for (const CheckedFile* f : rows) {
        wStatus = std::max(wStatus, int(f->status.size()));
        wKind = std::max(wKind, int(f->kind.size()));
        wPath = std::max(wPath, int(f->path.size()));
    }
    QString out;
    auto row = [&](const QString& sev, const QString& status, const QString& kind,
                   const QString& path, const QString& detail) {
        // The level column can be fixed at 8, as its longest word, "problem", has 7 letters.
        out += sev.leftJustified(8) + status.leftJustified(wStatus + 2) +
               kind.leftJustified(wKind + 2) + path.leftJustified(wPath + 2) + detail;
        // Removes the padding left by an empty detail. The loop cannot reach an earlier row,
        // because that one ends in a line break.
        while (out.endsWith(QLatin1Char(' ')))
            out.chop(1);
        out += QLatin1Char('\n');
    };
    row(QStringLiteral("LEVEL"), QStringLiteral("STATUS"), QStringLiteral("KIND"),
        QStringLiteral("FILE"), QStringLiteral("DETAIL"));
    for (const CheckedFile* f : rows)
        row(severityName(f->severity), f->status, f->kind, f->path, f->detail);
    return out;
}

QString DiscCheckSummary(const DiscCheckResult& result)
{
    const int problems = result.count(Severity::Problem);
    const int notes = result.count(Severity::Note);
    return QStringLiteral("%1 files checked: %2 problem%3, %4 note%5; the disc is %6.\n")
        .arg(result.files.size())
        .arg(problems)
        .arg(problems == 1 ? "" : "s")
        .arg(notes)
        .arg(notes == 1 ? "" : "s")
        .arg(result.complete() ? QStringLiteral("complete") : QStringLiteral("not complete"));
}

QByteArray DiscCheckJson(const QString& disc, const DiscCheckResult& result)
{
    QJsonArray files;
    for (const CheckedFile& f : result.files)
        files.append(QJsonObject{{"path", f.path},
                                 {"kind", f.kind},
                                 {"status", f.status},
                                 {"level", severityName(f.severity)},
                                 {"detail", f.detail}});
    const QJsonObject o{{"disc", disc},
                        {"complete", result.complete()},
                        {"checked", int(result.files.size())},
                        {"problems", result.count(Severity::Problem)},
                        {"notes", result.count(Severity::Note)},
                        {"files", files}};
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

int RunDiscCheck(const QString& given, bool json)
{
    SystemDrives drives;
    const QString root = ResolveDiscRoot(drives, given);
    const std::unique_ptr<DiscFiles> disc = OpenDiscFiles(root);
    // JSON output turns the progress line off even on a terminal.
    const bool terminal = !json && StandardErrorIsTerminal();
    const DiscCheckResult result =
        CheckDisc(*disc, [terminal](int n, int total, const QString& file) {
            // The carriage return and the erase sequence clear the line first, so a short name
            // leaves no remains of a longer one.
            if (terminal)
                PrintError(QStringLiteral("\r\033[Kchecking %1/%2 %3").arg(n).arg(total).arg(file));
        });
    if (terminal)
        PrintError(QStringLiteral("\r\033[K"));
    if (json) {
        PrintOut(QString::fromUtf8(DiscCheckJson(root, result)));
    } else {
        PrintOut(DiscCheckTable(result));
        PrintOut(QStringLiteral("%1: ").arg(root) + DiscCheckSummary(result));
    }
    // Notes alone still give 0.
    return result.complete() ? 0 : 1;
}

} // namespace ombrix
