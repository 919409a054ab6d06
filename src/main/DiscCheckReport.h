#pragma once

#include "main/DiscCheck.h"

#include <QByteArray>
#include <QString>

namespace ombrix {

// The rows that need attention (problems, then notes) as a table, and the one-line summary.
QString DiscCheckTable(const DiscCheckResult& result);
QString DiscCheckSummary(const DiscCheckResult& result);
// Every file checked, for machines.
QByteArray DiscCheckJson(const QString& disc, const DiscCheckResult& result);

// ombrix --check-disc DIR|FILE.iso [--json]: prints the report and returns the exit code,
// 0 when the disc is complete, 1 when it has problems. A progress line goes to a terminal.
int RunDiscCheck(const QString& given, bool json);

} // namespace ombrix
