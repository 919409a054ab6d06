#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ombrix {

class DiscFiles;

// One file of a disc as a dump records it.
struct ManifestEntry {
    QString path;        // relative to the disc root, forward slashes, the disc's own spelling
    qint64 size = -1;    // -1: not known (a SHA256SUMS line does not tell), or not readable
    QByteArray sha256;   // lower-case hex; empty when the file could not be read
    QString kind;        // picture, sound, video, program, icon, index, titles, other
    QStringList namedBy; // "index_j.txt record 3 (タイトル)" for every record that names it
};

struct Manifest {
    QString volume; // the image's volume name; empty for a folder
    QList<ManifestEntry> files;
};

// Every file of the disc with its size, SHA-256, kind and the index records that name it.
// progress is called before each file with its number, the count and its path.
Manifest BuildManifest(const DiscFiles& disc,
                       const std::function<void(int, int, const QString&)>& progress = {});

// The sha256sum -c format: "HASH  PATH" a line (names with a backslash or a line break
// escaped as that tool does). Files that could not be read are left out.
QByteArray Sha256Sums(const Manifest& manifest);

// The manifest as JSON: {"volume", "files": [{"path","size","sha256","kind","namedBy"}]}.
QByteArray ManifestJson(const Manifest& manifest);

// Reads either form back (JSON when it starts with '{'); nothing, with the reason in *error,
// when the bytes are neither.
std::optional<Manifest> ParseManifest(const QByteArray& bytes, QString* error);

// How a disc differs from a dump of it.
struct DumpDifference {
    QString path;
    QString status; // missing, extra, differs, unreadable
    QString detail;
};

// Compares the disc as it is (actual) with the dump (expected). Paths match exactly, else
// without regard to letter case as the catalogue reads them. Sizes are compared where both
// sides know them, hashes always.
QList<DumpDifference> CompareManifests(const Manifest& expected, const Manifest& actual);

// The kind of a disc file by its folder and name.
QString FileKind(const QString& path);

} // namespace ombrix
