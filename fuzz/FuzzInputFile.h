#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

// The fuzzer's bytes as a file, for code that opens files by name: written into a
// memory-backed folder (one file a process and kind) and removed again when done with.
class FuzzInputFile {
public:
    FuzzInputFile(const char* name, const uint8_t* data, size_t size)
    {
        const QString shm = QStringLiteral("/dev/shm");
        const QString folder = QDir(shm).exists() ? shm : QDir::tempPath();
        path_ = folder + QStringLiteral("/ombrix-fuzz-%1-%2")
                             .arg(qint64(getpid()))
                             .arg(QLatin1String(name));
        QFile file(path_);
        ok_ = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
              file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size);
    }
    ~FuzzInputFile() { QFile::remove(path_); }
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    bool ok() const { return ok_; }
    const QString& path() const { return path_; }

private:
    QString path_;
    bool ok_ = false;
};
