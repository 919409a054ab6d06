/*
 * Writes files and keeps one failure flag for the whole process. An open error or a short write is
 * printed and sets the flag, which is never cleared here, so callers may ignore return values and
 * ask Failed() once at the end.
 */
#include "gen/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace ombrix::disc {

namespace {
bool failed = false;
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        Fail(QStringLiteral("short write on %1").arg(path));
        return false;
    }
    return true;
}

void Fail(const QString& message)
{
    std::fprintf(stderr, "sample-disc: %s\n", message.toLocal8Bit().constData());
    failed = true;
}

bool Failed()
{
    return failed;
}

} // namespace ombrix::disc
