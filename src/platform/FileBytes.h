#pragma once

#include <QByteArray>

namespace ombrix {

// What reading a file gave: its bytes, or why there are none. Missing: no such file (or,
// on the disc, a name that would leave it); Unreadable: the file is there but cannot be
// read (a damaged sector, no permission, a directory).
enum class FileStatus { Ok, Missing, Unreadable };

struct FileBytes {
    FileStatus status = FileStatus::Missing;
    QByteArray bytes;
    bool ok() const { return status == FileStatus::Ok; }
};

} // namespace ombrix
