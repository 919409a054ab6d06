#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace ombrix {

struct MountEntry {
    QString mountPoint;
    QString type;
};

// What the machine says about its disc drives.
class Drives {
public:
    virtual ~Drives() = default;
    // Mounted file systems in mount-table order.
    virtual std::vector<MountEntry> mounts() const = 0;

    static bool isOpticalType(const QString& type);
    // Mount point of the file system that holds dir, when that is an optical disc.
    QString opticalRootOf(const QString& dir) const;
    // Optical mounts in mount-table order, at most 17 (as many as drive letters A to Q).
    QStringList opticalMounts() const;
};

// Reads /proc/self/mounts.
class SystemDrives : public Drives {
public:
    explicit SystemDrives(const QString& mountTable = QStringLiteral("/proc/self/mounts"));
    std::vector<MountEntry> mounts() const override;
    static std::vector<MountEntry> parseMountTable(const QByteArray& text);

private:
    QString table_;
};

// Fixed answers, for tests.
class FixedDrives : public Drives {
public:
    explicit FixedDrives(std::vector<MountEntry> m) : mounts_(std::move(m)) {}
    std::vector<MountEntry> mounts() const override { return mounts_; }

private:
    std::vector<MountEntry> mounts_;
};

// The disc root: the optical file system the program was started from, else the first
// optical mount; empty when there is none.
QString LocateDisc(const Drives& drives, const QString& currentDir);

// The disc root for this run: the folder given on the command line (relative to the
// current directory), else what LocateDisc finds from the current directory.
QString ResolveDiscRoot(const Drives& drives, const QString& given);

} // namespace ombrix
