/*
 * Writes the catalogue's web site as static HTML: the browsing pages, one page per index record,
 * the quiz, a list of sounds and the front page. WriteSite() builds a SiteWriter, which first has
 * SiteMedia plan and convert sounds and videos, then composes page bodies that look up the outcome
 * by the same folder and file. Records flow from the loaded tables through the selection code into
 * lists of links, whose targets titlePages() writes. Pages leave through page(), which updates the
 * shared result and progress. The front page comes last, because it lists the gaps noted by the
 * earlier steps.
 */
#include "export/Site.h"

#include "catalog/FieldReaders.h"
#include "catalog/RecordFiles.h"
#include "catalog/Selection.h"
#include "catalog/TitleText.h"
#include "export/ArchiveExport.h"
#include "export/Html.h"
#include "export/SiteMedia.h"
#include "platform/DiscFiles.h"
#include "platform/OutputFolder.h"
#include "screens/browse/Junle1.h"
#include "screens/browse/Key1.h"
#include "screens/browse/User1.h"
#include "screens/browse/list2.h"
#include "screens/quiz/QuizTables.h"

namespace ombrix {

namespace {

using html::Escape;

// Folders in the backslash form SiteMedia is called with. The loops over the disc's file list
// spell this one as "parts/WAV", so a change here has to be made there too.
const QString Wav = QStringLiteral("\\parts\\WAV\\");
const QString Mpeg = QStringLiteral("\\mpeg\\");
// planMedia() plans these and front() shows them in this order, numbered from 1.
const char* const ProductVideos[] = {"tolvi01.mpg", "tolvi03.mpg"};
// The loop index, 0 to 5, picks the header picture; the genre's code in the index is one higher.
constexpr int Genres = 6;
constexpr int UserKinds = 4;

// The thumbnail the pages of titles show when a title's own is missing.
const QString Placeholder = QStringLiteral("demo_p2.bmp");

// State of one export. The references are not owned and have to outlive the writer. planMedia()
// must run before writeAll(), since the page methods only look sounds and videos up. Pictures need
// no planning: they are converted when a page first asks for them.
class SiteWriter {
public:
    SiteWriter(const DiscFiles& disc, const OutputFolder& out, const QList<LoadedIndex>& indexes,
               const TitleDatabase& titles, SiteMedia& media, ExportResult& result,
               ExportProgress& progress)
        : disc_(disc), out_(out), indexes_(indexes), titles_(titles), media_(media),
          result_(result), progress_(progress)
    {
    }

    void planMedia();
    void writeAll(const DiscIdentity& identity);

private:
    const LoadedIndex& index(const char* file) const;
    QList<int> select(const LoadedIndex& index, qint16 mode, qint16 code) const;
    QString titleName(const IndexRecord& r) const;
    QString picture(const SitePicture& p, const QString& alt, const QString& cls = QString());
    QString menuPicture(const QString& file, const QString& alt);
    QString thumbnail(const IndexRecord& r);
    QString titleList(const LoadedIndex& index, const QList<int>& rows, bool thumbnails);
    QString audio(const QString& dir, const QString& file, const QString& label);
    QString video(const QString& dir, const QString& file, const QString& label);
    void page(const QString& rel, const QString& title, const QString& body);

    void genres();
    void keywords();
    void users();
    void demos();
    void quiz();
    void narrations();
    void titlePages();
    void allTitles();
    void front(const DiscIdentity& identity);

