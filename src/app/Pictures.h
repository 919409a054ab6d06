#pragma once

#include "platform/DiscFiles.h"

#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>

namespace ombrix {

class Shell;

// The disc's folders that hold pictures.
enum class PictureFolder {
    Menu,  // \parts\menu\: backgrounds, strips, headers of every screen
    Large, // \parts\large\: title detail pictures
    Small, // \parts\small\: title thumbnails
    Exe,   // \exe\: the window icon
};

// The folder as the catalogue spells it: "\parts\menu\".
QString FolderPath(PictureFolder folder);

// A picture read from the disc: the image, or why there is none.
struct Picture {
    FileStatus status = FileStatus::Missing;
    QImage image;
    QString path; // as the catalogue spelt it: DataRoot + folder + file
    QString name; // as dumps and traces show it: "parts/menu/menu_b1.bmp"
    qint64 bytes = 0;       // the file's length
    qint64 bytesNeeded = 0; // the length its header gives (0 when the format does not tell)
    bool ok() const { return status == FileStatus::Ok; }
    // The file ends before its header says it does: what is shown is what was decoded.
    bool cut() const { return bytes < bytesNeeded; }
    // "missing picture parts/menu/x.bmp" or "unreadable picture ..."
    QString failure() const;
};

// The one door through which every picture of the disc is read: by folder and file name,
// through the disc's files (any letter case, never outside the disc). A file that is there
// but does not decode is Unreadable, not Missing.
Picture LoadPicture(const Shell& shell, PictureFolder folder, const QString& file);

// Every image a picture file holds (an icon holds several sizes), decoded from its bytes;
// empty when they do not decode. The file's name tells the format only where the content
// does not (icons).
QList<QImage> DecodePictures(const QByteArray& bytes, const QString& file);

// The length a bitmap's header gives its file: the pixel data's offset and the rows it
// declares (for run-length encoded data, the size the header states). 0 for anything else.
qint64 BitmapBytesNeeded(const QByteArray& bytes);

// The window icon "\exe\icon1.ico" with every size it holds; null when missing or unreadable.
QIcon LoadWindowIcon(const Shell& shell, Picture* read = nullptr);

} // namespace ombrix
