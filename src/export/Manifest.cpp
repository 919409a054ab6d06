/*
 * Records what a disc holds and checks a disc against such a record. BuildManifest lists and
 * hashes the files, taking the names of the index records from RecordNames; Sha256Sums and
 * ManifestJson write the result in two forms. ParseManifest reads either form back through
 * ParseSums or ParseJson, and CompareManifests sets it against a freshly built manifest. Two
 * conventions hold throughout: a size of -1 means unknown, and hashes are lower-case hex, since
 * they are compared byte for byte.
 */
#include "export/Manifest.h"

#include "catalog/FieldReaders.h"
#include "catalog/Loaders.h"
#include "catalog/RecordFiles.h"
#include "export/IndexFiles.h"
#include "platform/DiscFiles.h"

#include <QCryptographicHash>
#include <QHash>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace ombrix {

namespace {

// Which index records name each file, by the file's path in lower case.
QHash<QString, QStringList> RecordNames(const DiscFiles& disc)
{
    QHash<QString, QStringList> out;
    for (const LoadedIndex& index : LoadIndexFiles(disc)) {
        for (int i = 0; i < index.count; ++i) {
            const IndexRecord& r = (*index.table)[size_t(i)];
            const QString by = QStringLiteral("%1 record %2 (%3)")
                                   .arg(index.file)
                                   .arg(i + 1)
                                   .arg(r.trimmed(layout::index::TitleName));
            for (const RecordFile& f : FilesNamedBy(r)) {
                // A record's spelling of a path may differ from the disc's, so the resolved file
                // gives the key when there is one. A file that is not found keeps the path as
                // named. The key is then lower-cased, as BuildManifest does for its lookup.
                const QString real = disc.resolve(f.folder + f.file);
                const QString path =
                    real.isEmpty() ? disc.relative(f.folder + f.file) : disc.relative(real);
                QStringList& names = out[path.toLower()];
                // One record can name the same file more than once; it is listed a single time.
                if (!names.contains(by))
                    names << by;
            }
        }
    }
    return out;
}

QString EscapedSumsName(const QString& path, bool* escaped)
{
    QString name = path;
    *escaped = name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('\n')) ||
               name.contains(QLatin1Char('\r'));
    // Backslashes are doubled first. Done last, that step would also double the ones just put in
    // for line breaks. *escaped tells the caller to mark the whole line with a leading backslash.
    if (*escaped)
        name.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('\n'), QLatin1String("\\n"))
            .replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return name;
}

QString UnescapedSumsName(const QString& name)
{
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // Undone in one pass from the left, since separate replacements would misread a doubled
        // backslash followed by n: it is a backslash and the letter n, not a line break. A single
        // backslash at the very end is kept.
        if (name[i] == QLatin1Char('\\') && i + 1 < name.size()) {
            const QChar c = name[++i];
            out += c == QLatin1Char('n') ? QChar('\n') : c == QLatin1Char('r') ? QChar('\r') : c;
        } else {
            out += name[i];
        }
    }
    return out;
}

bool IsHexHash(const QByteArray& h)
{
    // SHA-256 has 32 bytes, hence 64 digits. Upper case is refused, so both parsers lower the hash
    // before they ask.
    if (h.size() != 64)
        return false;
    for (char c : h)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

std::optional<Manifest> ParseJson(const QByteArray& bytes, QString* error)
{
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &e);
    // A syntax error leaves a null document, which is no object, so this one test covers broken
    // JSON and a wrong shape; e then only chooses the message. error must not be null here, which
    // ParseManifest sees to.
    if (!doc.isObject() || !doc.object().value(QStringLiteral("files")).isArray()) {
        *error = e.error != QJsonParseError::NoError
                     ? QStringLiteral("not valid JSON: %1").arg(e.errorString())
                     : QStringLiteral("a manifest needs a \"files\" array");
        return std::nullopt;
    }
    Manifest m;
    m.volume = doc.object().value(QStringLiteral("volume")).toString();
    for (const QJsonValue& v : doc.object().value(QStringLiteral("files")).toArray()) {
        const QJsonObject o = v.toObject();
        ManifestEntry f;
        f.path = o.value(QStringLiteral("path")).toString();
        // A missing or null size becomes -1, the mark for unknown, so the null that ManifestJson
        // writes reads back the same.
        f.size = o.value(QStringLiteral("size")).toInteger(-1);
        f.sha256 = o.value(QStringLiteral("sha256")).toString().toLatin1().toLower();
        f.kind = o.value(QStringLiteral("kind")).toString();
        for (const QJsonValue& n : o.value(QStringLiteral("namedBy")).toArray())
            f.namedBy << n.toString();
        // One bad entry refuses the whole manifest. An array item that is no object arrives here
        // as an empty one and fails on its path. The number in the message counts from 1.
        if (f.path.isEmpty() || !IsHexHash(f.sha256)) {
            *error = QStringLiteral("file %1 of the manifest has no path or no SHA-256")
                         .arg(m.files.size() + 1);
            return std::nullopt;
        }
        m.files << f;
    }
    return m;
}

