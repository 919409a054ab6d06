#pragma once

#include <QString>

namespace ombrix {

// Finds the disc's files. The catalogue spells paths as the disc's own index does:
// root + "\parts\menu\Menu_B1.BMP", backslashes, any letter case. Each component is
// matched case-insensitively against the directory's entries, and nothing outside the
// root is ever reached: "..", absolute escapes and links that lead out resolve to nothing.
class DiscFiles {
public:
    explicit DiscFiles(const QString& root = QString());

    QString root() const { return root_; }

    // The real path of an existing file or directory, or an empty string. path is either
    // relative to the root ("\parts\WAV\pi.wav") or starts with the root itself (as
    // DataRoot + "\parts\..." does).
    QString resolve(const QString& path) const;
    bool exists(const QString& path) const { return !resolve(path).isEmpty(); }

    // The path relative to the root with forward slashes and the program's own spelling,
    // as traces show it: "parts/WAV/file01.wav".
    QString relative(const QString& path) const;

private:
    QString root_;          // as given, without a trailing separator
    QString canonicalRoot_; // empty when the root does not exist
};

} // namespace ombrix
