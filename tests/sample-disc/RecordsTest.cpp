// The index files and the title database: sizes, cross references, and the edge cases the
// screens are tested with (README of tools/sample-disc lists them).

#include "Disc.h"

#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

using namespace disctest;
namespace ix = ombrix::layout::index;
namespace tt = ombrix::layout::title;

namespace {

// Reads the whole title database in file order. Title number n is therefore at position n - 1 of
// the list.
QList<Record> titles()
{
    return Records(QStringLiteral("dbdata.txt"), tt::RecordLength);
}

TEST(SampleDiscRecords, FilesHoldWholeRecordsWithLineEnds)
{
    const struct {
        const char* file;
        int length;
        int count;
    } files[] = {{"index_j.txt", 157, 50}, {"index_k.txt", 157, 50}, {"index_q.txt", 157, 14},
                 {"index_d.txt", 157, 13}, {"index_u.txt", 157, 15}, {"dbdata.txt", 6303, 50}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        const QByteArray bytes = ReadAll(QStringLiteral("db/") + QLatin1String(f.file));
        // The exact size rules out a partial last record and stray bytes after it. It also keeps
        // every mid() below inside the file.
        ASSERT_EQ(bytes.size(), qsizetype(f.length) * f.count);
        // Each record ends in CR LF, counted in its length. With 157 bytes, record 0 has them at
        // 155 and 156, and record 1 at 312 and 313.
        for (int i = 0; i < f.count; ++i)
            EXPECT_EQ(bytes.mid(qsizetype(i + 1) * f.length - 2, 2), QByteArray("\r\n")) << i;
    }
}

TEST(SampleDiscRecords, IndexRecordsPointAtTheirTitleRecords)
{
    const QList<Record> db = titles();
    for (const char* file :
         {"index_j.txt", "index_k.txt", "index_q.txt", "index_d.txt", "index_u.txt"}) {
        SCOPED_TRACE(file);
        for (const Record& r : Index(QLatin1String(file))) {
            const int no = r.number(ix::TitleNo);
            // These two bounds must stop the test before db[no - 1] is read, since a number of 0
            // or one past the last title would index outside the list.
            ASSERT_GE(no, 1);
            ASSERT_LE(no, db.size());
            // The title record repeats the index record up to its price.
            EXPECT_EQ(db[no - 1].bytes.left(ix::Price.offset), r.bytes.left(ix::Price.offset));
            // The price is compared as a number through each layout's own field, because the
            // shared bytes stop just before it.
            EXPECT_EQ(db[no - 1].number(tt::Price), r.number(ix::Price));
        }
    }
}

TEST(SampleDiscRecords, DemonstrationCatalogue)
{
    const QList<Record> d = Index(QStringLiteral("index_d.txt"));
    ASSERT_EQ(d.size(), 13); // three pages of six
    QSet<QString> kinds;
    for (const Record& r : d) {
        // Only the first character of the field decides the kind. It is taken from the untrimmed
        // text, so a blank kind is seen as a space.
        const QString kind = r.text(ix::DemoKind).left(1);
        const QString name = r.trimmed(ix::DemoName);
        SCOPED_TRACE(name.toStdString());
        kinds << kind;
        ASSERT_TRUE(kind == QLatin1String("A") || kind == QLatin1String("I") ||
                    kind == QLatin1String("V"));
        const QString file = kind == QLatin1String("V") ? QStringLiteral("demo/") + name
                                                        : QStringLiteral("demo/%1.exe").arg(name);
        const QFileInfo info(DiscPath(file));
        EXPECT_TRUE(info.isFile());
        if (kind != QLatin1String("V")) {
            EXPECT_TRUE(info.isExecutable());
        }
    }
    EXPECT_EQ(kinds,
              (QSet<QString>{QStringLiteral("A"), QStringLiteral("I"), QStringLiteral("V")}));

    // In the full catalogue: titles without a demonstration and one with a lower-case "a".
    int none = 0, lower = 0;
    for (const Record& r : Index(QStringLiteral("index_j.txt"))) {
        const QString kind = r.text(ix::DemoKind).left(1);
        // Each comparison adds 1 when true and 0 when false, so these are counts of matching
        // records.
        none += kind == QLatin1String(" ");
        lower += kind == QLatin1String("a");
    }
    EXPECT_GT(none, 0);
    EXPECT_EQ(lower, 1);
}

TEST(SampleDiscRecords, TitleNamesAndPrices)
{
    bool exactly25 = false, holdsNul = false;
    QSet<int> prices;
    for (const Record& r : Index(QStringLiteral("index_j.txt"))) {
        const QString name = r.text(ix::TitleName);
        // The raw bytes are searched for the NUL, because the decoded text is expected to end
        // there and would no longer show it.
        if (r.raw(ix::TitleName).contains('\0')) {
            holdsNul = true;
            EXPECT_FALSE(name.contains(QLatin1Char('#'))) << "the name ends at the NUL";
        }
        // Needs 25 decoded characters and no blank byte in the raw field, so the length cannot
        // come from padding. At two bytes each they take 50 bytes.
        if (name.size() == 25 && !r.raw(ix::TitleName).contains(' '))
            exactly25 = true;
        prices << r.number(ix::Price);
    }
    EXPECT_TRUE(exactly25) << "a name of 25 double-byte characters fills its field";
    EXPECT_TRUE(holdsNul);
    EXPECT_TRUE(prices.contains(9800));
    EXPECT_TRUE(prices.contains(10000));
    EXPECT_TRUE(prices.contains(0));
}

TEST(SampleDiscRecords, TitleTextsCoverTheDescriptionCases)
{
    int mic = 0, padded = 0, paddedRequirement = 0, secondProductionOnly = 0, blankPublisher = 0;
    for (const Record& r : titles()) {
        mic += r.text(tt::MicRequired) == QStringLiteral("要");
        const QString desc = r.text(tt::TextBlock(2));
        padded += desc.startsWith(QLatin1Char(' ')) && desc.trimmed() != desc;
        const QByteArray cpu = r.raw(tt::TextBlock(6));
        // Blanks in front count only if something follows them, so an entirely blank field is not
        // taken for a padded requirement.
        paddedRequirement += cpu.startsWith(' ') && cpu.trimmed().size() > 0;
        // Counts titles whose block 13 is blank while block 14 is filled, a case where the text
        // has to begin with the second of the two.
        secondProductionOnly +=
            r.trimmed(tt::TextBlock(13)).isEmpty() && !r.trimmed(tt::TextBlock(14)).isEmpty();
        const QByteArray publisher = r.raw(tt::TextBlock(18));
        blankPublisher += publisher.trimmed().isEmpty();
        EXPECT_FALSE(r.trimmed(tt::TextBlock(21)).isEmpty());
    }
    // The cases with a minimum may grow as titles are added. The blank publisher must stay the
    // only one.
    EXPECT_GE(mic, 2);
    EXPECT_GE(padded, 1);
    EXPECT_GE(paddedRequirement, 1);
    EXPECT_GE(secondProductionOnly, 1);
    EXPECT_EQ(blankPublisher, 1);
}

TEST(SampleDiscRecords, SmallPictureWithBlanksAroundItsName)
{
    int padded = 0;
    for (const Record& r : Index(QStringLiteral("index_d.txt"))) {
        // text() keeps the blanks so the padding can be detected, while the file is looked up by
        // the trimmed name. The picture must load under that trimmed name.
        const QString field = r.text(ix::SmallPicture);
        if (field.startsWith(QLatin1Char(' '))) {
            ++padded;
            EXPECT_FALSE(
                Picture(QStringLiteral("parts/small/%1.bmp").arg(r.trimmed(ix::SmallPicture)))
                    .isNull());
        }
    }
    EXPECT_EQ(padded, 1);
}

} // namespace