std::optional<Manifest> ParseSums(const QByteArray& bytes, QString* error)
{
    Manifest m;
    int number = 0;
    for (QByteArray line : bytes.split('\n')) {
        // Counted before blank lines are skipped, so the message gives the line as an editor shows
        // it.
        ++number;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        // The mark has to go before the fixed positions below are used, as it would shift the hash
        // and the name by one.
        const bool escaped = line.startsWith('\\');
        if (escaped)
            line.remove(0, 1);
        // "HASH  NAME" (text mode) or "HASH *NAME" (binary mode).
        const QByteArray hash = line.left(64).toLower();
        // 67 is 64 digits, two separator characters and at least one character of name. The length
        // is tested before positions 64 and 65 are read.
        if (!IsHexHash(hash) || line.size() < 67 || line[64] != ' ' ||
            (line[65] != ' ' && line[65] != '*')) {
            *error = QStringLiteral("line %1 is not \"SHA256  PATH\"").arg(number);
            return std::nullopt;
        }
        QString name = QString::fromUtf8(line.mid(66));
        if (escaped)
            name = UnescapedSumsName(name);
        // Sums made from within the disc's folder may begin each path with ./, while the
        // manifest's paths are relative without it.
        if (name.startsWith(QLatin1String("./")))
            name.remove(0, 2);
        ManifestEntry f;
        f.path = name;
        f.sha256 = hash;
        f.kind = FileKind(name);
        m.files << f;
    }
    return m;
}

} // namespace

QString FileKind(const QString& path)
{
    const QString p = path.toLower();
    const QString ext = p.section(QLatin1Char('.'), -1);
    // The folder decides before the extension does: db/x.bmp is other, not picture. Within it,
    // DB/Index_J.txt is an index because the whole path was lower-cased first.
    if (p.startsWith(QLatin1String("db/")))
        return p.endsWith(QLatin1String("dbdata.txt")) ? QStringLiteral("titles")
               : p.section(QLatin1Char('/'), -1).startsWith(QLatin1String("index_"))
                   ? QStringLiteral("index")
                   : QStringLiteral("other");
    if (ext == QLatin1String("bmp"))
        return QStringLiteral("picture");
    if (ext == QLatin1String("ico"))
        return QStringLiteral("icon");
    if (ext == QLatin1String("wav"))
        return QStringLiteral("sound");
    if (ext == QLatin1String("mpg") || ext == QLatin1String("mpeg") || ext == QLatin1String("avi"))
        return QStringLiteral("video");
    if (ext == QLatin1String("exe"))
        return QStringLiteral("program");
    return QStringLiteral("other");
}

Manifest BuildManifest(const DiscFiles& disc,
                       const std::function<void(int, int, const QString&)>& progress)
{
    Manifest m;
    m.volume = disc.volumeName();
    const QHash<QString, QStringList> named = RecordNames(disc);
    const QStringList paths = disc.listFiles();
    for (int i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        if (progress)
            progress(i + 1, int(paths.size()), path);
        ManifestEntry f;
        f.path = path;
        f.kind = FileKind(path);
        f.namedBy = named.value(path.toLower());
        FileStatus why = FileStatus::Missing;
        const std::unique_ptr<QIODevice> in = disc.openFile(path, &why);
        // A file that cannot be opened still gets its entry, with size -1 and no hash, so a
        // comparison can tell unreadable from missing.
        if (in) {
            QCryptographicHash hash(QCryptographicHash::Sha256);
            qint64 total = 0;
            char buffer[64 * 1024];
            bool ok = true;
            for (;;) {
                // Read in blocks of 64 KB, so a long video never has to fit in memory. A negative
                // count is an error and 0 is the end.
                const qint64 n = in->read(buffer, sizeof buffer);
                if (n < 0) {
                    ok = false;
                    break;
                }
                if (n == 0)
                    break;
                hash.addData(QByteArrayView(buffer, n));
                total += n;
            }
            // A read that stops early without an error would give the hash of a fragment, so the
            // bytes read must add up to the file's size. Size and hash are set together or not at
            // all.
            if (ok && total == in->size()) {
                f.size = total;
                f.sha256 = hash.result().toHex();
            }
        }
        m.files << f;
    }
    return m;
}

