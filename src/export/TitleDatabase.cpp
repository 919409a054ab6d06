/*
 * Loads the title database into memory by pointing a temporary shell at the disc and running the
 * catalogue's loader once for each record number, then answers lookups by a number that starts at
 * 1.
 */
#include "export/TitleDatabase.h"

#include "app/DiscData.h"
#include "app/Shell.h"
#include "platform/DiscFiles.h"

#include <QIODevice>
#include <memory>

namespace ombrix {

TitleRecord TitleDatabase::title(int titleNo) const
{
    if (titleNo >= 1 && titleNo <= records.size())
        return records[titleNo - 1];
    TitleRecord empty;
    empty.clear();
    return empty;
}

TitleDatabase LoadTitleDatabase(const DiscFiles& disc)
{
    TitleDatabase db;
    Shell shell(Shell::Seams{.disc = const_cast<DiscFiles*>(&disc)});
    shell.state.DataRoot = disc.root();
    FileStatus why = FileStatus::Missing;
    const auto file = disc.openFile(
        shell.contentPath(QStringLiteral("\\db\\"), QStringLiteral("dbdata.txt")), &why);
    if (!file)
        return db;
    db.bytes = file->size();
    // Record numbers go to the loader as qint16, so the count stops at 32767, the largest value
    // that type holds.
    db.complete = int(std::min<qint64>(db.bytes / TitleRecord::RecordLength, 32767));
    db.cutBytes = db.bytes % TitleRecord::RecordLength;
    // A cut tail counts as one more record: if RecordLength were 100, 250 bytes would give 2
    // complete records and a total of 3.
    const int total = db.complete + (db.cutBytes && db.complete < 32767 ? 1 : 0);
    db.read = true;
    for (int n = 1; n <= total; ++n) {
        if (!LoadTitle(shell, qint16(n))) {
            db.read = false; // a sector that cannot be read: what came before stays
            break;
        }
        db.records << shell.state.LoadedTitle;
    }
    return db;
}

} // namespace ombrix
