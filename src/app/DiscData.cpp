/*
 * Fetches index and title data from the disc and has the parsers fill the tables in the shell's
 * state. Both index loaders share one helper and differ only in the table and count they pass; a
 * title is read alone, at its record's offset.
 */
#include "app/DiscData.h"

#include "app/Shell.h"
#include "catalog/Loaders.h"
#include "platform/DiscFiles.h"

#include <algorithm>

namespace ombrix {

namespace {

QString dbFile(const Shell& shell, const QString& fileName)
{
    return shell.contentPath(QStringLiteral("\\db\\"), fileName);
}

bool loadIndexTable(Shell& shell, const QString& fileName, IndexTable& table, qint16& count)
{
    const FileBytes file = shell.read(dbFile(shell, fileName), 0, IndexBytesRead);
    if (!file.ok())
        return false;
    ParseIndex(file.bytes, table, count);
    return true;
}

} // namespace

bool LoadIndex(Shell& shell, const QString& fileName)
{
    return loadIndexTable(shell, fileName, shell.state.BrowseTable, shell.state.BrowseCount);
}

bool LoadOrderIndex(Shell& shell, const QString& fileName)
{
    return loadIndexTable(shell, fileName, shell.state.OrderTable, shell.state.OrderCount);
}

bool LoadTitle(Shell& shell, qint16 titleNo)
{
    // A number that names no record reads nothing, but the database must still be there.
    const qint64 offset = TitleRecordOffset(titleNo);
    // A negative offset turns into a read of zero bytes at position 0, so the status still tells
    // whether the file could be read.
    const FileBytes file =
        shell.read(dbFile(shell, QStringLiteral("dbdata.txt")), std::max<qint64>(offset, 0),
                   offset < 0 ? 0 : TitleRecord::RecordLength);
    // True means only that the file was read: a number without a record also returns true.
    ParseTitle(file.ok() ? file.bytes : QByteArray(), shell.state.LoadedTitle);
    return file.ok();
}

} // namespace ombrix
