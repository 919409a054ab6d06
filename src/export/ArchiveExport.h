#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace ombrix {

class DiscFiles;
class OutputFolder;

// What an export reports while it runs. Calls may come from several threads at once (the
// transcodes run side by side); an implementation serialises them itself.
class ExportProgress {
public:
    virtual ~ExportProgress() = default;
    // A step of the export begins: "files", "pages", "videos".
    virtual void stage(const QString& name, int total) = 0;
    // Item n of the step's total is done.
    virtual void item(int n, const QString& name) = 0;
    // A video's transcode has reached doneMs of totalMs.
    virtual void video(const QString& name, qint64 doneMs, qint64 totalMs) = 0;
    // Something on the disc that the export worked around (a missing picture, ...).
    virtual void note(const QString& text) = 0;
};

struct ExportResult {
    int discFiles = 0;
    int written = 0;      // files written into the output folder
    QStringList notes;    // gaps of the disc, as the site shows them
    QStringList failures; // files that could not be written
    bool ok() const { return failures.isEmpty(); }
};

// Writes the disc's archive into out: SHA256SUMS and manifest.json (every file of the disc),
// catalogue.json with its schema, and the web site (index.html and the pages, pictures and
// media it links). date is the day of the export, shown on the front page.
ExportResult ExportArchive(const DiscFiles& disc, const OutputFolder& out, const QDate& date,
                           ExportProgress& progress);

} // namespace ombrix
