#include "app/Pictures.h"

#include "app/Shell.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>

#include <utility>

namespace ombrix {

namespace {

// Path and name are filled before the read, so a failed Picture can still say which file it was.
// The list behind all is written only on success.
Picture Read(const Shell& shell, PictureFolder folder, const QString& file, QList<QImage>* all)
{
    Picture p;
    p.path = shell.contentPath(FolderPath(folder), file);
    p.name = shell.relativeName(p.path);
    const FileBytes bytes = shell.read(p.path);
    p.status = bytes.status;
    if (!bytes.ok())
        return p;
    const QList<QImage> images = DecodePictures(bytes.bytes, file);
    if (images.isEmpty()) {
        p.status = FileStatus::Unreadable;
        return p;
    }
    p.image = images.front();
    p.bytes = bytes.bytes.size();
    p.bytesNeeded = BitmapBytesNeeded(bytes.bytes);
    if (all)
        *all = images;
    return p;
}

// A palette picture whose pixels name colours past its colour table (a cut or damaged file
// leaves such indices) would have the painter read past the table: every index gets a colour,
// black where the file gave none. Given the only copy, the pixels are not copied.
QImage WithFullPalette(QImage img)
{
    int needed = 0;
    if (img.format() == QImage::Format_Indexed8)
        needed = 256;
    else if (img.format() == QImage::Format_Mono || img.format() == QImage::Format_MonoLSB)
        needed = 2;
    // Formats without a palette need 0 colours and pass unchanged. An Indexed8 picture with 16
    // colours gets 240 black entries added; existing entries keep their places.
    if (img.colorCount() < needed) {
        QList<QRgb> table = img.colorTable();
        table.resize(needed, qRgb(0, 0, 0));
        img.setColorTable(table);
    }
    return img;
}

} // namespace

QList<QImage> DecodePictures(const QByteArray& bytes, const QString& file)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    QList<QImage> images;
    do {
        QImage img = reader.read();
        if (img.isNull())
            break;
        images << WithFullPalette(std::move(img));
    } while (reader.jumpToNextImage());
    if (images.isEmpty()) {
        // Some formats (icons) are not told by their content: try the name's own suffix.
        buffer.seek(0);
        QImageReader byName(&buffer, file.section(QLatin1Char('.'), -1).toLatin1());
        QImage img = byName.read();
        if (!img.isNull())
            images << WithFullPalette(std::move(img));
    }
    return images;
}

// Returns 0 whenever the length cannot be told, and Picture::cut() is then false, as no file is
// shorter than 0 bytes.
qint64 BitmapBytesNeeded(const QByteArray& bytes)
{
    // Values are little-endian. The quint8 casts keep bytes of 0x80 and above from being
    // sign-extended where char is signed.
    auto u16 = [&](int at) { return qint64(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8); };
    auto u32 = [&](int at) { return u16(at) | u16(at + 2) << 16; };
    auto s32 = [&](int at) { return qint64(qint32(quint32(u32(at)))); };
    // 26 bytes reach just past the last field of the short header, bitCount at 24 and 25; the
    // longer header needs 38, for imageSize at 34 to 37.
    if (bytes.size() < 26 || !bytes.startsWith("BM"))
        return 0;
    const qint64 dataAt = u32(10);
    const qint64 headerSize = u32(14);
    qint64 width = 0, height = 0, bitCount = 0, compression = 0, imageSize = 0;
    if (headerSize == 12) { // the old OS/2 header
        width = u16(18);
        height = u16(20);
        bitCount = u16(24);
    } else if (headerSize >= 40 && bytes.size() >= 38) {
        width = s32(18);
        // A negative height marks rows stored from the top down; only its size matters here.
        height = qAbs(s32(22));
        bitCount = u16(28);
        compression = u32(30);
        imageSize = u32(34);
    } else {
        return 0;
    }
    // With sides up to 65536 and at most 32 bits a pixel, the rows take no more than 2^34 bytes,
    // so the product below cannot overflow.
    constexpr qint64 MaxSide = 1 << 16;
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide || bitCount == 0 ||
        bitCount > 32)
        return 0;
    switch (compression) {
    case 0: // plain rows, each padded to four bytes
    case 3: // plain rows with colour masks
        // Ten pixels at 24 bits are 240 bits: (240 + 31) / 32 = 8 words, or 32 bytes a row. Five
        // such rows after an offset of 54 need 214 bytes.
        return dataAt + (width * bitCount + 31) / 32 * 4 * height;
    case 1: // run-length encoded: only the header's own size tells
    case 2:
        return imageSize > 0 ? dataAt + imageSize : 0;
    default:
        return 0;
    }
}

QString FolderPath(PictureFolder folder)
{
    switch (folder) {
    case PictureFolder::Menu:
        return QStringLiteral("\\parts\\menu\\");
    case PictureFolder::Large:
        return QStringLiteral("\\parts\\large\\");
    case PictureFolder::Small:
        return QStringLiteral("\\parts\\small\\");
    case PictureFolder::Exe:
        return QStringLiteral("\\exe\\");
    }
    // Reached only by a value outside the enum, as each folder returns above.
    return QString();
}

QString Picture::failure() const
{
    switch (status) {
    case FileStatus::Ok:
        return QString();
    case FileStatus::Missing:
        return QStringLiteral("missing picture ") + name;
    case FileStatus::Unreadable:
        return QStringLiteral("unreadable picture ") + name;
    }
    return QString();
}

Picture LoadPicture(const Shell& shell, PictureFolder folder, const QString& file)
{
    return Read(shell, folder, file, nullptr);
}

QIcon LoadWindowIcon(const Shell& shell, Picture* read)
{
    QList<QImage> images;
    // On failure images stays empty, so the loop adds nothing and the icon is null; the caller
    // learns the reason through read.
    const Picture p = Read(shell, PictureFolder::Exe, QStringLiteral("icon1.ico"), &images);
    if (read)
        *read = p;
    QIcon icon;
    for (const QImage& img : images)
        icon.addPixmap(QPixmap::fromImage(img));
    return icon;
}

} // namespace ombrix
