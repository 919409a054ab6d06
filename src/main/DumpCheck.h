#pragma once

#include "export/Manifest.h"

#include <QByteArray>
#include <QString>

namespace ombrix {

// The differences as a table (STATUS, FILE, DETAIL), and the one-line summary.
QString DumpCheckTable(const QList<DumpDifference>& differences);
QString DumpCheckSummary(const Manifest& expected, const Manifest& actual,
                         const QList<DumpDifference>& differences);
QByteArray DumpCheckJson(const QString& disc, const QString& against, const Manifest& expected,
                         const Manifest& actual, const QList<DumpDifference>& differences);

// ombrix --check-disc DISC --against SHA256SUMS|manifest.json [--json]: compares every file
// of the disc with the dump's sums and returns the exit code: 0 when they match, 1 when a
// file is missing, extra, different or unreadable, 2 when the dump's file cannot be read.
int RunDumpCheck(const QString& given, const QString& against, bool json);

} // namespace ombrix
