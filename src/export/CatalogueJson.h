#pragma once

#include "export/IndexFiles.h"
#include "export/TitleDatabase.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace ombrix {

// What a way of browsing reads from an index file: "genre", "keyword", "quiz",
// "demonstration", "userType".
QString WayOf(const QString& indexFile);

// One index record with every field decoded: text fields as {"text", "trimmed"} (the
// screens use one or the other), numeric fields as numbers read as the screens read them,
// and what the screens make of them (whether there is a demonstration, the price as the
// amount pattern shows it).
QJsonObject IndexRecordJson(const IndexRecord& record, int number);

// One title record: the same for its fields, and its description text exactly as the title
// page builds it.
QJsonObject TitleRecordJson(const TitleRecord& record, int number, bool complete);

// catalogue.json: the disc's identity, every index file's records and every title record.
QByteArray CatalogueJson(const QString& volume, int fileCount, const QList<LoadedIndex>& indexes,
                         const TitleDatabase& titles);

// The JSON Schema (draft 2020-12) that catalogue.json follows.
QByteArray CatalogueSchema();

} // namespace ombrix
