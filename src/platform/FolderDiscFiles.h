#pragma once

#include "platform/DiscFiles.h"

namespace ombrix {

// The disc as a folder: a mount point or a copy of the disc.
class FolderDiscFiles : public DiscFiles {
public:
    explicit FolderDiscFiles(const QString& root = QString());

    QString resolve(const QString& path) const override;
    QString canonicalPath(const QString& path) const override;
    FileBytes read(const QString& path, qint64 offset = 0, qint64 length = -1) const override;
    std::unique_ptr<QIODevice> openFile(const QString& path, FileStatus* why) const override;
    LocalProgram localProgram(const QString& path) const override;
    QStringList listFiles() const override;

private:
    QString canonicalRoot_; // empty when the root does not exist
};

} // namespace ombrix
