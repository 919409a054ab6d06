#pragma once

#include <QString>

namespace ombrix::disc {

// Copies the sample program under every name of SamplePrograms.h, with the run bit.
void WritePrograms(const QString& discRoot, const QString& programFile);

} // namespace ombrix::disc
