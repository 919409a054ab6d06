/*
 * Exports a disc to an output folder: checksums and manifest first, then the catalogue as JSON
 * with its schema, then the site. The index files and the title database are loaded once and
 * handed to both the JSON and the site. Trouble met along the way does not end the run: files this
 * function fails to write are listed in the result's failures, unreadable input goes into its
 * notes, and the export carries on with what it has.
 */
#include "export/ArchiveExport.h"

#include "export/CatalogueJson.h"
#include "export/IndexFiles.h"
#include "export/Manifest.h"
#include "export/Site.h"
#include "export/SiteMedia.h"
#include "export/TitleDatabase.h"
#include "platform/DiscFiles.h"
#include "platform/OutputFolder.h"

namespace ombrix {

ExportResult ExportArchive(const DiscFiles& disc, const OutputFolder& out, const QDate& date,
                           ExportProgress& progress)
{
    ExportResult result;
    // Paths are relative to the output folder, and a failed one is recorded just as it was passed
    // in.
    auto write = [&](const QString& rel, const QByteArray& bytes) {
        if (out.write(rel, bytes))
            ++result.written;
        else
            result.failures << rel;
    };

    // The files' sums first: they say what the disc held, whatever the rest makes of it.
    const QStringList files = disc.listFiles();
    // The stage needs its total before BuildManifest starts, so the files are listed here; the
    // callback then reports each one as it comes.
    progress.stage(QStringLiteral("files"), int(files.size()));
    const Manifest manifest =
        BuildManifest(disc, [&](int n, int, const QString& path) { progress.item(n, path); });
    // This count comes from the manifest and is passed to the catalogue and the site below, so the
    // manifest has to be built before them.
    result.discFiles = int(manifest.files.size());
    for (const ManifestEntry& f : manifest.files) {
        // An empty sum marks a file that could not be read. Its entry stays in the manifest, so it
        // still counts in discFiles.
        if (f.sha256.isEmpty()) {
            const QString note =
                QStringLiteral("unreadable file %1 (left out of SHA256SUMS)").arg(f.path);
            progress.note(note);
            result.notes << note;
        }
    }
    write(QStringLiteral("SHA256SUMS"), Sha256Sums(manifest));
    write(QStringLiteral("manifest.json"), ManifestJson(manifest));

    const QList<LoadedIndex> indexes = LoadIndexFiles(disc);
    for (const LoadedIndex& index : indexes) {
        if (!index.read) {
            const QString note =
                QStringLiteral("missing or unreadable index file db/%1").arg(index.file);
            // Each note goes out twice: to progress while the export runs, and into the result for
            // the caller afterwards.
            progress.note(note);
            result.notes << note;
        }
    }
    const TitleDatabase titles = LoadTitleDatabase(disc);
    if (!titles.read) {
        const QString note = QStringLiteral("title database db/dbdata.txt is missing or cannot "
                                            "be read whole");
        progress.note(note);
        result.notes << note;
    }
    // This test stands apart from the one on read, so a database can earn both notes. Neither
    // keeps titles from being passed on below.
    if (titles.cutBytes) {
        const QString note = QStringLiteral("title database db/dbdata.txt ends inside a record "
                                            "(%1 bytes of it)")
                                 .arg(titles.cutBytes);
        progress.note(note);
        result.notes << note;
    }
    write(QStringLiteral("catalogue.json"),
          CatalogueJson(disc.volumeName(), result.discFiles, indexes, titles));
    write(QStringLiteral("catalogue.schema.json"), CatalogueSchema());

    SiteMedia media(disc, out, result, progress);
    WriteSite(disc, out, DiscIdentity{disc.volumeName(), result.discFiles, date}, indexes, titles,
              media, result, progress);
    return result;
}

} // namespace ombrix
