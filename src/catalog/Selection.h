#pragma once

#include "catalog/Records.h"

#include <QtGlobal>

namespace ombrix {

// Lists the slots 0..count-1 of table whose field selected by mode holds the value code, in
// table order, into list[0..selectionCount-1]:
//   1 GenreCode, 2 KeywordCode1..3 (each matching field lists the slot once more),
//   3 QuizCode, 4 every slot (code unused), 5 UserTypeCode.
// Any other mode leaves list and selectionCount unchanged. Entries past selectionCount keep
// what earlier selections left there. The list holds at most SelectionSlots entries; matches
// beyond that are dropped.
void SelectTitles(qint16 mode, qint16 code, const IndexTable& table, qint16 count,
                  SelectionArray& list, qint16& selectionCount);

// Number of six-title pages for a selection: the count divided by 6, rounded up.
qint16 PageCountFor(qint16 selectionCount);

} // namespace ombrix
