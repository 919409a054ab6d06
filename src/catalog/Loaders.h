#pragma once

#include "catalog/Records.h"

#include <QString>
#include <QtGlobal>

namespace ombrix {

// Reads the index file at filePath into table slots 0.. in file order and sets count to the
// number of complete records read, at most MaxLoadedRecords; a partial record at the end is not
// counted, and slots at and beyond count are left as they were (except the one that received
// a partial record). Returns false, leaving count untouched, when the file cannot be opened or
// read; the table is then untouched too unless the failure came after the first reads.
bool LoadIndex(const QString& filePath, IndexTable& table, qint16& count);

// The same loader for the order list's own table.
bool LoadOrderIndex(const QString& filePath, IndexTable& table, qint16& count);

// Reads record titleNo (1 for the first) of the title database at filePath by seeking to it.
// The record is cleared first; a titleNo of 0 or less, or one past the end of the file, leaves
// it cleared. A final partial record fills what it has and leaves the rest cleared. Returns
// false when the file cannot be opened or reading fails (the record then stays cleared).
bool LoadTitle(const QString& filePath, qint16 titleNo, TitleRecord& record);

} // namespace ombrix
