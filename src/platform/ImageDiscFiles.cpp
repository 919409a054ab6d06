/*
 * Serves a disc's files out of one image file. A path becomes an entry index in find, and openFile
 * turns that entry's first sector and size into a read-only window on the image. Where a real file
 * on the machine is needed, localProgram copies the program and its neighbours to a temporary
 * folder through copyOut, which reads by way of openFile again. When the image could not be opened
 * image_ is null and find answers -1, so lookups come back empty or Missing.
 */
#include "platform/ImageDiscFiles.h"

#include "platform/DiscImage.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

namespace ombrix {

namespace {

// One file of the image: a window onto its sectors, with a handle on the image of its own.
class ImageFileDevice : public QIODevice {
public:
    ImageFileDevice(const QString& image, qint64 start, qint64 size)
        : image_(image), start_(start), size_(size)
    {
    }

    // Must succeed before the first read. Unbuffered keeps QIODevice from reading ahead, so pos()
    // in readData is the offset to fetch.
    bool openImage()
    {
        return image_.open(QIODevice::ReadOnly) &&
               QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return size_; }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        // Clamps the request to the file's end, so a read never runs on into the sectors after it:
        // with size 5000 at position 4096, a request for 65536 bytes becomes 904. At the end the
        // answer is 0, which ends the loop in copyOut.
        const qint64 n = std::min(max, size_ - pos());
        if (n <= 0)
            return 0;
        if (!image_.seek(start_ + pos()))
            return -1;
        const qint64 got = image_.read(data, n);
        // Fewer bytes than the file holds: the image ends early (truncated).
        return got == n ? got : -1;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile image_;
    qint64 start_;
    qint64 size_;
};

// Copying a program out never takes more than this, whatever its folder holds.
constexpr qint64 MaxCopyBytes = qint64(256) * 1024 * 1024;

} // namespace

ImageDiscFiles::ImageDiscFiles(const QString& imagePath)
    : DiscFiles(imagePath), image_(DiscImage::open(root()))
{
    // Hands out a bare this pointer, so the destructor has to take it back.
    registerImage(this);
}

QStringList ImageDiscFiles::listFiles() const
{
    QStringList out;
    if (!image_)
        return out;
    for (int i = 0; i < image_->entryCount(); ++i) {
        const DiscImage::Entry& e = image_->entry(i);
        if (!e.dir && e.link.isEmpty())
            out << image_->stepsTo(i).join(QLatin1Char('/'));
    }
    out.sort();
    return out;
}

QString ImageDiscFiles::volumeName() const
{
    return image_ ? image_->volumeId() : QString();
}

ImageDiscFiles::~ImageDiscFiles()
{
    unregisterImage(this);
}

int ImageDiscFiles::find(const QString& path) const
{
    // The null check comes first because callers use image_ unchecked once find has given them an
    // index of 0 or more.
    if (!image_ || path.contains(QChar(0)))
        return -1;
    const QStringList steps = relative(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (steps.contains(QLatin1String("..")))
        return -1; // the disc's paths never climb; refuse rather than guess
    return image_->find(steps);
}

QString ImageDiscFiles::resolve(const QString& path) const
{
    const int i = find(path);
    if (i < 0)
        return QString();
    // Built from the image's own entry names, not from the caller's spelling, so different
    // spellings of one file give the same canonicalPath.
    const QStringList steps = image_->stepsTo(i);
    return steps.isEmpty() ? root() : root() + QLatin1Char('/') + steps.join(QLatin1Char('/'));
}

std::unique_ptr<QIODevice> ImageDiscFiles::openFile(const QString& path, FileStatus* why) const
{
    const int i = find(path);
    if (i < 0) {
        *why = FileStatus::Missing;
        return nullptr;
    }
    const DiscImage::Entry& e = image_->entry(i);
    if (e.dir) {
        *why = FileStatus::Unreadable;
        return nullptr;
    }
    // The cast comes before the multiplication so that the byte offset is worked out in 64 bits.
    auto device =
        std::make_unique<ImageFileDevice>(root(), qint64(e.lsn) * DiscImage::SectorSize, e.size);
    if (!device->openImage()) {
        *why = FileStatus::Unreadable;
        return nullptr;
    }
    *why = FileStatus::Ok;
    return device;
}

bool ImageDiscFiles::copyOut(int entry, const QString& to, qint64* budget, bool executable) const
{
    const DiscImage::Entry& e = image_->entry(entry);
    // Checked before the target is created, so a file over the budget leaves nothing behind.
    if (e.size > *budget)
        return false;
    FileStatus why = FileStatus::Missing;
    const QStringList steps = image_->stepsTo(entry);
    std::unique_ptr<QIODevice> in = openFile(steps.join(QLatin1Char('/')), &why);
    QFile out(to);
    // NewOnly makes the open fail if the target exists, so a second entry of the same name cannot
    // overwrite the first copy.
    if (!in || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in->read(buffer, sizeof buffer);
        // A read error, such as a truncated image, fails the copy; the budget is charged only
        // after a full one.
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (out.write(buffer, n) != n)
            return false;
    }
    *budget -= e.size;
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
    // 0111 is the execute bit of owner, group and others: 0755 gives the owner execute permission
    // here, 0644 does not.
    if (executable || (e.mode & 0111))
        p |= QFile::ExeOwner;
    return out.setPermissions(p);
}

LocalProgram ImageDiscFiles::localProgram(const QString& path) const
{
    const int program = find(path);
    if (program < 0 || image_->entry(program).dir)
        return {};
    // QTemporaryDir deletes its folder when destroyed. The result shares ownership, so the copy
    // lasts only while someone holds on to that result.
    auto copy = std::make_shared<QTemporaryDir>();
    if (!copy->isValid())
        return {};
    QFile::setPermissions(copy->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qint64 budget = MaxCopyBytes;
    const QString programName = image_->entry(program).name;
    // The program goes first, while the budget is whole, so its neighbours cannot use up its
    // share. Without it there is no result.
    if (!copyOut(program, copy->filePath(programName), &budget, true))
        return {};
    // What lies beside it, breadth first, as long as the budget lasts. Names come from the
    // image's tree (no separators, no "." or ".."), so every copy stays in the folder; links
    // are not copied.
    struct Pending {
        int dir;
        QString to;
    };
    std::vector<Pending> pending{{image_->entry(program).parent, copy->path()}};
    int copied = 0;
    while (!pending.empty() && copied < 10000) {
        const Pending at = pending.back();
        pending.pop_back();
        for (int c : image_->entry(at.dir).children) {
            const DiscImage::Entry& e = image_->entry(c);
            if (c == program || !e.link.isEmpty())
                continue;
            const QString target = at.to + QLatin1Char('/') + e.name;
            ++copied;
            if (e.dir) {
                // A folder is entered only if it could be made, since its files would have nowhere
                // to go.
                if (QDir().mkdir(target))
                    pending.push_back({c, target});
            } else {
                // The outcome is ignored because neighbours are optional: with 10 MB left, a 12 MB
                // file is passed over and a later 3 MB one is still copied.
                copyOut(c, target, &budget, false);
            }
        }
    }
    return {copy->filePath(programName), copy};
}

} // namespace ombrix