QByteArray Sha256Sums(const Manifest& manifest)
{
    QByteArray out;
    for (const ManifestEntry& f : manifest.files) {
        if (f.sha256.isEmpty())
            continue;
        bool escaped = false;
        const QString name = EscapedSumsName(f.path, &escaped);
        out += (escaped ? "\\" : "") + f.sha256 + "  " + name.toUtf8() + '\n';
    }
    return out;
}

QByteArray ManifestJson(const Manifest& manifest)
{
    QJsonArray files;
    for (const ManifestEntry& f : manifest.files) {
        QJsonObject o{
            {"path", f.path}, {"kind", f.kind}, {"namedBy", QJsonArray::fromStringList(f.namedBy)}};
        // Unknown values are written as null, so both keys are present in every entry.
        o.insert(QStringLiteral("size"), f.size >= 0 ? QJsonValue(f.size) : QJsonValue());
        o.insert(QStringLiteral("sha256"),
                 f.sha256.isEmpty() ? QJsonValue() : QJsonValue(QString::fromLatin1(f.sha256)));
        files.append(o);
    }
    return QJsonDocument(QJsonObject{{"volume", manifest.volume}, {"files", files}})
        .toJson(QJsonDocument::Indented);
}

std::optional<Manifest> ParseManifest(const QByteArray& bytes, QString* error)
{
    QString ignored;
    // Gives the parsers a place to write their reason, so that they need no null check of their
    // own.
    if (!error)
        error = &ignored;
    if (bytes.trimmed().startsWith('{'))
        return ParseJson(bytes, error);
    return ParseSums(bytes, error);
}

QList<DumpDifference> CompareManifests(const Manifest& expected, const Manifest& actual)
{
    // Two files whose paths differ only in letter case share one folded entry, where the later one
    // wins; exact still tells them apart.
    QHash<QString, int> exact, folded;
    for (int i = 0; i < actual.files.size(); ++i) {
        exact.insert(actual.files[i].path, i);
        folded.insert(actual.files[i].path.toLower(), i);
    }
    QList<bool> matched(actual.files.size(), false);
    QList<DumpDifference> out;
    for (const ManifestEntry& want : expected.files) {
        int i = exact.value(want.path, -1);
        // The exact spelling is tried first, then the folded one. Expected Bmp/A.bmp finds
        // BMP/A.BMP only by the second. A file already matched is not used again, so a path listed
        // twice in the dump is reported missing the second time.
        if (i < 0 || matched[i])
            i = folded.value(want.path.toLower(), -1);
        if (i < 0 || matched[i]) {
            out << DumpDifference{want.path, QStringLiteral("missing"), QString()};
            continue;
        }
        matched[i] = true;
        const ManifestEntry& have = actual.files[i];
        // Tested before the sizes: an unreadable file has size -1 and would otherwise be reported
        // as a difference in length. A size the dump does not know is skipped, which leaves the
        // hash to decide.
        if (have.sha256.isEmpty()) {
            out << DumpDifference{want.path, QStringLiteral("unreadable"),
                                  QStringLiteral("the disc's file cannot be read whole")};
        } else if (want.size >= 0 && want.size != have.size) {
            out << DumpDifference{
                want.path, QStringLiteral("differs"),
                QStringLiteral("%1 bytes, expected %2").arg(have.size).arg(want.size)};
        } else if (want.sha256 != have.sha256) {
            // The message shows just the first 12 digits of each hash, though the comparison used
            // them whole.
            out << DumpDifference{want.path, QStringLiteral("differs"),
                                  QStringLiteral("SHA-256 %1, expected %2")
                                      .arg(QString::fromLatin1(have.sha256.left(12)),
                                           QString::fromLatin1(want.sha256.left(12)))};
        }
    }
    // Whatever no expected entry claimed is extra. These come after the other differences, in the
    // order of the actual manifest.
    for (int i = 0; i < actual.files.size(); ++i)
        if (!matched[i])
            out << DumpDifference{actual.files[i].path, QStringLiteral("extra"),
                                  QStringLiteral("%1 bytes").arg(actual.files[i].size)};
    return out;
}

} // namespace ombrix
