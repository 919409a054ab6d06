#pragma once

#include "platform/DiscFiles.h"

namespace ombrix {

class DiscImage;

// The disc as an ISO 9660 image file, read in place: no mounting, no root rights. Names are
// matched without regard to case; file contents are read straight from the image's sectors,
// and a file whose sectors lie past the end of a truncated image is Unreadable. An image
// that cannot be read at all holds nothing, like a missing folder.
class ImageDiscFiles : public DiscFiles {
public:
    explicit ImageDiscFiles(const QString& imagePath);
    ~ImageDiscFiles() override;

    QString resolve(const QString& path) const override;
    QString canonicalPath(const QString& path) const override { return resolve(path); }
    std::unique_ptr<QIODevice> openFile(const QString& path, FileStatus* why) const override;
    // Copies the program and the rest of its folder (subfolders included, up to a size cap)
    // into a private temporary folder, mode 0700, and names the copy.
    LocalProgram localProgram(const QString& path) const override;
    QStringList listFiles() const override;
    QString volumeName() const override;

    bool isOpen() const { return image_ != nullptr; }

private:
    int find(const QString& path) const;
    bool copyOut(int entry, const QString& to, qint64* budget, bool executable) const;

    std::unique_ptr<DiscImage> image_;
};

} // namespace ombrix
