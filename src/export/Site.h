#pragma once

#include "export/IndexFiles.h"
#include "export/TitleDatabase.h"

#include <QDate>
#include <QString>

namespace ombrix {

class DiscFiles;
class OutputFolder;
class SiteMedia;
struct ExportResult;
class ExportProgress;

// What the front page says of the disc.
struct DiscIdentity {
    QString volume; // an image's volume name; empty for a folder
    int files = 0;
    QDate exported;
};

// The web site of the disc's catalogue: the front page, the four ways of browsing with their
// headers and titles as the index files select them, a page per index record's title (its
// picture, its text as the title page builds it, its demonstration), the quiz's questions
// and results, and the sounds. Pages only; media come from SiteMedia.
void WriteSite(const DiscFiles& disc, const OutputFolder& out, const DiscIdentity& identity,
               const QList<LoadedIndex>& indexes, const TitleDatabase& titles, SiteMedia& media,
               ExportResult& result, ExportProgress& progress);

// The page of record `record` (1 for the first) of an index file: "title-j-003.html".
QString TitlePageName(const QString& indexFile, int record);

} // namespace ombrix
