#pragma once

#include "catalog/FieldReaders.h"
#include "catalog/RecordLayout.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <array>

namespace ombrix {

// One fixed-width record exactly as it lies in the file. A field outside the record is clipped
// to it, so a reader never looks past the record's last byte.
template <int Length> struct FixedRecord {
    static constexpr int RecordLength = Length;
    std::array<char, Length> bytes{};

    // All bytes NUL: every text field reads empty and every number 0.
    void clear() { bytes.fill('\0'); }

    QString text(layout::Field f) const { return FieldText(at(f), span(f)); }
    QString trimmed(layout::Field f) const { return TrimmedFieldText(at(f), span(f)); }
    double number(layout::Field f) const { return NumericValue(at(f), span(f)); }

private:
    static int start(layout::Field f) { return std::clamp(f.offset, 0, Length); }
    const char* at(layout::Field f) const { return bytes.data() + start(f); }
    static int span(layout::Field f) { return std::clamp(f.width, 0, Length - start(f)); }
};

// A line of an index file ("index_j.txt" and its siblings); fields in layout::index.
struct IndexRecord : FixedRecord<layout::index::RecordLength> {};

// A record of the title database "dbdata.txt"; fields in layout::title.
struct TitleRecord : FixedRecord<layout::title::RecordLength> {};

template <int Length> QString FieldText(const FixedRecord<Length>& record, layout::Field f)
{
    return record.text(f);
}
template <int Length> QString TrimmedFieldText(const FixedRecord<Length>& record, layout::Field f)
{
    return record.trimmed(f);
}
template <int Length> double NumericValue(const FixedRecord<Length>& record, layout::Field f)
{
    return record.number(f);
}

// Tables of index records and selections as the screens share them; the loaders fill at most
// MaxLoadedRecords slots, a selection holds at most SelectionSlots entries.
constexpr int TableSlots = 131;
constexpr int MaxLoadedRecords = 130;
constexpr int SelectionSlots = 131;
using IndexTable = std::array<IndexRecord, TableSlots>;
using SelectionArray = std::array<qint16, SelectionSlots>;

} // namespace ombrix
