#pragma once

#include <QString>

namespace ombrix::disc {

// Writes db/: the five index files and dbdata.txt, fixed-width Shift-JIS records.
void WriteRecords(const QString& discRoot);

} // namespace ombrix::disc
