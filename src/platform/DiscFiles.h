#pragma once

#include "platform/FileBytes.h"

#include <QString>

namespace ombrix {

// Finds the disc's files. The catalogue spells paths as the disc's own index does:
// root + "\parts\menu\Menu_B1.BMP", backslashes, any letter case. Each component is
// matched case-insensitively against the directory's entries, and nothing outside the
// root is ever reached: "..", absolute escapes and links that lead out resolve to nothing.
class DiscFiles {
public:
    explicit DiscFiles(const QString& root = QString());
    virtual ~DiscFiles() = default;

    QString root() const { return root_; }

    // The real path of an existing file or directory, or an empty string. path is either
    // relative to the root ("\parts\WAV\pi.wav") or starts with the root itself (as
    // DataRoot + "\parts\..." does).
    QString resolve(const QString& path) const;
    bool exists(const QString& path) const { return !resolve(path).isEmpty(); }

    // Reads a file of the disc: length bytes from offset (-1: to the end). Reading past the
    // end gives what there is. Every read of the catalogue's data goes through here, so a
    // disc image or a test can stand in for the folder.
    virtual FileBytes read(const QString& path, qint64 offset = 0, qint64 length = -1) const;

    // The path relative to the root with forward slashes and the program's own spelling,
    // as traces show it: "parts/WAV/file01.wav".
    QString relative(const QString& path) const;

private:
    QString root_;          // as given, without a trailing separator
    QString canonicalRoot_; // empty when the root does not exist
};

} // namespace ombrix