    const DiscFiles& disc_;
    const OutputFolder& out_;
    const QList<LoadedIndex>& indexes_;
    const TitleDatabase& titles_;
    SiteMedia& media_;
    ExportResult& result_;
    ExportProgress& progress_;
    // Runs on across all page methods; page() reports it against the total that writeAll()
    // announces.
    int pagesWritten_ = 0;
};

// Compares the whole file name, case included.
const LoadedIndex& SiteWriter::index(const char* file) const
{
    for (const LoadedIndex& i : indexes_)
        if (i.file == QLatin1String(file))
            return i;
    // The method returns a reference, so the empty result has to be an object that outlives the
    // call.
    static const LoadedIndex none;
    return none;
}

// Returns the table slots, counted from 0, that the catalogue's selection picks. The callers pass
// mode 1 for genres, 2 for keywords, 3 for quiz results, 4 for demos and 5 for users. Codes start
// at 1, except for quiz results, where the code is the score and starts at 0.
QList<int> SiteWriter::select(const LoadedIndex& index, qint16 mode, qint16 code) const
{
    SelectionArray list{};
    qint16 count = 0;
    SelectTitles(mode, code, *index.table, index.count, list, count);
    QList<int> out;
    // Entries past count are not part of the selection; a zero left there would read as the first
    // record.
    for (int i = 0; i < count; ++i)
        out << list[size_t(i)];
    return out;
}

// The name becomes link text and a page title, which must not be blank, so a record without one
// gets a fixed label.
QString SiteWriter::titleName(const IndexRecord& r) const
{
    const QString name = TrimmedFieldText(r, layout::index::TitleName);
    return name.isEmpty() ? QStringLiteral("（名前のないタイトル）") : name;
}

// ok() asks for a file on the site, so a picture whose PNG could not be written gets a note as
// well as one that is missing or does not decode.
QString SiteWriter::picture(const SitePicture& p, const QString& alt, const QString& cls)
{
    if (p.ok())
        return html::Image(p.src, p.width, p.height, alt, cls);
    // One arg() call fills all the places in a single pass. With chained calls, a "%3" inside an
    // inserted text would itself be replaced.
    return QStringLiteral("<p class=\"note\">%1の画像%2: %3</p>\n")
        .arg(Escape(alt),
             p.status == FileStatus::Missing ? QStringLiteral("がディスクにありません")
                                             : QStringLiteral("を読めません"),
             Escape(p.discPath));
}

QString SiteWriter::menuPicture(const QString& file, const QString& alt)
{
    return picture(media_.picture(PictureFolder::Menu, file), alt);
}

// Gives an empty string when the placeholder is not to be had either, and the list item then shows
// just the name. SiteMedia remembers pictures, so the placeholder is converted once however many
// titles fall back on it.
QString SiteWriter::thumbnail(const IndexRecord& r)
{
    // A missing thumbnail shows the placeholder, as the thumbnail pages do.
    SitePicture p = media_.picture(PictureFolder::Small, list2::ThumbnailFile(r));
    if (!p.ok())
        p = media_.picture(PictureFolder::Menu, Placeholder);
    return p.ok() ? html::Image(p.src, p.width, p.height, QString()) : QString();
}

// Slots count from 0 and page names from 1: slot 2 of index_j.txt links to title-j-003.html, the
// name titlePages() gives the same record. The numbering has to change in both or in neither.
QString SiteWriter::titleList(const LoadedIndex& index, const QList<int>& rows, bool thumbnails)
{
    if (rows.isEmpty())
        return QStringLiteral("<p>タイトルはありません。</p>\n");
    QString out = QStringLiteral("<ul class=\"titles\">\n");
    for (int slot : rows) {
        const IndexRecord& r = (*index.table)[size_t(slot)];
        // The picture is decoration beside the name: the link reads as the title's name.
        out += QStringLiteral("<li><a href=\"%1\">%2%3</a></li>\n")
                   .arg(TitlePageName(index.file, slot + 1), thumbnails ? thumbnail(r) : QString(),
                        Escape(titleName(r)));
    }
    return out + QStringLiteral("</ul>\n");
}

// Gives a player, or a note naming the file and the reason. Nothing is converted here, so the
// sound must have been planned under the same folder and file, and transcodePlanned() must have
// run.
QString SiteWriter::audio(const QString& dir, const QString& file, const QString& label)
{
    const SiteMediaFile m = media_.sound(dir, file);
    // An entry with neither src nor failure was never planned or never converted; the note then
    // says that it was not exported.
    if (!m.ok())
        return QStringLiteral("<p class=\"note\">%1: %2 (%3)</p>\n")
            .arg(Escape(label), Escape(m.discPath),
                 m.failure.isEmpty() ? QStringLiteral("書き出していません") : Escape(m.failure));
    return QStringLiteral("<figure>\n<figcaption>%1</figcaption>\n<audio controls "
                          "preload=\"metadata\" src=\"%2\" aria-label=\"%1\" "
                          "data-disc-path=\"%3\"></audio>\n</figure>\n")
        .arg(Escape(label), Escape(m.src), Escape(m.discPath));
}

// Works like audio(), on the entries planVideo() made. The label serves both as caption and as the
// player's accessible name.
QString SiteWriter::video(const QString& dir, const QString& file, const QString& label)
{
    const SiteMediaFile m = media_.video(dir, file);
    if (!m.ok())
        return QStringLiteral("<p class=\"note\">%1: %2 (%3)</p>\n")
            .arg(Escape(label), Escape(m.discPath),
                 m.failure.isEmpty() ? QStringLiteral("書き出していません") : Escape(m.failure));
    return QStringLiteral("<figure>\n<video controls preload=\"metadata\" src=\"%1\" "
                          "aria-label=\"%2\" data-disc-path=\"%3\"></video>\n"
                          "<figcaption>%2</figcaption>\n</figure>\n")
        .arg(Escape(m.src), Escape(label), Escape(m.discPath));
}

// A failed write is recorded under the page's name and the export goes on with the next page. The
// progress count moves only for pages that were written.
void SiteWriter::page(const QString& rel, const QString& title, const QString& body)
{
    if (out_.write(rel, html::Page(title, body).toUtf8())) {
        ++result_.written;
        progress_.item(++pagesWritten_, rel);
    } else {
        result_.failures << rel;
    }
}

// Registers the sounds and videos the pages will ask for, then converts them together. Anything
// newly shown through audio() or video() has to be planned here too, or its page carries a note in
// place of a player. Planning a file twice does no harm, as SiteMedia takes it once.
void SiteWriter::planMedia()
{
    for (const char* v : ProductVideos)
        media_.planVideo(Mpeg, QString::fromLatin1(v));
    // Walks FilesNamedBy() just as titlePages() does, so the demo videos asked for there have
    // entries.
    for (const LoadedIndex& index : indexes_)
        for (int i = 0; i < index.count; ++i)
            for (const RecordFile& f : FilesNamedBy((*index.table)[size_t(i)]))
                if (f.kind == RecordFile::Kind::DemoVideo)
                    media_.planVideo(f.folder, f.file);
    // The quiz tables name sounds without an extension. The folder scan below finds those that are
    // present; planning them by name as well gives a missing one its entry and note.
    for (const QuizQuestion& q : QuizQuestions)
        media_.planSound(Wav, QString::fromLatin1(q.narration) + QStringLiteral(".wav"));
    for (const QuizResult& r : QuizResults) {
        media_.planSound(Wav, QString::fromLatin1(r.narration) + QStringLiteral(".wav"));
        media_.planSound(Wav, QString::fromLatin1(r.commentaryNarration) + QStringLiteral(".wav"));
    }
    // Takes the files lying directly in the folder: "parts/WAV/a.wav" has two slashes and passes,
    // "parts/WAV/x/a.wav" has three and does not. The count matters because only the last section
    // is passed on, so a file from a subfolder would be looked for in the wrong place.
    for (const QString& path : disc_.listFiles())
        if (path.section(QLatin1Char('/'), 0, 1)
                    .compare(QLatin1String("parts/WAV"), Qt::CaseInsensitive) == 0 &&
            path.count(QLatin1Char('/')) == 2)
            media_.planSound(Wav, path.section(QLatin1Char('/'), -1));
    // Has to follow the last plan call, since jobs queued after it would stay unconverted.
    media_.transcodePlanned();
}

// All genres share one page, a section each. Section 3, for example, takes its header from
// HeaderFor(2) and its titles from code 3.
void SiteWriter::genres()
{
    const LoadedIndex& j = index("index_j.txt");
    QString body = menuPicture(QStringLiteral("001.bmp"), QStringLiteral("ジャンル"));
    for (int i = 0; i < Genres; ++i) {
        const QString name = QStringLiteral("ジャンル %1").arg(i + 1);
        body += QStringLiteral("<section>\n<h2>%1</h2>\n").arg(Escape(name));
        body += menuPicture(Junle1::HeaderFor(i), name);
        body += titleList(j, select(j, 1, qint16(i + 1)), false) + QStringLiteral("</section>\n");
    }
    page(QStringLiteral("genres.html"), QStringLiteral("ジャンルから選ぶ"), body);
}

// Built like genres(), but from its own index and with a thumbnail beside each title.
void SiteWriter::keywords()
{
    const LoadedIndex& k = index("index_k.txt");
    QString body = menuPicture(QStringLiteral("008.bmp"), QStringLiteral("キーワード"));
    for (int i = 0; i < Key1::Keywords; ++i) {
        const QString name = QStringLiteral("キーワード %1").arg(i + 1);
        body += QStringLiteral("<section>\n<h2>%1</h2>\n").arg(Escape(name));
        body += menuPicture(Key1::HeaderFor(i), name);
        body += titleList(k, select(k, 2, qint16(i + 1)), true) + QStringLiteral("</section>\n");
    }
    page(QStringLiteral("keywords.html"), QStringLiteral("キーワードから選ぶ"), body);
}

// Again the picture is chosen by the index from 0 and the titles by the code from 1; here the
// picture is the background User1 names.
void SiteWriter::users()
{
    const LoadedIndex& u = index("index_u.txt");
    QString body = menuPicture(QStringLiteral("voice_mn.bmp"), QStringLiteral("ユーザー別"));
    for (int i = 0; i < UserKinds; ++i) {
        const QString name = QStringLiteral("ユーザー %1").arg(i + 1);
        body += QStringLiteral("<section>\n<h2>%1</h2>\n").arg(Escape(name));
        body += menuPicture(User1::BackgroundFor(i), name);
        body += titleList(u, select(u, 5, qint16(i + 1)), false) + QStringLiteral("</section>\n");
    }
    page(QStringLiteral("users.html"), QStringLiteral("ユーザー別に選ぶ"), body);
}

// There is a single list of demos, so the code is fixed at 1 and the page has no sections.
void SiteWriter::demos()
{
    const LoadedIndex& d = index("index_d.txt");
    QString body = menuPicture(QStringLiteral("023.bmp"), QStringLiteral("デモ"));
    body += titleList(d, select(d, 4, 1), true);
    page(QStringLiteral("demos.html"), QStringLiteral("デモを見る"), body);
}

// Turns the quiz into linked pages: a contents page, one per question and one per score. Nothing
// on the site counts the answers; readers count their left choices and open the result for that
// number, so each score from 0 to QuizScoreCount - 1 has its page.
void SiteWriter::quiz()
{
    const LoadedIndex& q = index("index_q.txt");
    QString body = menuPicture(QStringLiteral("quiz_bs.bmp"), QStringLiteral("クイズ"));
    body += QStringLiteral("<h2>質問</h2>\n<ol>\n");
    for (int n = 1; n <= QuizQuestionCount; ++n)
        body += QStringLiteral("<li><a href=\"quiz-q%1.html\">質問 %1</a></li>\n").arg(n);
    body += QStringLiteral("</ol>\n<h2>結果</h2>\n<p>結果は、左の絵を選んだ質問の数で決まります。"
                           "</p>\n<ul>\n");
    for (int s = 0; s < QuizScoreCount; ++s)
        body += QStringLiteral("<li><a href=\"quiz-result-%1.html\">左を %1 回選んだとき</a>"
                               "</li>\n")
                    .arg(s);
    body += QStringLiteral("</ul>\n");
    page(QStringLiteral("quiz.html"), QStringLiteral("クイズ"), body);

    // Pages count questions from 1 and the table from 0: quiz-q3.html shows QuizQuestions[2].
    for (int n = 1; n <= QuizQuestionCount; ++n) {
        const QuizQuestion& question = QuizQuestions[size_t(n - 1)];
        const QString name = QStringLiteral("質問 %1").arg(n);
        QString b = menuPicture(QString::fromLatin1(question.picture), name);
        // The name plus ".wav" must come out the same as in planMedia(), or the lookup finds
        // nothing.
        b += audio(Wav, QString::fromLatin1(question.narration) + QStringLiteral(".wav"),
                   name + QStringLiteral("のナレーション"));
        b += QStringLiteral("<p>");
        // The first question gets no link back, and the last leads to the list of results, so no
        // link points to a question that does not exist.
        if (n > 1)
            b += QStringLiteral("<a href=\"quiz-q%1.html\">前の質問</a> ").arg(n - 1);
        b += n < QuizQuestionCount
                 ? QStringLiteral("<a href=\"quiz-q%1.html\">次の質問</a>").arg(n + 1)
                 : QStringLiteral("<a href=\"quiz.html#main\">結果の一覧</a>");
        b += QStringLiteral("</p>\n");
        page(QStringLiteral("quiz-q%1.html").arg(n), name, b);
    }
    for (int s = 0; s < QuizScoreCount; ++s) {
        // The score is also the selection code and is not raised by one as in the other modes:
        // never choosing the left picture is score 0 and code 0.
        const QuizResult& r = QuizResultFor(qint16(s));
        const QString name = QStringLiteral("クイズの結果（左を %1 回）").arg(s);
        QString b = menuPicture(QString::fromLatin1(r.picture), name);
        b += audio(Wav, QString::fromLatin1(r.narration) + QStringLiteral(".wav"),
                   QStringLiteral("結果のナレーション"));
        b += QStringLiteral("<h2>おすすめのタイトル</h2>\n") +
             titleList(q, select(q, 3, qint16(s)), false);
        b += QStringLiteral("<h2>解説</h2>\n") +
             menuPicture(QString::fromLatin1(r.commentary), QStringLiteral("結果の解説"));
        b += audio(Wav, QString::fromLatin1(r.commentaryNarration) + QStringLiteral(".wav"),
                   QStringLiteral("解説のナレーション"));
        page(QStringLiteral("quiz-result-%1.html").arg(s), name, b);
    }
}

// Applies the same folder test as planMedia(), so the files listed here have been planned.
// Widening only one of the two filters would give notes without players, or converted sounds no
// page offers.
void SiteWriter::narrations()
{
    QString body = QStringLiteral("<p>ディスクの音声（ナレーション、音楽、効果音）です。</p>\n");
    for (const QString& path : disc_.listFiles()) {
        if (path.section(QLatin1Char('/'), 0, 1)
                    .compare(QLatin1String("parts/WAV"), Qt::CaseInsensitive) != 0 ||
            path.count(QLatin1Char('/')) != 2)
            continue;
        const QString file = path.section(QLatin1Char('/'), -1);
        body += audio(Wav, file, file);
    }
    page(QStringLiteral("narrations.html"), QStringLiteral("ナレーションと音楽"), body);
}

void SiteWriter::allTitles()
{
    // Every record of every index file, including those no way of browsing selects (a code
    // outside the buttons' range): an archive leaves none out.
    QString body;
    for (const LoadedIndex& index : indexes_) {
        body += QStringLiteral("<section>\n<h2>%1</h2>\n").arg(Escape(index.file));
        // An unreadable index keeps its heading and gets this note, which tells it apart from one
        // that simply holds no records.
        if (!index.read)
            body += QStringLiteral("<p class=\"note\">このファイルはディスクにないか、"
                                   "読めません。</p>\n");
        // Goes round select() and lists the slots 0 to count - 1 as they stand.
        QList<int> all;
        for (int i = 0; i < index.count; ++i)
            all << i;
        body += titleList(index, all, false) + QStringLiteral("</section>\n");
    }
    page(QStringLiteral("titles.html"), QStringLiteral("索引ファイルのすべての記録"), body);
}

// Pages belong to records, not titles, so a title listed in two indexes has a page for each. Name,
// picture and demos come from the record; the text comes from the title database through the
// record's title number.
void SiteWriter::titlePages()
{
    for (const LoadedIndex& index : indexes_) {
        for (int i = 0; i < index.count; ++i) {
            const IndexRecord& r = (*index.table)[size_t(i)];
            const QString name = titleName(r);
            const int titleNo = ToInt16(NumericValue(r, layout::index::TitleNo));
            const TitleRecord title = titles_.title(titleNo);
            QString b;
            // The record holds the picture's name without an extension. Records that share a
            // picture share one PNG.
            const SitePicture large = media_.picture(
                PictureFolder::Large,
                TrimmedFieldText(r, layout::index::LargePicture) + QStringLiteral(".bmp"));
            if (large.ok())
                b += QStringLiteral("<p>") +
                     html::Image(large.src, large.width, large.height, name) +
                     QStringLiteral("</p>\n");
            else if (large.status == FileStatus::Missing)
                b += QStringLiteral("<p class=\"note\">FILE Not Found : %1</p>\n")
                         .arg(Escape(large.discPath));
            else
                b += QStringLiteral("<p class=\"note\">画像を読めません: %1</p>\n")
                         .arg(Escape(large.discPath));
            // Title numbers count from 1: with 50 records, 1 to 50 are in range, while 0 or 51
            // brings this note. The page is written either way, so the lists' links to it still
            // lead somewhere.
            if (titleNo < 1 || titleNo > titles_.records.size())
                b += QStringLiteral("<p class=\"note\">タイトル番号 %1 の記録がタイトルデータに"
                                    "ありません。</p>\n")
                         .arg(titleNo);
            // Line ends are reduced to LF before escaping; the outer QString gives replace() an
            // object it may change.
            b += QStringLiteral("<h2>紹介</h2>\n<div class=\"text\">%1</div>\n")
                     .arg(Escape(QString(BuildTitleText(title))
                                     .replace(QLatin1String("\r\n"), QLatin1String("\n"))));
            b += QStringLiteral("<h2>デモ</h2>\n");
            bool demo = false;
            // Kinds other than these two are passed over. A video gets a player or its note, while
            // a program is only named, as a browser cannot start it. Both set demo even when the
            // file is missing, which keeps the "no demo" sentence for records that name none.
            for (const RecordFile& f : FilesNamedBy(r)) {
                if (f.kind == RecordFile::Kind::DemoVideo) {
                    b += video(f.folder, f.file, name + QStringLiteral("のデモ"));
                    demo = true;
                } else if (f.kind == RecordFile::Kind::DemoProgram) {
                    const QString path = disc_.relative(f.folder + f.file);
                    b += QStringLiteral("<p>デモプログラム <code>%1</code>%2（ディスクから"
                                        "起動するプログラムです。このサイトでは動きません）</p>\n")
                             .arg(Escape(path), disc_.exists(f.folder + f.file)
                                                    ? QString()
                                                    : QStringLiteral("はディスクにありません"));
                    demo = true;
                }
            }
            if (!demo)
                b += QStringLiteral("<p>デモはありません。</p>\n");
            page(TitlePageName(index.file, i + 1), name, b);
        }
    }
}

// Has to be the last page written: its list of gaps is read from result_.notes, which conversion
// and the other pages' pictures add to. Its own menu picture is fetched first, so a gap there is
// listed too.
void SiteWriter::front(const DiscIdentity& identity)
{
    QString b = menuPicture(QStringLiteral("menu_b1.bmp"), QStringLiteral("メインメニュー"));
    b += QStringLiteral("<h2>このディスク</h2>\n<dl>\n<dt>ボリューム名</dt><dd>%1</dd>\n"
                        "<dt>ファイルの数</dt><dd>%2</dd>\n<dt>書き出した日</dt><dd>%3</dd>\n"
                        "</dl>\n")
             .arg(identity.volume.isEmpty() ? QStringLiteral("（フォルダーから書き出したため、"
                                                             "ありません）")
                                            : Escape(identity.volume))
             .arg(identity.files)
             .arg(identity.exported.toString(Qt::ISODate));
    b += QStringLiteral("<h2>カタログを見る</h2>\n<ul>\n"
                        "<li><a href=\"genres.html\">ジャンルから選ぶ</a></li>\n"
                        "<li><a href=\"keywords.html\">キーワードから選ぶ</a></li>\n"
                        "<li><a href=\"users.html\">ユーザー別に選ぶ</a></li>\n"
                        "<li><a href=\"demos.html\">デモを見る</a></li>\n"
                        "<li><a href=\"quiz.html\">クイズ</a></li>\n"
                        "<li><a href=\"narrations.html\">ナレーションと音楽</a></li>\n"
        "<li><a href=\"titles.html\">索引ファイルのすべての記録</a></li>\n</ul>\n");
    b += QStringLiteral("<h2>製品ビデオ</h2>\n");
    int n = 0;
    for (const char* v : ProductVideos)
        b += video(Mpeg, QString::fromLatin1(v), QStringLiteral("製品ビデオ %1").arg(++n));
    // Only links are made here, under fixed names. The data files are not written by this class,
    // so renaming one means changing this text as well.
    b += QStringLiteral("<h2>データ</h2>\n<ul>\n"
                        "<li><a href=\"catalogue.json\">catalogue.json</a>（索引とタイトルの"
                        "記録、<a href=\"catalogue.schema.json\">スキーマ</a>）</li>\n"
                        "<li><a href=\"manifest.json\">manifest.json</a> と "
                        "<a href=\"SHA256SUMS\">SHA256SUMS</a>（ディスクの全ファイル）</li>\n"
                        "</ul>\n");
    if (!result_.notes.isEmpty()) {
        b += QStringLiteral("<h2>ディスクの欠け</h2>\n<ul>\n");
        for (const QString& note : result_.notes)
            b += QStringLiteral("<li>%1</li>\n").arg(Escape(note));
        b += QStringLiteral("</ul>\n");
    }
    page(QStringLiteral("index.html"), QStringLiteral("カタログ"), b);
}

void SiteWriter::writeAll(const DiscIdentity& identity)
{
    // The 8 are the genre, keyword, user, demo, quiz, sound, all-titles and front pages; a new
    // page has to raise the number. With 10 questions, 11 scores and 200 records the total would
    // be 229.
    int total = 8 + QuizQuestionCount + QuizScoreCount;
    for (const LoadedIndex& index : indexes_)
        total += index.count;
    progress_.stage(QStringLiteral("pages"), total);
    // The style sheet counts as a written file but not as a page, so it bypasses page() and stays
    // out of the total above.
    if (out_.write(QStringLiteral("style.css"), html::StyleSheet().toUtf8()))
        ++result_.written;
    genres();
    keywords();
    users();
    demos();
    quiz();
    narrations();
    allTitles();
    titlePages();
    front(identity);
}

} // namespace

// Lists and pages both take their names from here, which keeps links and files in step. The number
// is padded to at least three digits: 7 gives "007", while 1000 keeps its four.
QString TitlePageName(const QString& indexFile, int record)
{
    // "index_j.txt" -> "j"; the five names are fixed, so this is never a name from the disc.
    const QString way = indexFile.mid(6, 1).toLower();
    return QStringLiteral("title-%1-%2.html").arg(way).arg(record, 3, 10, QLatin1Char('0'));
}

void WriteSite(const DiscFiles& disc, const OutputFolder& out, const DiscIdentity& identity,
               const QList<LoadedIndex>& indexes, const TitleDatabase& titles, SiteMedia& media,
               ExportResult& result, ExportProgress& progress)
{
    SiteWriter writer(disc, out, indexes, titles, media, result, progress);
    // Planning also converts, so every sound and video has its final state before the first page
    // looks one up.
    writer.planMedia();
    writer.writeAll(identity);
}

} // namespace ombrix
