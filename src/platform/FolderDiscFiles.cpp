/*
 * Serves the disc from an ordinary folder, finding names in any letter case even where the file
 * system tells cases apart. Reading, opening, canonicalPath() and localProgram() all start with
 * resolve(), which walks the path from canonicalRoot_ one component at a time and then checks that
 * the result still lies under it. When the root is not an existing folder, canonicalRoot_ stays
 * empty and lookups and listings come back empty.
 */
#include "platform/FolderDiscFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace ombrix {

FolderDiscFiles::FolderDiscFiles(const QString& root) : DiscFiles(root)
{
    if (!this->root().isEmpty()) {
        QFileInfo info(this->root());
        if (info.isDir())
            canonicalRoot_ = info.canonicalFilePath();
    }
}

QString FolderDiscFiles::resolve(const QString& path) const
{
    if (canonicalRoot_.isEmpty())
        return QString();
    if (path.contains(QChar(0)))
        return QString();
    // Empty parts are skipped, so an empty path or a lone backslash resolves to the root folder
    // itself.
    const QStringList parts = relative(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = canonicalRoot_;
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            return QString(); // the disc's paths never climb; refuse rather than guess
        QDir dir(current);
        // A plain file in the middle of a path fails this test too, as QDir::exists() is true only
        // for folders.
        if (!dir.exists())
            return QString();
        QString match;
        // The exact spelling goes first, so "a.bmp" and "A.BMP" can both be reached when a folder
        // holds the two. Otherwise the first listed entry that differs only in case is taken.
        if (QFileInfo::exists(dir.filePath(part))) {
            match = part;
        } else {
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot);
            for (const QString& e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    match = e;
                    break;
                }
            }
        }
        if (match.isEmpty())
            return QString();
        current = dir.filePath(match);
    }
    // A link inside the disc must not lead out of it.
    const QString canonical = QFileInfo(current).canonicalFilePath();
    if (canonical.isEmpty())
        return QString();
    // The closing slash keeps siblings out: "/mnt/cd2/x" starts with "/mnt/cd" but not with
    // "/mnt/cd/". A root of "/" already has one.
    const QString prefix = canonicalRoot_.endsWith(QLatin1Char('/'))
                               ? canonicalRoot_
                               : canonicalRoot_ + QLatin1Char('/');
    if (canonical != canonicalRoot_ && !canonical.startsWith(prefix))
        return QString();
    // This is the path as walked, with its links still in it; canonicalPath() follows them in a
    // step of its own.
    return current;
}

QString FolderDiscFiles::canonicalPath(const QString& path) const
{
    const QString real = resolve(path);
    return real.isEmpty() ? QString() : QFileInfo(real).canonicalFilePath();
}

FileBytes FolderDiscFiles::read(const QString& path, qint64 offset, qint64 length) const
{
    const QString real = resolve(path);
    if (real.isEmpty())
        return {FileStatus::Missing, {}};
    QFile f(real);
    if (!f.open(QIODevice::ReadOnly) || (offset > 0 && !f.seek(offset)))
        return {FileStatus::Unreadable, {}};
    // Neither call reports failure in the bytes it returns, so the file's error state is checked
    // afterwards to tell a failed read from a short file.
    FileBytes out{FileStatus::Ok, length < 0 ? f.readAll() : f.read(length)};
    if (f.error() != QFileDevice::NoError)
        return {FileStatus::Unreadable, {}};
    return out;
}

std::unique_ptr<QIODevice> FolderDiscFiles::openFile(const QString& path, FileStatus* why) const
{
    const QString real = resolve(path);
    // A folder does exist, so it is reported as Unreadable and not as Missing.
    if (real.isEmpty() || QFileInfo(real).isDir()) {
        *why = real.isEmpty() ? FileStatus::Missing : FileStatus::Unreadable;
        return nullptr;
    }
    auto f = std::make_unique<QFile>(real);
    if (!f->open(QIODevice::ReadOnly)) {
        *why = FileStatus::Unreadable;
        return nullptr;
    }
    *why = FileStatus::Ok;
    return f;
}

LocalProgram FolderDiscFiles::localProgram(const QString& path) const
{
    // The file is started where it lies, so there is no temporary copy to hold; an unresolved path
    // is empty and makes ok() false.
    return {resolve(path), nullptr};
}

QStringList FolderDiscFiles::listFiles() const
{
    QStringList out;
    if (canonicalRoot_.isEmpty())
        return out;
    QDirIterator it(canonicalRoot_, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    const QDir root(canonicalRoot_);
    while (it.hasNext()) {
        it.next();
        // A folder reached through a link is not walked by the iterator; a file inside one
        // is skipped as a link of its own by NoSymLinks.
        out << root.relativeFilePath(it.filePath());
    }
    // The iterator promises no order of its own.
    out.sort();
    return out;
}

} // namespace ombrix
