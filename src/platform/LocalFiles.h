#pragma once

#include "platform/FileBytes.h"

#include <QString>

namespace ombrix {

// Files of the machine that are not on the disc and that the user names on the command
// line (an automation script).

// The whole file.
FileBytes ReadLocalFile(const QString& path);

// Writes the whole file (a screenshot the user asked for), replacing what was there; false
// when it cannot be written completely.
bool WriteLocalFile(const QString& path, const QByteArray& bytes);

// Whether the file exists and this process may read it.
bool IsReadableLocalFile(const QString& path);

} // namespace ombrix
