#pragma once

#include "catalog/Records.h"

#include <QList>
#include <QString>
#include <memory>

namespace ombrix {

class DiscFiles;

// The five index files, in the order the main menu's ways of browsing use them.
inline constexpr const char* IndexFileNames[] = {"index_j.txt", "index_k.txt", "index_q.txt",
                                                 "index_d.txt", "index_u.txt"};

// One index file as the catalogue's loader reads it.
struct LoadedIndex {
    QString file;      // "index_j.txt"
    bool read = false; // false: missing or unreadable (the table is then empty)
    std::shared_ptr<IndexTable> table = std::make_shared<IndexTable>();
    qint16 count = 0;
};

// Every index file of the disc, read through the catalogue's own loader.
QList<LoadedIndex> LoadIndexFiles(const DiscFiles& disc);

} // namespace ombrix
