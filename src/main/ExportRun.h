#pragma once

#include <QString>

namespace ombrix {

// ombrix --export OUTDIR [--disc DIR|FILE.iso] [--force]: writes the disc's archive into
// OUTDIR and returns the exit code: 0 when everything was written (gaps of the disc are
// listed but do not fail it), 1 when the disc is not found or a file cannot be written, 2
// when OUTDIR is refused (not empty without --force, or not a folder).
int RunExport(const QString& disc, const QString& outDir, bool force);

} // namespace ombrix
