/*
 * Checks a disc in two passes: it first parses the index files and the title database, then tests
 * the files on a list made of fixed names and of names found in the index records. An expected
 * file is an Expect, which Checker turns into a CheckedFile through its picture, media or program
 * test. CheckDisc has to call records() first, since that fills the list of named files for the
 * second pass. One Shell, rooted at the disc, builds paths and loads pictures for the whole run. A
 * file that fails becomes an entry in the result and does not end the check.
 */
#include "main/DiscCheck.h"

#include "app/Pictures.h"
#include "app/Shell.h"
#include "app/StripTable.h"
#include "catalog/FieldReaders.h"
#include "catalog/Loaders.h"
#include "catalog/RecordFiles.h"
#include "catalog/RecordLayout.h"
#include "platform/DiscFiles.h"
#include "platform/media/MediaCheck.h"
#include "screens/browse/User1.h"
#include "screens/quiz/QuizTables.h"

#include <QSet>
#include <QSize>
#include <memory>
#include <set>

namespace ombrix {

namespace {

using Severity = CheckedFile::Severity;

// What the catalogue expects of a file it reads by a fixed name or by a record.
struct Expect {
    // The kind picks the test in Checker::check and, among pictures, the size rule that applies.
    enum class Kind { Background, Piece, Strip, TitlePicture, Sound, Video, Program, Icon };
    Kind kind = Kind::Background;
    PictureFolder folder = PictureFolder::Menu;
    QString dir{}; // for files other than pictures: "\parts\WAV\", "\mpeg\", ...
    QString file{};
    QSize size{}; // exact (backgrounds) or at least (pieces, title pictures)
    int rows = 1; // strips: the grid
    int cols = 1;
    QSize minCell{};        // strips: the smallest cell that covers its buttons
    bool gapIsNote = false; // the screens show a gap of their own for a missing file
    QString namedBy{};      // the record that names it
};

constexpr QSize Canvas(640, 480);

QString sizeText(QSize s)
{
    return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height());
}

// Builds the part of the list that does not depend on what the disc holds. Nothing here drops
// duplicates, so a name that stands in two of the tables is listed and checked twice.
QList<Expect> fixedFiles()
{
    QList<Expect> out;
    auto background = [&out](const QString& f) {
        out << Expect{.kind = Expect::Kind::Background, .file = f, .size = Canvas};
    };
    for (const char* f :
         {"menu_b1.bmp", "suba_b.bmp",   "list_b.bmp",  "subb_b.bmp",  "demo_b.bmp",
          "view_b.bmp",  "voice_mn.bmp", "quiz_bs.bmp", "ZEN_int.bmp", "ZEN_FUR.bmp",
          "ZEN_itu.bmp", "PRE_DEMO.bmp", "DEMO_i.bmp",  "DEMO_a.bmp",  "end.bmp",
          "han_01.bmp",  "han_j01.bmp",  "han_j02.bmp", "han_j03.bmp", "han_j04.bmp",
          "han_j05.bmp", "han_j06.bmp",  "han_j07.bmp"})
        background(QString::fromLatin1(f));
    for (int k = 0; k < 4; ++k)
        background(User1::BackgroundFor(k));
    for (const QuizQuestion& q : QuizQuestions)
        background(QString::fromLatin1(q.picture));
    for (const QuizResult& r : QuizResults) {
        background(QString::fromLatin1(r.picture));
        background(QString::fromLatin1(r.commentary));
    }

    // The size of a piece is a minimum, unlike that of a background, which has to match exactly.
    auto piece = [&out](const QString& f, QSize s) {
        out << Expect{.kind = Expect::Kind::Piece, .file = f, .size = s};
    };
    const struct {
        const char* file;
        QSize size{};
    } pieces[] = {
        {"open_b.bmp", {323, 241}},  {"moji_b.bmp", {559, 46}},   {"demo_p2.bmp", {137, 103}},
        {"demo_p3.bmp", {455, 282}}, {"han_p5.bmp", {449, 163}},  {"han_p7.bmp", {427, 14}},
        {"han_p8.bmp", {427, 13}},   {"mekakusi.bmp", {109, 55}}, {"han_p3.bmp", {124, 43}},
        {"han_p6.bmp", {112, 28}},   {"startb.bmp", {124, 43}},   {"kyokun.bmp", {148, 103}},
    };
    for (const auto& p : pieces)
        piece(QString::fromLatin1(p.file), p.size);
    // Header pictures: the genre and list headers (001..008), the keyword headers (009..020)
    // and the demonstration catalogue's (023).
    for (int n = 1; n <= 23; ++n)
        if (n != 21 && n != 22)
            piece(QStringLiteral("%1.bmp").arg(n, 3, 10, QLatin1Char('0')),
                  n <= 8 ? QSize(559, 46) : QSize(560, 49));

    // The grid and the smallest cell travel together: picture() divides the image by rows and cols
    // and holds the resulting cell against minCell.
    auto strip = [&out](const StripShape& s) {
        out << Expect{.kind = Expect::Kind::Strip,
                      .file = s.fileName(),
                      .rows = s.rows,
                      .cols = s.cols,
                      .minCell = QSize(s.minCellWidth, s.minCellHeight)};
    };
    for (const StripShape& s :
         {strips::icon_p1, strips::icon_p2, strips::menu_p1, strips::menu_p2, strips::suba_p1,
          strips::subb_p1, strips::demo_p1, strips::view_p1, strips::voice_p1, strips::quiz_p2,
          strips::han_p1, strips::han_p2, strips::han_p4})
        strip(s);
    for (const StripShape& s : strips::voiceLines)
        strip(s);
    // The result strips have one column and a row count that varies by result, so their shapes are
    // built here around the shared line width and height.
    for (const QuizResult& r : QuizResults)
        strip(StripShape{r.strip, r.stripRows, 1, strips::QuizLineWidth, strips::QuizLineHeight});

    out << Expect{.kind = Expect::Kind::Icon, .folder = PictureFolder::Exe, .file = "icon1.ico"};

    QStringList sounds{"pi",     "se1",    "file01", "file02", "file03", "file04", "file05b",
                       "file29", "file31", "bgm1",   "bgm2",   "bgm3",   "bgm4b"};
    for (int n = 23; n <= 26; ++n)
        sounds << QStringLiteral("file%1").arg(n); // demonstration catalogue, media intros
    for (const QuizQuestion& q : QuizQuestions)
        sounds << QString::fromLatin1(q.narration);
    for (const QuizResult& r : QuizResults)
        sounds << QString::fromLatin1(r.narration) << QString::fromLatin1(r.commentaryNarration);
    // Sound names carry no extension up to this point; "pi" becomes "pi.wav" in "\parts\WAV\".
    for (const QString& s : sounds)
        out << Expect{.kind = Expect::Kind::Sound, .dir = "\\parts\\WAV\\", .file = s + ".wav"};
    for (const char* v : {"tolvi01.mpg", "tolvi03.mpg"})
        out << Expect{
            .kind = Expect::Kind::Video, .dir = "\\mpeg\\", .file = QString::fromLatin1(v)};
    out << Expect{.kind = Expect::Kind::Program, .dir = "\\game\\", .file = "gamerobo.exe"};
    out << Expect{.kind = Expect::Kind::Program, .dir = "\\setup\\", .file = "setup.exe"};
    return out;
}

const char* const IndexFiles[] = {"index_j.txt", "index_k.txt", "index_q.txt", "index_d.txt",
                                  "index_u.txt"};

// Keeps the disc by reference, so it must not outlive the DiscFiles it was given. The shell is a
// member so that all checks share one set-up.
class Checker {
public:
    // The shell's disc seam takes a non-const pointer, hence the const_cast; the first two seams
    // stay null. DataRoot is set in the constructor so that it is in place before records() or
    // check() asks the shell for a path.
    explicit Checker(const DiscFiles& disc)
        : disc_(disc), shell_(Shell::Seams{nullptr, nullptr, const_cast<DiscFiles*>(&disc)})
    {
        shell_.state.DataRoot = disc.root();
    }

