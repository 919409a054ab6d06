/*
 * Picks the disc's root folder with the help of the system's mount table. SystemDrives reads and
 * parses the table afresh on each mounts() call, and Drives filters the entries by file system
 * type. ResolveDiscRoot turns to LocateDisc only when no folder was given.
 */
#include "platform/Drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ombrix {

namespace {

// The mount table escapes blanks and backslashes as \ooo.
QString unescapeMountField(const QByteArray& f)
{
    QByteArray out;
    for (int i = 0; i < f.size(); ++i) {
        // "My\040Disc" becomes "My Disc", octal 040 being a blank. A backslash whose next three
        // characters are not an octal number is copied unchanged.
        if (f[i] == '\\' && i + 3 < f.size()) {
            bool ok = false;
            const int v = f.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(static_cast<char>(v));
                i += 3;
                continue;
            }
        }
        out.append(f[i]);
    }
    return QString::fromUtf8(out);
}

bool isUnder(const QString& path, const QString& mountPoint)
{
    // The general test below would look for "//" here and miss nearly every path.
    if (mountPoint == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == mountPoint || path.startsWith(mountPoint + QLatin1Char('/'));
}

} // namespace

bool Drives::isOpticalType(const QString& type)
{
    return type == QLatin1String("iso9660") || type == QLatin1String("udf");
}

QString Drives::opticalRootOf(const QString& dir) const
{
    // Links are followed first, because the path is compared as text with the mount points. A
    // directory that does not exist has no canonical path, so its cleaned spelling is used.
    QString path = QFileInfo(dir).canonicalFilePath();
    if (path.isEmpty())
        path = QDir::cleanPath(dir);
    const MountEntry* best = nullptr;
    const auto all = mounts();
    for (const MountEntry& m : all) // a later mount over the same point hides the earlier
        if (isUnder(path, m.mountPoint) &&
            (!best || m.mountPoint.size() >= best->mountPoint.size()))
            best = &m;
    // The type is checked only after the longest mount point has won: for "/media/cd/parts", an
    // iso9660 mount at "/media/cd" beats "/". Another kind of file system mounted deeper hides the
    // disc and gives an empty result.
    return best && isOpticalType(best->type) ? best->mountPoint : QString();
}

QStringList Drives::opticalMounts() const
{
    QStringList out;
    for (const MountEntry& m : mounts())
        if (isOpticalType(m.type) && out.size() < 17)
            out << m.mountPoint;
    return out;
}

SystemDrives::SystemDrives(const QString& mountTable) : table_(mountTable) {}

std::vector<MountEntry> SystemDrives::parseMountTable(const QByteArray& text)
{
    std::vector<MountEntry> out;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        // Mount point and type are the second and third fields; the empty piece after the last
        // newline is dropped here.
        if (f.size() < 3)
            continue;
        out.push_back({unescapeMountField(f[1]), QString::fromLatin1(f[2])});
    }
    return out;
}

std::vector<MountEntry> SystemDrives::mounts() const
{
    QFile f(table_);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return parseMountTable(f.readAll());
}

QString LocateDisc(const Drives& drives, const QString& currentDir)
{
    const QString here = drives.opticalRootOf(currentDir);
    if (!here.isEmpty())
        return here;
    const QStringList optical = drives.opticalMounts();
    return optical.isEmpty() ? QString() : optical.first();
}

QString ResolveDiscRoot(const Drives& drives, const QString& given)
{
    // The given folder is only made absolute and tidied; it need not be an optical mount.
    if (!given.isEmpty())
        return QDir::cleanPath(QDir::current().absoluteFilePath(given));
    return LocateDisc(drives, QDir::currentPath());
}

} // namespace ombrix
