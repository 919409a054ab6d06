#pragma once

#include <QString>
#include <QtGlobal>

namespace ombrix {

// Length of a wave, MPEG or AVI file in milliseconds as its container reports it; -1 when
// the file cannot be opened or read as media (or the codec library cannot be loaded).
qint64 ProbeDurationMs(const QString& path);

} // namespace ombrix
