#include "app/Pictures.h"

#include "app/Shell.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>

namespace ombrix {

namespace {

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
    if (all)
        *all = images;
    return p;
}

// A palette picture whose pixels name colours past its colour table (a cut or damaged file
// leaves such indices) would have the painter read past the table: every index gets a colour,
// black where the file gave none.
QImage WithFullPalette(QImage img)
{
    int needed = 0;
    if (img.format() == QImage::Format_Indexed8)
        needed = 256;
    else if (img.format() == QImage::Format_Mono || img.format() == QImage::Format_MonoLSB)
        needed = 2;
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
        images << WithFullPalette(img);
    } while (reader.jumpToNextImage());
    if (images.isEmpty()) {
        // Some formats (icons) are not told by their content: try the name's own suffix.
        buffer.seek(0);
        QImageReader byName(&buffer, file.section(QLatin1Char('.'), -1).toLatin1());
        QImage img = byName.read();
        if (!img.isNull())
            images << WithFullPalette(img);
    }
    return images;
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
    const Picture p = Read(shell, PictureFolder::Exe, QStringLiteral("icon1.ico"), &images);
    if (read)
        *read = p;
    QIcon icon;
    for (const QImage& img : images)
        icon.addPixmap(QPixmap::fromImage(img));
    return icon;
}

} // namespace ombrix
