#pragma once

#include <QString>
#include <QtGlobal>

namespace ombrix {

class Shell;

// The catalogue's loaders on the disc in use: DataRoot + "\db\" + fileName, found through
// the disc's files. Each returns false when the file is missing or unreadable.
bool LoadIndex(Shell& shell, const QString& fileName);      // into BrowseTable, BrowseCount
bool LoadOrderIndex(Shell& shell, const QString& fileName); // into OrderTable, OrderCount
bool LoadTitle(Shell& shell, qint16 titleNo);               // into LoadedTitle, "dbdata.txt"

} // namespace ombrix
