#pragma once

#include "catalog/Records.h"

#include <QList>
#include <QString>

namespace ombrix {

// A file of the disc that an index record names, as the catalogue spells its folder.
struct RecordFile {
    enum class Kind { LargePicture, SmallPicture, DemoVideo, DemoProgram };
    Kind kind = Kind::LargePicture;
    QString folder; // "\parts\large\", "\parts\small\", "\demo\"
    QString file;   // "L001.bmp", "hagaki.mpg", "piano.exe"
};

// The files a record names: its detail picture (unless the field is blank, which shows
// nothing), its thumbnail, and its demonstration: a video by its own name for kind "V", a
// program with ".exe" added for kinds "A" and "I".
QList<RecordFile> FilesNamedBy(const IndexRecord& record);

} // namespace ombrix
