// The export's parts that stand between the disc's names and the files written: the dump's
// two forms and their comparison, the site's file names, the folder's path rule, HTML text.
#include "export/Html.h"
#include "export/Manifest.h"
#include "export/SiteMedia.h"
#include "platform/OutputFolder.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace ombrix;

namespace {

// The hash is one character repeated to the 64 hex digits of a SHA-256, so two entries have equal
// hashes exactly when their fill is equal.
ManifestEntry Entry(const QString& path, qint64 size, char fill)
{
    ManifestEntry e;
    e.path = path;
    e.size = size;
    e.sha256 = QByteArray(64, fill);
    e.kind = FileKind(path);
    return e;
}

} // namespace

// Writes one manifest as a checksum list and as JSON and reads both back through ParseManifest,
// which is not told which form it gets. Paths, hashes and file order survive in both; volume, size
// and namedBy are checked for JSON alone.
TEST(Manifest, BothFormsReadBackWhatWasWritten)
{
    Manifest m;
    m.volume = QStringLiteral("OMBRIX");
    // The second path holds a real backslash and the third a real line feed, the two characters
    // that need escaping in a checksum line.
    m.files << Entry("db/dbdata.txt", 6303, 'a') << Entry("parts/menu/a\\b.bmp", 10, 'b')
            << Entry("odd\nname.wav", 3, 'c');
    m.files[0].namedBy << QStringLiteral("index_j.txt record 1 (タイトル)");

    const QByteArray sums = Sha256Sums(m);
    // sha256sum's own escape: a leading backslash, then \\ and \n in the name.
    EXPECT_TRUE(sums.contains("\\" + QByteArray(64, 'b') + "  parts/menu/a\\\\b.bmp\n"));
    EXPECT_TRUE(sums.contains("\\" + QByteArray(64, 'c') + "  odd\\nname.wav\n"));

    for (const QByteArray& bytes : {sums, ManifestJson(m)}) {
        QString error;
        const auto back = ParseManifest(bytes, &error);
        ASSERT_TRUE(back) << error.toStdString();
        ASSERT_EQ(back->files.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(back->files[i].path, m.files[i].path);
            EXPECT_EQ(back->files[i].sha256, m.files[i].sha256);
        }
        // Must be empty for the checksum form too, although its entries come back without sizes.
        EXPECT_TRUE(CompareManifests(*back, m).isEmpty());
    }
    const auto json = ParseManifest(ManifestJson(m), nullptr);
    EXPECT_EQ(json->volume, QStringLiteral("OMBRIX"));
    EXPECT_EQ(json->files[0].size, 6303);
    EXPECT_EQ(json->files[0].namedBy, m.files[0].namedBy);
}

