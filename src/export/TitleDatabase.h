#pragma once

#include "catalog/Records.h"

#include <QList>

namespace ombrix {

class DiscFiles;

// Every record of the title database, read one by one through the catalogue's own loader.
struct TitleDatabase {
    bool read = false;          // false: "dbdata.txt" is missing or unreadable
    qint64 bytes = 0;           // the file's length
    int complete = 0;           // whole records
    qint64 cutBytes = 0;        // bytes of a record cut at the end (0: none)
    QList<TitleRecord> records; // the complete ones, then the cut one (its rest cleared)

    // Record titleNo (1 for the first) as the detail screen reads it: cleared for a number
    // that names no record.
    TitleRecord title(int titleNo) const;
};

TitleDatabase LoadTitleDatabase(const DiscFiles& disc);

} // namespace ombrix
