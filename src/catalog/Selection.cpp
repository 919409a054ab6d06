/*
 * Filters the index table into a list of slot numbers and works out how many pages that list
 * fills. SelectTitles makes one pass over the loaded slots and sets the selection count only at
 * the end.
 */
#include "catalog/Selection.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace ombrix {

void SelectTitles(qint16 mode, qint16 code, const IndexTable& table, qint16 count,
                  SelectionArray& list, qint16& selectionCount)
{
    namespace f = layout::index;
    if (mode < 1 || mode > 5)
        return;
    // The clamp keeps a negative or too large count from leading outside the table.
    const int used = std::clamp(int(count), 0, TableSlots);
    int n = 0;
    auto append = [&](int slot) {
        if (n < SelectionSlots)
            list[size_t(n++)] = qint16(slot);
    };
    // The field is compared as a number, so "007" matches code 7, and a blank field reads as 0 and
    // matches code 0.
    auto holds = [code](const IndexRecord& record, layout::Field field) {
        return record.number(field) == double(code);
    };
    for (int slot = 0; slot < used; ++slot) {
        const IndexRecord& record = table[size_t(slot)];
        switch (mode) {
        case 1:
            if (holds(record, f::GenreCode))
                append(slot);
            break;
        case 2:
            for (layout::Field field : {f::KeywordCode1, f::KeywordCode2, f::KeywordCode3})
                if (holds(record, field))
                    append(slot);
            break;
        case 3:
            if (holds(record, f::QuizCode))
                append(slot);
            break;
        case 4:
            append(slot);
            break;
        case 5:
            if (holds(record, f::UserTypeCode))
                append(slot);
            break;
        }
    }
    selectionCount = qint16(n);
}

// The smallest partial page adds 1/6, which 0.9 lifts past the next whole number: 7 titles give
// 2.07 and so 2 pages, while 6 give 1.9 and so 1.
qint16 PageCountFor(qint16 selectionCount)
{
    // Int(count / 6 + 0.9): a partial page counts as a page.
    return qint16(std::floor(double(selectionCount) / 6.0 + 0.9));
}

} // namespace ombrix
