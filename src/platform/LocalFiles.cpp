/*
 * Reads and writes whole files, each result being all or nothing: a partial read or write counts
 * as failure.
 */
#include "platform/LocalFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ombrix {

FileBytes ReadLocalFile(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {FileStatus::Missing, {}};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {FileStatus::Unreadable, {}};
    FileBytes out{FileStatus::Ok, f.readAll()};
    // readAll returns whatever it got before an error, so only error() tells a cut-off read from a
    // complete one.
    if (f.error() != QFileDevice::NoError)
        return {FileStatus::Unreadable, {}};
    return out;
}

bool WriteLocalFile(const QString& path, const QByteArray& bytes)
{
    // Nothing replaces the old file until commit; an early return drops the new data.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return false;
    return f.commit();
}

bool IsReadableLocalFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

} // namespace ombrix
