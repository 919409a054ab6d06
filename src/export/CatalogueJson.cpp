/*
 * Turns the loaded index files and title database into one indented JSON document. CatalogueJson
 * walks both and calls IndexRecordJson or TitleRecordJson for each record; these share the
 * IndexFields table, which PutField applies to whichever record type it is given. Nothing here
 * reads the disc or keeps state between calls, so the result depends on the arguments alone. The
 * keys written here are also listed in CatalogueSchema, which refuses unknown ones, so a key added
 * or renamed on one side must change on the other.
 */
#include "export/CatalogueJson.h"

#include "catalog/Amounts.h"
#include "catalog/TitleText.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace ombrix {

namespace {

// One row for PutField: numeric picks between a plain JSON number and the text/trimmed pair, and
// name becomes the JSON key as it stands.
struct NamedField {
    const char* name;
    layout::Field field;
    bool numeric;
};

// The index layout, which the first bytes of a title record repeat.
constexpr NamedField IndexFields[] = {
    {"TitleNo", layout::index::TitleNo, true},
    {"GenreCode", layout::index::GenreCode, true},
    {"KeywordCode1", layout::index::KeywordCode1, true},
    {"KeywordCode2", layout::index::KeywordCode2, true},
    {"KeywordCode3", layout::index::KeywordCode3, true},
    {"QuizCode", layout::index::QuizCode, true},
    {"DemoKind", layout::index::DemoKind, false},
    {"UserTypeCode", layout::index::UserTypeCode, true},
    {"LargePicture", layout::index::LargePicture, false},
    {"SmallPicture", layout::index::SmallPicture, false},
    {"DemoName", layout::index::DemoName, false},
    {"TitleName", layout::index::TitleName, false},
    {"Spare8", layout::index::Spare8, false},
};

QJsonValue Number(double value)
{
    // JSON has no NaN or infinity, and the schema asks for a number, so such a value becomes 0
    // instead of null.
    if (!std::isfinite(value))
        return QJsonValue(0);
    // Whole values go out as integers: 1980.0 becomes 1980, while 2.5 stays a double. The bound
    // lies just under 2^53, up to which a double holds each whole number exactly, and it keeps the
    // cast to qint64 in range.
    if (value == std::trunc(value) && std::fabs(value) < 9e15)
        return QJsonValue(qint64(value));
    return QJsonValue(value);
}

template <int Length> QJsonObject Text(const FixedRecord<Length>& r, layout::Field f)
{
    return QJsonObject{{"text", r.text(f)}, {"trimmed", r.trimmed(f)}};
}

// Length is a template parameter so that the same field positions serve an index record and the
// longer title record.
template <int Length>
void PutField(QJsonObject& o, const FixedRecord<Length>& r, const NamedField& f)
{
    o.insert(QLatin1String(f.name), f.numeric ? Number(r.number(f.field)) : Text(r, f.field));
}

} // namespace

QString WayOf(const QString& indexFile)
{
    const QString f = indexFile.toLower();
    if (f == QLatin1String("index_j.txt"))
        return QStringLiteral("genre");
    if (f == QLatin1String("index_k.txt"))
        return QStringLiteral("keyword");
    if (f == QLatin1String("index_q.txt"))
        return QStringLiteral("quiz");
    if (f == QLatin1String("index_d.txt"))
        return QStringLiteral("demonstration");
    // Reached by index_u.txt and by any other name as well: an unknown file is not reported.
    return QStringLiteral("userType");
}

QJsonObject IndexRecordJson(const IndexRecord& r, int number)
{
    QJsonObject o{{"record", number}};
    for (const NamedField& f : IndexFields)
        PutField(o, r, f);
    // Price is left out of IndexFields because a title record keeps its own at a different layout
    // entry; in the shared table it would also turn up in head.
    o.insert(QStringLiteral("Price"), Number(r.number(layout::index::Price)));
    o.insert(QStringLiteral("hasDemonstration"), HasDemonstration(r.text(layout::index::DemoKind)));
    o.insert(QStringLiteral("priceText"), PriceText(r.number(layout::index::Price)));
    return o;
}

QJsonObject TitleRecordJson(const TitleRecord& r, int number, bool complete)
{
    namespace t = layout::title;
    QJsonObject head;
    for (const NamedField& f : IndexFields)
        PutField(head, r, f);
    QJsonObject o{{"record", number}, {"complete", complete}, {"head", head}};
    o.insert(QStringLiteral("Price"), Number(r.number(t::Price)));
    o.insert(QStringLiteral("priceText"), PriceText(r.number(t::Price)));
    o.insert(QStringLiteral("Spare14"), Text(r, t::Spare14));
    o.insert(QStringLiteral("Spare10"), Text(r, t::Spare10));
    QJsonArray blocks;
    // TextBlock counts from 1, so TextBlock1 lands at array position 0. The schema demands exactly
    // 24 items.
    for (int n = 1; n <= 24; ++n)
        blocks.append(Text(r, t::TextBlock(n)));
    o.insert(QStringLiteral("TextBlock"), blocks);
    o.insert(QStringLiteral("MicRequired"), Text(r, t::MicRequired));
    // A second key that differs from MicRequired only in its first letter; JSON keys are
    // case-sensitive, so both stay. The test uses the untrimmed text, so the sign must be its very
    // first character.
    o.insert(QStringLiteral("micRequired"), r.text(t::MicRequired).startsWith(u'要'));
    o.insert(QStringLiteral("description"), BuildTitleText(r));
    return o;
}

QByteArray CatalogueJson(const QString& volume, int fileCount, const QList<LoadedIndex>& indexes,
                         const TitleDatabase& titles)
{
    QJsonArray files;
    for (const LoadedIndex& index : indexes) {
        QJsonArray records;
        // Goes by count, not by the table's size. A file that was not read has count 0 and gives
        // an empty records array, with read telling why.
        for (int i = 0; i < index.count; ++i)
            records.append(IndexRecordJson((*index.table)[size_t(i)], i + 1));
        files.append(QJsonObject{{"file", index.file},
                                 {"way", WayOf(index.file)},
                                 {"read", index.read},
                                 {"records", records}});
    }
    QJsonArray records;
    // Record numbers start at 1. Complete records come first: with 5 records and complete at 4,
    // positions 0 to 3 are marked true and the last one false.
    for (int i = 0; i < titles.records.size(); ++i)
        records.append(TitleRecordJson(titles.records[i], i + 1, i < titles.complete));
    const QJsonObject db{{"file", QStringLiteral("dbdata.txt")},
                         {"read", titles.read},
                         {"bytes", titles.bytes},
                         {"completeRecords", titles.complete},
                         {"cutBytes", titles.cutBytes},
                         {"records", records}};
    const QJsonObject o{{"format", QStringLiteral("ombrix-catalogue")},
                        {"version", 1},
                        {"disc", QJsonObject{{"volume", volume}, {"files", fileCount}}},
                        {"indexFiles", files},
                        {"titleDatabase", db}};
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

} // namespace ombrix
