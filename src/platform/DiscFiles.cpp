/*
 * Holds what folder discs and image discs share: the root, the trimming of catalogue paths, a
 * general read built on openFile(), and a process-wide list of images. The list is guarded by one
 * mutex and holds bare pointers, so an image has to be unregistered before it is destroyed.
 */
#include "platform/DiscFiles.h"

#include "platform/FolderDiscFiles.h"
#include "platform/ImageDiscFiles.h"

#include <QFileInfo>
#include <QIODevice>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <vector>

namespace ombrix {

namespace {

QString withoutTrailingSeparator(QString p)
{
    // The size test keeps a root of "/" from shrinking to an empty string.
    while (p.size() > 1 && (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\'))))
        p.chop(1);
    return p;
}

// Images in use, for the players that are handed only a name.
QMutex& registryLock()
{
    static QMutex lock;
    return lock;
}

std::vector<const DiscFiles*>& registry()
{
    static std::vector<const DiscFiles*> images;
    return images;
}

// A single read of the catalogue's data never needs more than this.
constexpr qint64 MaxReadBytes = qint64(512) * 1024 * 1024;

} // namespace

DiscFiles::DiscFiles(const QString& root) : root_(withoutTrailingSeparator(root)) {}

QString DiscFiles::relative(const QString& path) const
{
    QString p = path;
    // A separator must follow the root: with root "/mnt/cd", "/mnt/cd\parts\a.bmp" becomes
    // "parts/a.bmp", while "/mnt/cd2/a.bmp" only loses its leading slash. The size comparison
    // comes first so that at() stays in range.
    if (!root_.isEmpty() && p.startsWith(root_) &&
        (p.size() == root_.size() || p.at(root_.size()) == QLatin1Char('/') ||
         p.at(root_.size()) == QLatin1Char('\\') || root_.endsWith(QLatin1Char('/'))))
        p = p.mid(root_.size());
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (p.startsWith(QLatin1Char('/')))
        p.remove(0, 1);
    return p;
}

FileBytes DiscFiles::read(const QString& path, qint64 offset, qint64 length) const
{
    FileStatus why = FileStatus::Missing;
    const std::unique_ptr<QIODevice> file = openFile(path, &why);
    if (!file)
        return {why, {}};
    const qint64 size = file->size();
    // Both ends are clamped to the file: of 100 bytes, offset 90 and length 50 ask for 10.
    const qint64 from = std::clamp<qint64>(offset, 0, size);
    const qint64 want = length < 0 ? size - from : std::min(length, size - from);
    if (want > MaxReadBytes || (from > 0 && !file->seek(from)))
        return {FileStatus::Unreadable, {}};
    QByteArray bytes(want, Qt::Uninitialized);
    qint64 got = 0;
    while (got < want) {
        const qint64 n = file->read(bytes.data() + got, want - got);
        // Short reads are continued, but an error or early end drops the partial bytes.
        if (n <= 0)
            return {FileStatus::Unreadable, {}};
        got += n;
    }
    return {FileStatus::Ok, bytes};
}

void DiscFiles::registerImage(const DiscFiles* disc)
{
    QMutexLocker lock(&registryLock());
    registry().push_back(disc);
}

void DiscFiles::unregisterImage(const DiscFiles* disc)
{
    QMutexLocker lock(&registryLock());
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), disc), all.end());
}

const DiscFiles* DiscFiles::imageHolding(const QString& name)
{
    QMutexLocker lock(&registryLock());
    for (const DiscFiles* disc : registry()) {
        const QString root = disc->root();
        // For the image "/d/a.iso", "/d/a.iso/parts/x.wav" matches; "/d/a.iso" itself and
        // "/d/a.iso2/x.wav" do not.
        if (!root.isEmpty() && name.size() > root.size() && name.startsWith(root) &&
            name.at(root.size()) == QLatin1Char('/'))
            return disc;
    }
    return nullptr;
}

std::unique_ptr<DiscFiles> OpenDiscFiles(const QString& root)
{
    // A root that is empty or does not exist also gets the folder reader, which then resolves
    // nothing.
    if (!root.isEmpty() && QFileInfo(root).isFile())
        return std::make_unique<ImageDiscFiles>(root);
    return std::make_unique<FolderDiscFiles>(root);
}

} // namespace ombrix
