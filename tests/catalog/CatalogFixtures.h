#pragma once

// Small helpers that build catalogue records and files byte by byte for the tests.

#include "catalog/Cp932.h"
#include "catalog/Records.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <cstring>

namespace ombrix::test {

// Writes raw bytes at a byte offset of a record; the bytes must fit.
template <int Length>
void PutBytes(FixedRecord<Length>& record, int offset, const QByteArray& bytes)
{
    ASSERT_LE(offset + bytes.size(), Length);
    std::memcpy(record.bytes.data() + offset, bytes.constData(), size_t(bytes.size()));
}

// Writes text as code page 932 into a field, padded with spaces like the disc's files.
template <int Length>
void Put(FixedRecord<Length>& record, layout::Field field, const QString& text)
{
    QByteArray bytes = EncodeCp932(text);
    ASSERT_LE(bytes.size(), field.width) << text.toStdString();
    bytes.append(QByteArray(field.width - bytes.size(), ' '));
    PutBytes(record, field.offset, bytes);
}

// A record as the files hold it: every byte a space, CR LF at the end.
template <class Record> Record BlankRecord()
{
    Record record;
    record.bytes.fill(' ');
    record.bytes[Record::RecordLength - 2] = '\r';
    record.bytes[Record::RecordLength - 1] = '\n';
    return record;
}

template <int Length> QByteArray Bytes(const FixedRecord<Length>& record)
{
    return QByteArray(record.bytes.data(), Length);
}

} // namespace ombrix::test
