#pragma once

#include <QString>
#include <QtGlobal>

namespace ombrix {

class Shell;

// The catalogue's loaders on the disc in use: DataRoot + "\db\" + fileName, read through
// the disc's files. Each returns false when the file is missing or unreadable; an index
// table and its count are then left as they were.
bool LoadIndex(Shell& shell, const QString& fileName);      // into BrowseTable, BrowseCount
bool LoadOrderIndex(Shell& shell, const QString& fileName); // into OrderTable, OrderCount
// Reads only record titleNo of "dbdata.txt" into LoadedTitle, which is cleared first and
// stays cleared for a number that names no record, and when the file cannot be read.
bool LoadTitle(Shell& shell, qint16 titleNo);

} // namespace ombrix
