#pragma once

#include <QByteArray>
#include <QString>

namespace ombrix::disc {

// Writes a whole file, creating its folder. Every writer of the generator goes through here,
// so a failed write stops the generation instead of leaving a partial disc.
bool WriteFileBytes(const QString& path, const QByteArray& bytes);

// Reports an error on standard error and remembers that the run failed.
void Fail(const QString& message);
bool Failed();

} // namespace ombrix::disc
