#pragma once

#include "platform/FileBytes.h"

#include <QString>
#include <QStringList>
#include <memory>

class QIODevice;
class QTemporaryDir;

namespace ombrix {

// A program of the disc as a file the machine can start: on a folder disc the file itself;
// from a disc image a copy, with the rest of its folder, in a private temporary folder that is
// removed when the last holder lets go of it.
struct LocalProgram {
    QString path;
    std::shared_ptr<QTemporaryDir> copy;
    bool ok() const { return !path.isEmpty(); }
};

// Finds the disc's files. The catalogue spells paths as the disc's own index does:
// root + "\parts\menu\Menu_B1.BMP", backslashes, any letter case. Each component is
// matched case-insensitively against the directory's entries, and nothing outside the
// root is ever reached: "..", absolute escapes and links that lead out resolve to nothing.
//
// Two kinds of disc stand behind this: a folder (a mount point or a copy) and a disc image
// file read in place. OpenDiscFiles chooses by what the root names.
class DiscFiles {
public:
    virtual ~DiscFiles() = default;

    // As given, without a trailing separator: a folder, or the image file.
    QString root() const { return root_; }

    // The name of an existing file or directory, with the disc's own spelling; empty when
    // there is none. path is either relative to the root ("\parts\WAV\pi.wav") or starts
    // with the root itself (as DataRoot + "\parts\..." does). For a folder this is a real
    // path; for an image it is the image's path followed by the file's path inside it, a
    // name that the media players and canonicalPath() understand.
    virtual QString resolve(const QString& path) const = 0;
    bool exists(const QString& path) const { return !resolve(path).isEmpty(); }

    // resolve() with every link followed; empty when there is nothing or it leads out.
    virtual QString canonicalPath(const QString& path) const = 0;

    // Reads a file of the disc: length bytes from offset (-1: to the end). Reading past the
    // end gives what there is. Every read of the catalogue's data goes through here.
    virtual FileBytes read(const QString& path, qint64 offset = 0, qint64 length = -1) const;

    // The file opened for reading and seeking, or null with the reason in *why. Each call
    // gives a device of its own, so that players on other threads can read side by side.
    virtual std::unique_ptr<QIODevice> openFile(const QString& path, FileStatus* why) const = 0;

    // A program of the disc, ready to start; not ok() when it is missing or cannot be copied.
    virtual LocalProgram localProgram(const QString& path) const = 0;

    // Every file of the disc, relative to the root with forward slashes in the disc's own
    // spelling, sorted; directories and links are not files of their own.
    virtual QStringList listFiles() const = 0;

    // The volume's name where the disc has one of its own (an image); empty for a folder.
    virtual QString volumeName() const { return QString(); }

    // The path relative to the root with forward slashes and the program's own spelling,
    // as traces show it: "parts/WAV/file01.wav".
    QString relative(const QString& path) const;

    // The image disc whose names (from resolve) begin this name; null for anything else.
    // Players are handed names, and read through the image they find here.
    static const DiscFiles* imageHolding(const QString& name);

protected:
    explicit DiscFiles(const QString& root);
    DiscFiles(const DiscFiles&) = default;
    DiscFiles& operator=(const DiscFiles&) = default;

    // Images make themselves known to imageHolding for as long as they live.
    static void registerImage(const DiscFiles* disc);
    static void unregisterImage(const DiscFiles* disc);

private:
    QString root_;
};

// The disc at root: an image reader when root names a regular file, else a folder.
std::unique_ptr<DiscFiles> OpenDiscFiles(const QString& root);

} // namespace ombrix
