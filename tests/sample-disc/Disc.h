/*
 * Gives the tests read access to the generated disc: whole files, BMP pictures, and database files
 * cut into fixed-width records whose fields are decoded on demand. A file that cannot be opened
 * yields empty data and thus an empty list, not an error, so callers have to check for that
 * themselves.
 */
#pragma once

// Reading the generated sample disc in the tests.

#include "catalog/Cp932.h"
#include "catalog/RecordLayout.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>

namespace disctest {

inline QString DiscPath(const QString& relative)
{
    // The macro must expand to a string literal, as it is joined to "/" at compile time.
    return QStringLiteral(OMBRIX_SAMPLE_DISC "/") + relative;
}

inline QByteArray ReadAll(const QString& relative)
{
    QFile file(DiscPath(relative));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline QImage Picture(const QString& relative)
{
    return QImage(DiscPath(relative), "BMP");
}

// One fixed-width record and its fields, read as the catalogue reads them.
struct Record {
    QByteArray bytes;

    QByteArray raw(ombrix::layout::Field f) const { return bytes.mid(f.offset, f.width); }
    QString text(ombrix::layout::Field f) const
    {
        QByteArray b = raw(f);
        // Cut before decoding, so bytes after the terminator never reach the decoder.
        const qsizetype nul = b.indexOf('\0');
        if (nul >= 0)
            b.truncate(nul);
        return ombrix::DecodeCp932(b);
    }
    QString trimmed(ombrix::layout::Field f) const
    {
        // Strips ASCII spaces at both ends; full-width ones stay.
        QString t = text(f);
        while (t.startsWith(QLatin1Char(' ')))
            t.remove(0, 1);
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return t;
    }
    // Spaces ignored, digits from the start, 0 without digits.
    int number(ombrix::layout::Field f) const
    {
        QByteArray b = raw(f);
        // Spaces go first, so "1 200yen" reads as 1200: the digits join up and the first letter
        // ends the number.
        b.replace(" ", "");
        int value = 0;
        for (char c : b) {
            if (c < '0' || c > '9')
                break;
            value = value * 10 + (c - '0');
        }
        return value;
    }
};

inline QList<Record> Records(const QString& file, int length)
{
    const QByteArray all = ReadAll(QStringLiteral("db/") + file);
    QList<Record> out;
    // A shorter remainder is dropped: 250 bytes with a length of 100 give records at 0 and 100.
    // The length must be positive or the loop would not advance.
    for (qsizetype at = 0; at + length <= all.size(); at += length)
        out << Record{all.mid(at, length)};
    return out;
}

inline QList<Record> Index(const QString& file)
{
    return Records(file, ombrix::layout::index::RecordLength);
}

} // namespace disctest
