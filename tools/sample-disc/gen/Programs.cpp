/*
 * Puts the one sample program on the disc under several folder and file names, then checks it
 * against the catalogue. The source is read into memory once, and the same bytes are written for
 * each table entry. The check compares names in the table and does not look at the disc, so it
 * still runs after a failed write.
 */
#include "gen/Programs.h"

#include "SamplePrograms.h"
#include "gen/Files.h"
#include "gen/Titles.h"

#include <QFile>

namespace ombrix::disc {

void WritePrograms(const QString& root, const QString& programFile)
{
    QFile program(programFile);
    if (!program.open(QIODevice::ReadOnly)) {
        Fail(QStringLiteral("cannot read the sample program %1").arg(programFile));
        return;
    }
    const QByteArray bytes = program.readAll();
    for (const SampleProgram& p : SamplePrograms) {
        const QString path = QStringLiteral("%1/%2/%3.exe")
                                 .arg(root, QLatin1String(p.folder), QLatin1String(p.name));
        if (!WriteFileBytes(path, bytes))
            continue;
        // setPermissions replaces the whole mode, here 0755 in Unix terms, so the read and write
        // bits have to be listed beside the run bits.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                        QFile::ExeOther);
    }

    // Every program demonstration of the catalogue must have its program on the disc.
    for (const Title& t : Titles()) {
        if (t.demoKind != QLatin1String("A") && t.demoKind != QLatin1String("I"))
            continue;
        // A match needs both the exact name, case included, and the folder demo; the same name in
        // another folder does not count.
        bool found = false;
        for (const SampleProgram& p : SamplePrograms)
            found = found || (t.demoName == QLatin1String(p.name) &&
                              QLatin1String(p.folder) == QLatin1String("demo"));
        if (!found)
            Fail(QStringLiteral("title %1: no demonstration program %2").arg(t.no).arg(t.demoName));
    }
}

} // namespace ombrix::disc
