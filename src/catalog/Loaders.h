#pragma once

#include "catalog/Records.h"

#include <QByteArray>
#include <QtGlobal>

namespace ombrix {

// The catalogue's files read from their bytes. Where the bytes come from (a disc folder, a
// disc image, a test) is the caller's business.

// The most bytes of an index file that ParseIndex looks at: a longer file need not be read
// further.
constexpr qint64 IndexBytesRead = qint64(MaxLoadedRecords) * IndexRecord::RecordLength;

// Puts the records of an index file (its bytes from the start) into table slots 0.. in
// file order and sets count to the number of complete records, at most MaxLoadedRecords.
// A partial record at the end is not counted. The slot after the last complete record,
// when there is room for it, receives what the partial record has with the rest zeroed
// (all zero when there is none); every other slot at and beyond count keeps what it held.
void ParseIndex(const QByteArray& bytes, IndexTable& table, qint16& count);

// Where record titleNo (1 for the first) of the title database starts; -1 for a titleNo of
// 0 or less, which names no record.
qint64 TitleRecordOffset(qint16 titleNo);

// Fills record from the bytes of one record of the title database (read from
// TitleRecordOffset, at most TitleRecord::RecordLength of them). The record is cleared
// first: no bytes (a titleNo past the end, or of 0 or less) leave it cleared, and a final
// partial record fills what it has and leaves the rest cleared.
void ParseTitle(const QByteArray& recordBytes, TitleRecord& record);

} // namespace ombrix
