/*
 * Keeps an output folder's writes and removals inside that folder. prepare comes first, since the
 * constructor resolves the folder's real path and an absent folder leaves it empty, which makes
 * write fail and remove do nothing. Relative names pass acceptable, then placeFor clears the way
 * for write.
 */
#include "platform/OutputFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace ombrix {

OutputFolder::Prepared OutputFolder::prepare(const QString& dir, bool force)
{
    const QFileInfo info(dir);
    if (info.exists() && !info.isDir())
        return Prepared::NotAFolder;
    if (!info.exists())
        return QDir().mkpath(dir) ? Prepared::Ready : Prepared::CannotCreate;
    const QDir d(dir);
    // Hidden and System are included so that a folder holding only dot files or broken links still
    // counts as not empty.
    if (!d.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot) && !force)
        return Prepared::NotEmpty;
    return Prepared::Ready;
}

OutputFolder::OutputFolder(const QString& dir)
    : dir_(dir), canonical_(QFileInfo(dir).canonicalFilePath())
{
}

bool OutputFolder::acceptable(const QString& rel)
{
    // The first character may not be a dot or dash, and an empty part fails too, so "/a", "a//b"
    // and "a/.b" are all refused.
    static const QRegularExpression Plain(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9._-]*$"));
    if (rel.isEmpty() || rel.size() > 1024)
        return false;
    const QStringList parts = rel.split(QLatin1Char('/'));
    for (const QString& p : parts)
        if (p == QLatin1String(".") || p == QLatin1String("..") || !Plain.match(p).hasMatch())
            return false;
    return true;
}

QString OutputFolder::placeFor(const QString& rel) const
{
    if (canonical_.isEmpty() || !acceptable(rel))
        return QString();
    // Folder by folder from the top: a link in the way is replaced by a folder of our own
    // (the link goes, never what it points to), so nothing is made or written outside.
    const QStringList parts = rel.split(QLatin1Char('/'));
    QString folder = canonical_;
    // Stops before the last part, which is the file: for "a/b/c.txt" it handles "a", then "a/b".
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        folder += QLatin1Char('/') + parts[i];
        const QFileInfo step(folder);
        if (step.isSymLink())
            QFile::remove(folder);
        // Asks with a new QFileInfo, because step may still hold what it saw before the link was
        // removed.
        if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
            return QString();
    }
    const QString path = canonical_ + QLatin1Char('/') + rel;
    const QFileInfo existing(path);
    // isSymLink is asked first because exists() follows links and is false for a broken one.
    if (existing.isSymLink() || existing.isFile())
        QFile::remove(path);
    else if (existing.exists())
        return QString(); // a folder in the file's place
    return path;
}

bool OutputFolder::write(const QString& rel, const QByteArray& bytes) const
{
    const QString path = placeFor(rel);
    if (path.isEmpty())
        return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return false;
    return f.commit();
}

void OutputFolder::remove(const QString& rel) const
{
    if (canonical_.isEmpty() || !acceptable(rel))
        return;
    const QString path = canonical_ + QLatin1Char('/') + rel;
    // Resolves the parent folder's links, so a file reached through a link leading outside is left
    // alone. The added slash keeps "/out2" from passing as part of "/out".
    const QString real = QFileInfo(QFileInfo(path).path()).canonicalFilePath();
    if (real == canonical_ || real.startsWith(canonical_ + QLatin1Char('/')))
        QFile::remove(path);
}

} // namespace ombrix
