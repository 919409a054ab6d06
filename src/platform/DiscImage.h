#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace ombrix {

// The directory tree of an ISO 9660 disc image, read once when it is opened (Rock Ridge
// names where the image has them, else Joliet, else the plain names without their ";1").
// The image is outside input: names that would step out of the tree ("", ".", "..", or any
// with a separator in them) are left out, directories that loop back are read once, and the
// tree is capped in depth and size. Nothing here reads file contents.
class DiscImage {
public:
    struct Entry {
        QString name;
        bool dir = false;
        quint32 lsn = 0;  // first sector of the file's data
        quint32 size = 0; // bytes
        quint32 mode = 0; // Rock Ridge permission bits; 0 without them
        QString link;     // Rock Ridge symbolic link target; empty for anything else
        int parent = -1;
        std::vector<int> children;
    };

    static constexpr qint64 SectorSize = 2048;

    // Null when the file is not an ISO 9660 image or its volume descriptors cannot be read.
    static std::unique_ptr<DiscImage> open(const QString& imagePath);

    const QString& path() const { return path_; }
    // The volume identifier (Joliet's where the image has it), without its padding.
    const QString& volumeId() const { return volumeId_; }
    int entryCount() const { return int(entries_.size()); }
    const Entry& entry(int i) const { return entries_[size_t(i)]; }
    int root() const { return 0; }

    // The entry at these steps from the root, each matched without regard to case, links
    // followed while they stay inside the tree; -1 when there is none.
    int find(const QStringList& steps) const;
    // The steps from the root to entry i, in the image's own spelling.
    QStringList stepsTo(int i) const;

private:
    int child(int dir, const QString& name) const;
    int follow(int link, int hops) const;
    int walk(int from, const QStringList& steps, int hops) const;

    QString path_;
    QString volumeId_;
    std::vector<Entry> entries_;
};

} // namespace ombrix
