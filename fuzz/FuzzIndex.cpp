// An index file as the browsing screens load it: the records into the table, every field of
// every loaded record read, and the selections made from it.
#include "FuzzCheck.h"
#include "catalog/Loaders.h"
#include "catalog/Selection.h"

#include <algorithm>
#include <cstring>

using namespace ombrix;

namespace {

constexpr char Untouched = '\x7f';

const layout::Field Fields[] = {
    layout::index::TitleNo,      layout::index::GenreCode,    layout::index::KeywordCode1,
    layout::index::KeywordCode2, layout::index::KeywordCode3, layout::index::QuizCode,
    layout::index::DemoKind,     layout::index::UserTypeCode, layout::index::LargePicture,
    layout::index::SmallPicture, layout::index::DemoName,     layout::index::TitleName,
    layout::index::Spare8,       layout::index::Price,        layout::index::LineEnd,
};

bool filledWith(const IndexRecord& record, int from, char c)
{
    return std::all_of(record.bytes.begin() + from, record.bytes.end(),
                       [c](char b) { return b == c; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FUZZ_BYTES(data, size);
    constexpr int length = IndexRecord::RecordLength;
    static IndexTable table;
    for (IndexRecord& record : table)
        record.bytes.fill(Untouched);
    qint16 count = -1;
    ParseIndex(bytes, table, count);

    // Complete records only, never more than the table takes, each exactly as in the file.
    const qint64 complete = std::min<qint64>(qint64(size) / length, MaxLoadedRecords);
    FUZZ_CHECK(count == complete);
    for (int slot = 0; slot < count; ++slot)
        FUZZ_CHECK(std::memcmp(table[size_t(slot)].bytes.data(), data + qint64(slot) * length,
                               length) == 0);
    // The slot after them holds the partial record, zero-filled; the rest are left alone.
    int next = count;
    if (count < MaxLoadedRecords) {
        const qint64 partial = qint64(size) - qint64(count) * length;
        const int got = int(std::min<qint64>(partial, length));
        FUZZ_CHECK(std::memcmp(table[size_t(count)].bytes.data(), data + qint64(count) * length,
                               size_t(got)) == 0);
        FUZZ_CHECK(filledWith(table[size_t(count)], got, '\0'));
        ++next;
    }
    for (int slot = next; slot < TableSlots; ++slot)
        FUZZ_CHECK(filledWith(table[size_t(slot)], 0, Untouched));

    // What the screens read of each record.
    for (int slot = 0; slot < count; ++slot) {
        const IndexRecord& record = table[size_t(slot)];
        for (const layout::Field f : Fields) {
            const QString text = record.text(f);
            FUZZ_CHECK(text.size() <= f.width);
            FUZZ_CHECK(record.trimmed(f).size() <= text.size());
            (void)record.number(f);
        }
    }

    // Every kind of selection, with the codes the records hold: each listed slot is a loaded
    // one, in table order; the list of every title lists each exactly once.
    SelectionArray list{};
    for (qint16 mode = 1; mode <= 5; ++mode) {
        const qint16 code = count > 0 ? qint16(table[0].number(layout::index::GenreCode)) : 1;
        qint16 selected = -1;
        SelectTitles(mode, code, table, count, list, selected);
        FUZZ_CHECK(selected >= 0 && selected <= SelectionSlots);
        for (int i = 0; i < selected; ++i) {
            FUZZ_CHECK(list[size_t(i)] >= 0 && list[size_t(i)] < count);
            if (i > 0)
                FUZZ_CHECK(list[size_t(i)] >= list[size_t(i - 1)]);
            if (mode == 4)
                FUZZ_CHECK(list[size_t(i)] == i);
        }
        if (mode == 4)
            FUZZ_CHECK(selected == count);
        FUZZ_CHECK(PageCountFor(selected) == (selected + 5) / 6);
    }
    return 0;
}
