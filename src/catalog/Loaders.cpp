/*
 * Cuts the raw bytes of an index file and of the title database into fixed-length records; a
 * record that is cut short keeps the bytes it has and is filled up with NUL.
 */
#include "catalog/Loaders.h"

#include <algorithm>

namespace ombrix {

void ParseIndex(const QByteArray& bytes, IndexTable& table, qint16& count)
{
    constexpr qint64 length = IndexRecord::RecordLength;
    qint16 loaded = 0;
    for (int slot = 0; slot < MaxLoadedRecords; ++slot) {
        IndexRecord& record = table[size_t(slot)];
        // Capping start at the data's end keeps got from going negative. With 400 bytes the slots
        // get 157, 157 and 86 bytes, so count becomes 2.
        const qint64 start = std::min<qint64>(slot * length, bytes.size());
        const qint64 got = std::min<qint64>(bytes.size() - start, length);
        std::copy_n(bytes.cbegin() + start, got, record.bytes.begin());
        if (got < length) {
            std::fill(record.bytes.begin() + got, record.bytes.end(), '\0');
            break;
        }
        ++loaded;
    }
    count = loaded;
}

qint64 TitleRecordOffset(qint16 titleNo)
{
    if (titleNo <= 0)
        return -1;
    // Record 1 starts at 0 and record 2 at 6303.
    return qint64(titleNo - 1) * TitleRecord::RecordLength;
}

void ParseTitle(const QByteArray& recordBytes, TitleRecord& record)
{
    record.clear();
    const qint64 got = std::min<qint64>(recordBytes.size(), TitleRecord::RecordLength);
    std::copy_n(recordBytes.cbegin(), got, record.bytes.begin());
}

} // namespace ombrix
