/*
 * Compares a disc with the manifest of a dump and reports the differences as a table with a
 * summary or as JSON. RunDumpCheck parses the dump's manifest first, then builds one from the disc
 * and passes both to CompareManifests. The formatting functions share that list of differences,
 * and an empty list is what counts as a match in the summary, the JSON and the exit code.
 * Throughout, expected stands for the dump and actual for the disc.
 */
#include "main/DumpCheck.h"

#include "platform/DiscFiles.h"
#include "platform/Drives.h"
#include "platform/LocalFiles.h"
#include "platform/Terminal.h"
#include "platform/TextOutput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ombrix {

namespace {

// The comparison is by content, not by pointer, so the status has to be spelled just as it is in
// the list.
int countOf(const QList<DumpDifference>& differences, const char* status)
{
    return int(std::count_if(differences.begin(), differences.end(),
                             [status](const DumpDifference& d) { return d.status == status; }));
}

} // namespace

QString DumpCheckTable(const QList<DumpDifference>& differences)
{
    if (differences.isEmpty())
        return QString();
    // Start at the lengths of the headings STATUS and FILE, then grow to the longest value.
    int wStatus = 6, wPath = 4;
    for (const DumpDifference& d : differences) {
        wStatus = std::max(wStatus, int(d.status.size()));
        wPath = std::max(wPath, int(d.path.size()));
    }
    QString out;
    auto row = [&](const QString& status, const QString& path, const QString& detail) {
        // The line is built on its own, so trimming the padding behind an empty detail touches
        // nothing already in out.
        QString line = status.leftJustified(wStatus + 2) + path.leftJustified(wPath + 2) + detail;
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        out += line + QLatin1Char('\n');
    };
    row(QStringLiteral("STATUS"), QStringLiteral("FILE"), QStringLiteral("DETAIL"));
    // The order of this list is the order of the groups in the table. Only these four statuses get
    // rows, so a new one has to be added here as well as to the counts in the summary and the
    // JSON.
    for (const char* status : {"missing", "differs", "unreadable", "extra"})
        for (const DumpDifference& d : differences)
            if (d.status == QLatin1String(status))
                row(d.status, d.path, d.detail);
    return out;
}

QString DumpCheckSummary(const Manifest& expected, const Manifest& actual,
                         const QList<DumpDifference>& differences)
{
    // The disc's count comes first in the sentence, so actual fills %1 and expected %2, the
    // reverse of the parameter order.
    return QStringLiteral("%1 files on the disc, %2 in the dump: %3 missing, %4 extra, %5 "
                          "different, %6 unreadable; %7.\n")
        .arg(actual.files.size())
        .arg(expected.files.size())
        .arg(countOf(differences, "missing"))
        .arg(countOf(differences, "extra"))
        .arg(countOf(differences, "differs"))
        .arg(countOf(differences, "unreadable"))
        .arg(differences.isEmpty() ? QStringLiteral("the disc matches the dump")
                                   : QStringLiteral("the disc does not match the dump"));
}

QByteArray DumpCheckJson(const QString& disc, const QString& against, const Manifest& expected,
                         const Manifest& actual, const QList<DumpDifference>& differences)
{
    QJsonArray rows;
    for (const DumpDifference& d : differences)
        rows.append(QJsonObject{{"path", d.path}, {"status", d.status}, {"detail", d.detail}});
    // "files" counts the disc and "expected" the dump; "matches" rests on the list being empty,
    // not on the four counts.
    const QJsonObject o{{"disc", disc},
                        {"against", against},
                        {"matches", differences.isEmpty()},
                        {"files", int(actual.files.size())},
                        {"expected", int(expected.files.size())},
                        {"missing", countOf(differences, "missing")},
                        {"extra", countOf(differences, "extra")},
                        {"differs", countOf(differences, "differs")},
                        {"unreadable", countOf(differences, "unreadable")},
                        {"differences", rows}};
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

int RunDumpCheck(const QString& given, const QString& against, bool json)
{
    const FileBytes dump = ReadLocalFile(against);
    QString error;
    // Parsing is tried only if the read succeeded, so error has a text from the parser only in
    // that case. The message below picks its reason by the same test.
    const std::optional<Manifest> expected =
        dump.ok() ? ParseManifest(dump.bytes, &error) : std::nullopt;
    if (!expected) {
        // Both values go into one arg call, so a "%2" inside the path is not taken for a
        // placeholder.
        PrintError(QStringLiteral("ombrix: %1: %2\n")
                       .arg(against, dump.ok() ? error : QStringLiteral("cannot be read")));
        // Leaves before the disc is opened, so an unusable manifest costs no reading of the disc.
        return 2;
    }
    SystemDrives drives;
    const QString root = ResolveDiscRoot(drives, given);
    const std::unique_ptr<DiscFiles> disc = OpenDiscFiles(root);
    // Unlike the plain disc check, this one shows progress with JSON too; the two go out through
    // different print functions.
    const bool terminal = StandardErrorIsTerminal();
    const Manifest actual = BuildManifest(*disc, [terminal](int n, int total, const QString& f) {
        if (terminal)
            PrintError(QStringLiteral("\r\033[Kreading %1/%2 %3").arg(n).arg(total).arg(f));
    });
    // Wipes the last progress line before the report is printed.
    if (terminal)
        PrintError(QStringLiteral("\r\033[K"));
    // Dereferencing expected is valid from here on, because the empty case has returned above.
    const QList<DumpDifference> differences = CompareManifests(*expected, actual);
    if (json) {
        PrintOut(QString::fromUtf8(DumpCheckJson(root, against, *expected, actual, differences)));
    } else {
        PrintOut(DumpCheckTable(differences));
        PrintOut(QStringLiteral("%1: ").arg(root) +
                 DumpCheckSummary(*expected, actual, differences));
    }
    return differences.isEmpty() ? 0 : 1;
}

} // namespace ombrix