// One bad line refuses the whole dump, even after a good one, and the message names the place. In
// the second case a third space replaces the missing digit, so the name still starts in its usual
// column and only a check of the digits notices. Input that opens with a brace is reported as
// JSON, not by line.
TEST(Manifest, DamagedDumpsAreRefusedWithTheirPlace)
{
    const struct {
        QByteArray bytes;
        const char* why;
    } cases[] = {
        {QByteArray(64, 'a') + "  ok.txt\nnot a sum\n", "line 2"},
        {QByteArray(63, 'a') + "   short.txt\n", "line 1"},
        {QByteArray(64, 'g') + "  nothex.txt\n", "line 1"},
        {"{\"files\": [{\"path\": \"x\"}]}", "no path or no SHA-256"},
        {"{\"files\": 3}", "\"files\" array"},
        {"{not json", "not valid JSON"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(ParseManifest(c.bytes, &error)) << c.bytes.constData();
        EXPECT_TRUE(error.contains(QLatin1String(c.why))) << error.toStdString();
    }
}

TEST(Manifest, ComparisonFindsEachKindOfDifference)
{
    Manifest dump, disc;
    dump.files << Entry("a.bmp", 10, 'a') << Entry("B/C.WAV", 20, 'b') << Entry("gone.txt", 1, 'c')
               << Entry("size.txt", 5, 'd') << Entry("hash.txt", 5, 'e');
    disc.files << Entry("a.bmp", 10, 'a') << Entry("b/c.wav", 20, 'b') << Entry("new.txt", 2, 'f')
               << Entry("size.txt", 6, 'd') << Entry("hash.txt", 5, '0') << Entry("bad.txt", 1, 'x');
    // An empty hash marks a file that could not be read, which is reported as "unreadable" rather
    // than "differs". This relies on bad.txt being the last entry added.
    disc.files.last().sha256.clear(); // could not be read whole
    dump.files << Entry("bad.txt", 1, 'x');

    QStringList found;
    for (const DumpDifference& d : CompareManifests(dump, disc))
        found << d.status + QLatin1Char(' ') + d.path;
    // Letter case alone is no difference: the catalogue reads the disc without regard to it.
    EXPECT_EQ(found, QStringList({"missing gone.txt", "differs size.txt", "differs hash.txt",
                                  "unreadable bad.txt", "extra new.txt"}));

    // A SHA256SUMS line knows no size: the hash alone decides.
    Manifest sums;
    // A size of -1 means unknown and must not be compared with the 999 on the other side.
    sums.files << Entry("size.txt", -1, 'd');
    Manifest same;
    same.files << Entry("size.txt", 999, 'd');
    EXPECT_TRUE(CompareManifests(sums, same).isEmpty());
}

// A site name drops the folder and swaps the extension. The first two odd names would both become
// "a_b_i_" if odd characters were merely replaced by underscores, so distinct names need more than
// that.
TEST(SiteNames, PlainNamesStayAndOthersBecomePlainAndDistinct)
{
    static const QRegularExpression Plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_-]*\\.png$"));
    EXPECT_EQ(SiteMedia::SiteName("parts/large/L001.bmp", ".png"), QStringLiteral("L001.png"));
    EXPECT_EQ(SiteMedia::SiteName("mpeg/tolvi01.mpg", ".webm"), QStringLiteral("tolvi01.webm"));
    const QString odd[] = {"parts/small/a b<i>.bmp", "parts/small/a_b_i_.bmp", "x/../..bmp",
                           "x/.hidden.bmp", "x/写真.bmp", "x/-dash.bmp", "x/a\"onerror=x.bmp"};
    QSet<QString> seen;
    for (const QString& name : odd) {
        const QString site = SiteMedia::SiteName(name, ".png");
        EXPECT_TRUE(Plain.match(site).hasMatch()) << site.toStdString();
        // Site names are later used as paths in the output folder, so they must also pass its own
        // rule.
        EXPECT_TRUE(OutputFolder::acceptable("img/small/" + site)) << site.toStdString();
        EXPECT_FALSE(seen.contains(site)) << site.toStdString();
        seen.insert(site);
    }
}

// Each refused path has an empty part (a leading, doubled or trailing slash), a part that starts
// with a dot, or a character outside ASCII letters, digits, dot, dash and underscore.
TEST(OutputFolderPaths, OnlyPlainRelativeNames)
{
    for (const char* ok : {"index.html", "img/large/L001.png", "a/b/c-d_e.f"})
        EXPECT_TRUE(OutputFolder::acceptable(ok)) << ok;
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../b", "a//b", "a/./b", ".hidden",
                            "a b.html", "a\\b", "img/", "写真.png", "a\nb"})
        EXPECT_FALSE(OutputFolder::acceptable(bad)) << bad;
}

TEST(HtmlText, MarkupIsEscapedAndWhatHtmlForbidsIsDropped)
{
    // The ampersands that escaping adds must not be escaped again: "<" becomes "&lt;", not
    // "&amp;lt;".
    EXPECT_EQ(html::Escape("<a href=\"x\">&'</a>"),
              QStringLiteral("&lt;a href=&quot;x&quot;&gt;&amp;&#39;&lt;/a&gt;"));
    EXPECT_EQ(html::Escape(QString("a") + QChar(0x01) + QChar(0x7f) + QChar(0xfffe) + "b\tc\n"),
              QStringLiteral("ab\tc\n"));
    // Half a surrogate pair is dropped, but 𠮷 below is a complete pair of two QChars and must
    // stay, so the filter cannot judge each QChar alone.
    EXPECT_EQ(html::Escape(QString("x") + QChar(0xd800) + "y"), QStringLiteral("xy"));
    EXPECT_EQ(html::Escape(QString::fromUtf8("𠮷野家 ￥")), QString::fromUtf8("𠮷野家 ￥"));
}