    QList<CheckedFile> records(QList<Expect>* named);
    CheckedFile check(const Expect& e);

private:
    CheckedFile picture(const Expect& e);
    CheckedFile media(const Expect& e);
    CheckedFile program(const Expect& e);

    const DiscFiles& disc_;
    Shell shell_;
};

// Goes from the coarsest failure to the finest: no picture at all, then a cut one, then a size or
// grid that does not fit. The first two return at once, so the size rules see only pictures that
// loaded whole.
CheckedFile Checker::picture(const Expect& e)
{
    const QString kind = e.kind == Expect::Kind::Strip  ? QStringLiteral("strip")
                         : e.kind == Expect::Kind::Icon ? QStringLiteral("icon")
                                                        : QStringLiteral("picture");
    Picture p;
    if (e.kind == Expect::Kind::Icon)
        LoadWindowIcon(shell_, &p);
    else
        p = LoadPicture(shell_, e.folder, e.file);
    CheckedFile f{.path = p.name, .kind = kind, .status = "ok", .detail = e.namedBy};
    if (!p.ok()) {
        f.status = p.status == FileStatus::Missing ? QStringLiteral("missing")
                                                   : QStringLiteral("unreadable");
        // A note needs both conditions: the screens have a gap of their own for this file, and the
        // file is missing. A title picture that is there but cannot be read is still a problem.
        f.severity =
            e.gapIsNote && p.status == FileStatus::Missing ? Severity::Note : Severity::Problem;
        return f;
    }
    if (p.cut()) {
        // Shown as far as it decoded: garbage on a screen, a part of a title's picture.
        f.status = QStringLiteral("wrong size");
        // A file with 1000 bytes whose header asks for 1200 gives "1000 of the 1200 bytes its
        // header gives", followed by the record that names it, if there is one.
        f.detail =
            QStringLiteral("%1 of the %2 bytes its header gives").arg(p.bytes).arg(p.bytesNeeded) +
            (e.namedBy.isEmpty() ? QString() : QStringLiteral("; ") + e.namedBy);
        f.severity = e.kind == Expect::Kind::TitlePicture ? Severity::Note : Severity::Problem;
        return f;
    }
    const QSize s = p.image.size();
    // A picture smaller than its box still shows (the box keeps a margin of its own colour),
    // so it is a note; a background of another size or a grid that does not divide is not.
    auto wrong = [&](const QString& status, const QString& expected,
                     Severity severity = Severity::Problem) {
        f.status = status;
        f.detail = sizeText(s) + QStringLiteral(", expected ") + expected +
                   (e.namedBy.isEmpty() ? QString() : QStringLiteral("; ") + e.namedBy);
        f.severity = severity;
    };
    switch (e.kind) {
    case Expect::Kind::Background:
        // Larger is wrong here too: 800 x 600 fails just as 640 x 479 does.
        if (s != e.size)
            wrong(QStringLiteral("wrong size"), sizeText(e.size));
        break;
    case Expect::Kind::Piece:
    case Expect::Kind::TitlePicture:
        // One short side is enough. Against a minimum of 137 x 103, a picture of 200 x 100 gets a
        // note, while 137 x 103 itself passes.
        if (s.width() < e.size.width() || s.height() < e.size.height())
            wrong(QStringLiteral("wrong size"), QStringLiteral("at least ") + sizeText(e.size),
                  Severity::Note);
        break;
    case Expect::Kind::Strip:
        // Divisibility is tested first because the cell sizes below are integer quotients, which
        // would hide a remainder. With 4 rows and 2 columns, a strip of 101 x 80 has a wrong grid;
        // at 100 x 80 its cells are 50 x 20, and those are then compared with minCell.
        if (s.width() % e.cols != 0 || s.height() % e.rows != 0)
            wrong(QStringLiteral("wrong grid"),
                  QStringLiteral("%1 rows x %2 columns of equal cells").arg(e.rows).arg(e.cols));
        else if (s.width() / e.cols < e.minCell.width() || s.height() / e.rows < e.minCell.height())
            wrong(QStringLiteral("wrong size"), QStringLiteral("%1 x %2 cells of at least %3")
                                                    .arg(e.rows)
                                                    .arg(e.cols)
                                                    .arg(sizeText(e.minCell)));
        break;
    // An icon has no expected size and passes once it has loaded whole.
    default:
        break;
    }
    return f;
}

// Tests that the file can be opened before trying to decode it, so that a missing file is reported
// as missing and not as undecodable.
CheckedFile Checker::media(const Expect& e)
{
    const QString path = shell_.contentPath(e.dir, e.file);
    const bool video = e.kind == Expect::Kind::Video;
    CheckedFile f{.path = disc_.relative(path),
                  .kind = video ? QStringLiteral("video") : QStringLiteral("sound"),
                  .status = "ok",
                  .detail = e.namedBy};
    FileStatus why = FileStatus::Missing;
    // The opened file is only tested for null; decoding starts afresh from the resolved path.
    if (!disc_.openFile(path, &why)) {
        f.status =
            why == FileStatus::Missing ? QStringLiteral("missing") : QStringLiteral("unreadable");
        f.severity = Severity::Problem;
        return f;
    }
    const MediaCheck m = CheckMediaDecodes(disc_.resolve(path));
    // The stream has to suit the use: an .mpg that holds only sound fails as a video even if it
    // opens and decodes.
    const bool fits = video ? m.hasVideo : m.hasAudio;
    if (!m.opened || !m.decoded || !fits) {
        f.status = QStringLiteral("not decodable");
        // The first test that fails gives the reason, from the outside in: the file does not open,
        // it lacks the stream needed, or it has the stream but nothing was decoded.
        f.detail = !m.opened ? QStringLiteral("not a media file FFmpeg can open")
                   : !fits   ? (video ? QStringLiteral("no picture stream")
                                      : QStringLiteral("no sound stream"))
                             : QStringLiteral("its streams give nothing");
        if (!e.namedBy.isEmpty())
            f.detail += QStringLiteral("; ") + e.namedBy;
        f.severity = Severity::Problem;
    }
    return f;
}

CheckedFile Checker::program(const Expect& e)
{
    const QString path = shell_.contentPath(e.dir, e.file);
    CheckedFile f{
        .path = disc_.relative(path), .kind = "program", .status = "ok", .detail = e.namedBy};
    // A program is neither run nor parsed: it passes if a read of up to 4 bytes gives at least 2.
    // A file that gives 0 or 1 bytes is reported as unreadable.
    const FileBytes head = disc_.read(path, 0, 4);
    if (!head.ok() || head.bytes.size() < 2) {
        f.status = head.status == FileStatus::Missing ? QStringLiteral("missing")
                                                      : QStringLiteral("unreadable");
        f.severity = Severity::Problem;
    }
    return f;
}

CheckedFile Checker::check(const Expect& e)
{
    switch (e.kind) {
    case Expect::Kind::Sound:
    case Expect::Kind::Video:
        return media(e);
    case Expect::Kind::Program:
        return program(e);
    // Covers the five kinds that load as pictures, the icon among them. A new kind that is not a
    // picture needs a case of its own, or it would end up here.
    default:
        return picture(e);
    }
}

// The index files and the title database, read with the catalogue's own parsers; what their
// records name goes into *named.
QList<CheckedFile> Checker::records(QList<Expect>* named)
{
    QList<CheckedFile> out;
    const QString db = QStringLiteral("\\db\\");
    // The set keeps each title number once and in ascending order, so a title named by several
    // indexes is looked up once and the list of absent titles comes out sorted.
    std::set<int> titleNumbers;
    // Shared by all the index files: a file named by several records is checked once, and its
    // detail names the first record that led to it.
    QSet<QString> seen;
    for (const char* name : IndexFiles) {
        const QString path = shell_.contentPath(db, QString::fromLatin1(name));
        const FileBytes bytes = disc_.read(path, 0, IndexBytesRead + IndexRecord::RecordLength);
        CheckedFile f{.path = disc_.relative(path), .kind = "index", .status = "ok"};
        if (!bytes.ok()) {
            f.status = bytes.status == FileStatus::Missing ? QStringLiteral("missing")
                                                           : QStringLiteral("unreadable");
            f.severity = Severity::Problem;
            out << f;
            // An index that cannot be read adds no titles and no files, but the remaining ones are
            // still read.
            continue;
        }
        auto table = std::make_unique<IndexTable>();
        qint16 count = 0;
        ParseIndex(bytes.bytes, *table, count);
        const qint64 partial = bytes.bytes.size() % IndexRecord::RecordLength;
        f.detail = QStringLiteral("%1 records").arg(count);
        // A cut index is a problem, yet the records that ParseIndex counted are still walked
        // below, so the files they name get checked as well.
        if (partial != 0) {
            f.status = QStringLiteral("wrong size");
            f.detail = QStringLiteral("%1 complete records and %2 bytes of a cut one")
                           .arg(count)
                           .arg(partial);
            f.severity = Severity::Problem;
        }
        out << f;
        for (int i = 0; i < count; ++i) {
            const IndexRecord& r = (*table)[size_t(i)];
            const QString title = TrimmedFieldText(r, layout::index::TitleName);
            const QString by = QStringLiteral("named by %1 record %2 (%3)")
                                   .arg(QString::fromLatin1(name))
                                   .arg(i + 1)
                                   .arg(title);
            titleNumbers.insert(int(NumericValue(r, layout::index::TitleNo)));
            auto add = [&](Expect e) {
                // The key joins directory, picture folder and lower-case name. "A.BMP" and "a.bmp"
                // in one folder therefore count as one file, while the same name under Large and
                // Small stays two.
                const QString key = e.dir + QString::number(int(e.folder)) + e.file.toLower();
                if (seen.contains(key))
                    return;
                seen.insert(key);
                e.namedBy = by;
                *named << e;
            };
            // A missing detail picture shows "FILE Not Found", a missing thumbnail the
            // placeholder: both are notes.
            for (const RecordFile& file : FilesNamedBy(r)) {
                switch (file.kind) {
                case RecordFile::Kind::LargePicture:
                    add({.kind = Expect::Kind::TitlePicture,
                         .folder = PictureFolder::Large,
                         .file = file.file,
                         .size = QSize(320, 240),
                         .gapIsNote = true});
                    break;
                case RecordFile::Kind::SmallPicture:
                    add({.kind = Expect::Kind::TitlePicture,
                         .folder = PictureFolder::Small,
                         .file = file.file,
                         .size = QSize(137, 103),
                         .gapIsNote = true});
                    break;
                case RecordFile::Kind::DemoVideo:
                    // gapIsNote keeps its default of false here, so a missing demonstration video
                    // is a problem, unlike a missing title picture. The same holds for the
                    // programs below.
                    add({.kind = Expect::Kind::Video, .dir = file.folder, .file = file.file});
                    break;
                case RecordFile::Kind::DemoProgram:
                    add({.kind = Expect::Kind::Program, .dir = file.folder, .file = file.file});
                    break;
                }
            }
        }
    }

    const QString titles = shell_.contentPath(db, QStringLiteral("dbdata.txt"));
    CheckedFile f{.path = disc_.relative(titles), .kind = "titles", .status = "ok"};
    FileStatus why = FileStatus::Missing;
    const auto file = disc_.openFile(titles, &why);
    if (!file) {
        f.status =
            why == FileStatus::Missing ? QStringLiteral("missing") : QStringLiteral("unreadable");
        f.severity = Severity::Problem;
        out << f;
        // Without the database there is nothing to look the titles up in, so the result has its
        // one entry and no list of absent titles.
        return out;
    }
    const qint64 size = file->size();
    QStringList absent;
    for (int n : titleNumbers) {
        const qint64 offset = TitleRecordOffset(qint16(n));
        // The clamp keeps a negative offset out of the read. The test below counts such a title as
        // absent whatever the read returned.
        const FileBytes rec =
            disc_.read(titles, std::max<qint64>(offset, 0), TitleRecord::RecordLength);
        // A record cut by the end of the file comes back short and counts as absent too.
        if (offset < 0 || !rec.ok() || rec.bytes.size() < TitleRecord::RecordLength) {
            absent << QString::number(n);
            // Set before the checks after the loop, which replace the status only while it is
            // still "ok", so "unreadable" outlasts "wrong size" and "missing records".
            if (rec.status == FileStatus::Unreadable)
                f.status = QStringLiteral("unreadable");
            continue;
        }
        TitleRecord parsed;
        ParseTitle(rec.bytes, parsed);
    }
    // This text survives only if nothing is wrong. If RecordLength were 100, 1050 bytes would
    // first give "10 records", and the 50 bytes left over would then replace it with the text
    // about the cut record.
    f.detail = QStringLiteral("%1 records").arg(size / TitleRecord::RecordLength);
    const qint64 partial = size % TitleRecord::RecordLength;
    if (partial != 0) {
        // A file cut inside a record is cut, whether or not the index files name that record.
        if (f.status == QLatin1String("ok"))
            f.status = QStringLiteral("wrong size");
        f.detail = QStringLiteral("%1 bytes of a cut record at the end").arg(partial);
        f.severity = Severity::Problem;
    }
    if (!absent.isEmpty()) {
        if (f.status == QLatin1String("ok"))
            f.status = QStringLiteral("missing records");
        // The text about a cut end is kept in front of the absent titles; the plain record count
        // is dropped.
        f.detail = (partial ? f.detail + QStringLiteral("; ") : QString()) +
                   QStringLiteral("no complete record for title %1 named by the index files")
                       .arg(absent.join(QStringLiteral(", ")));
        f.severity = Severity::Problem;
    }
    out << f;
    return out;
}

} // namespace

// Counts afresh on each call and stores no total, so the number stays right while files are still
// being added.
int DiscCheckResult::count(CheckedFile::Severity s) const
{
    return int(std::count_if(files.begin(), files.end(),
                             [s](const CheckedFile& f) { return f.severity == s; }));
}

DiscCheckResult CheckDisc(const DiscFiles& disc,
                          const std::function<void(int, int, const QString&)>& progress)
{
    Checker checker(disc);
    DiscCheckResult result;
    QList<Expect> named;
    result.files = checker.records(&named);
    // The progress total is fixed here. The five index files and the title database already have
    // their entries in the result and are not part of it, so the result ends up with six files
    // more than progress announces.
    const QList<Expect> all = fixedFiles() + named;
    for (int i = 0; i < all.size(); ++i) {
        // The default argument is an empty std::function, and calling one throws.
        if (progress)
            progress(i + 1, int(all.size()), all[i].file);
        result.files << checker.check(all[i]);
    }
    return result;
}

} // namespace ombrix
