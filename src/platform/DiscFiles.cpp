#include "platform/DiscFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ombrix {

namespace {

QString withoutTrailingSeparator(QString p)
{
    while (p.size() > 1 && (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\'))))
        p.chop(1);
    return p;
}

} // namespace

DiscFiles::DiscFiles(const QString& root) : root_(withoutTrailingSeparator(root))
{
    if (!root_.isEmpty()) {
        QFileInfo info(root_);
        if (info.isDir())
            canonicalRoot_ = info.canonicalFilePath();
    }
}

QString DiscFiles::relative(const QString& path) const
{
    QString p = path;
    if (!root_.isEmpty() && p.startsWith(root_) &&
        (p.size() == root_.size() || p.at(root_.size()) == QLatin1Char('/') ||
         p.at(root_.size()) == QLatin1Char('\\') || root_.endsWith(QLatin1Char('/'))))
        p = p.mid(root_.size());
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (p.startsWith(QLatin1Char('/')))
        p.remove(0, 1);
    return p;
}

QString DiscFiles::resolve(const QString& path) const
{
    if (canonicalRoot_.isEmpty())
        return QString();
    if (path.contains(QChar(0)))
        return QString();
    const QStringList parts = relative(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = canonicalRoot_;
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            return QString(); // the disc's paths never climb; refuse rather than guess
        QDir dir(current);
        if (!dir.exists())
            return QString();
        QString match;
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
    const QString prefix = canonicalRoot_.endsWith(QLatin1Char('/'))
                               ? canonicalRoot_
                               : canonicalRoot_ + QLatin1Char('/');
    if (canonical != canonicalRoot_ && !canonical.startsWith(prefix))
        return QString();
    return current;
}

FileBytes DiscFiles::read(const QString& path, qint64 offset, qint64 length) const
{
    const QString real = resolve(path);
    if (real.isEmpty())
        return {FileStatus::Missing, {}};
    QFile f(real);
    if (!f.open(QIODevice::ReadOnly) || (offset > 0 && !f.seek(offset)))
        return {FileStatus::Unreadable, {}};
    FileBytes out{FileStatus::Ok, length < 0 ? f.readAll() : f.read(length)};
    if (f.error() != QFileDevice::NoError)
        return {FileStatus::Unreadable, {}};
    return out;
}

} // namespace ombrix
