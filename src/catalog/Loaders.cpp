#include "catalog/Loaders.h"

#include <QFile>

#include <cstring>

namespace ombrix {
namespace {

// Reads up to `length` bytes, continuing after short reads; returns the bytes read or -1 on a
// read error.
qint64 readUpTo(QFile& file, char* into, qint64 length)
{
    qint64 done = 0;
    while (done < length) {
        const qint64 got = file.read(into + done, length - done);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

bool loadIndexTable(const QString& filePath, IndexTable& table, qint16& count)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Only whole records count. The table takes at most MaxLoadedRecords of them, so an
    // oversized file is never read beyond that.
    qint16 loaded = 0;
    for (int slot = 0; slot < MaxLoadedRecords; ++slot) {
        IndexRecord& record = table[size_t(slot)];
        const qint64 got = readUpTo(file, record.bytes.data(), IndexRecord::RecordLength);
        if (got < 0)
            return false;
        if (got < IndexRecord::RecordLength) {
            std::memset(record.bytes.data() + got, 0, size_t(IndexRecord::RecordLength - got));
            break;
        }
        ++loaded;
    }
    count = loaded;
    return true;
}

} // namespace

bool LoadIndex(const QString& filePath, IndexTable& table, qint16& count)
{
    return loadIndexTable(filePath, table, count);
}

bool LoadOrderIndex(const QString& filePath, IndexTable& table, qint16& count)
{
    return loadIndexTable(filePath, table, count);
}

bool LoadTitle(const QString& filePath, qint16 titleNo, TitleRecord& record)
{
    record.clear();
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (titleNo <= 0)
        return true;
    const qint64 position = qint64(titleNo - 1) * TitleRecord::RecordLength;
    if (position >= file.size() || !file.seek(position))
        return true;
    if (readUpTo(file, record.bytes.data(), TitleRecord::RecordLength) < 0) {
        record.clear();
        return false;
    }
    return true;
}

} // namespace ombrix
