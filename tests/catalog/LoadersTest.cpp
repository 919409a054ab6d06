#include "catalog/Loaders.h"

#include "CatalogFixtures.h"

#include <QDir>

#include <gtest/gtest.h>

#include <random>

namespace ombrix {
namespace {

using test::Bytes;
using test::Put;
using test::WriteFile;

IndexRecord IndexLine(int titleNo)
{
    IndexRecord r = test::BlankRecord<IndexRecord>();
    Put(r, layout::index::TitleNo, QString::number(titleNo).rightJustified(3, u'0'));
    Put(r, layout::index::TitleName, QStringLiteral("タイトル%1").arg(titleNo));
    return r;
}

QByteArray IndexFile(int records, int extraBytes = 0)
{
    QByteArray data;
    for (int i = 0; i < records; ++i)
        data += Bytes(IndexLine(i + 1));
    data += Bytes(IndexLine(999)).left(extraBytes);
    return data;
}

using IndexLoader = bool (*)(const QString&, IndexTable&, qint16&);

struct CountCase {
    int records;
    int extraBytes;
    qint16 expectedCount;
};

void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << c.records << " records + " << c.extraBytes << " bytes";
}

class IndexCountTest : public ::testing::TestWithParam<std::tuple<IndexLoader, CountCase>> {};

TEST_P(IndexCountTest, CountsOnlyWholeRecordsUpToTheTableLimit)
{
    const auto [load, c] = GetParam();
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "index_j.txt", IndexFile(c.records, c.extraBytes));

    auto table = std::make_unique<IndexTable>();
    qint16 count = -7;
    ASSERT_TRUE(load(path, *table, count));
    EXPECT_EQ(count, c.expectedCount) << c.records << " records + " << c.extraBytes << " bytes";
    for (int i = 0; i < count; ++i) {
        const IndexRecord& r = (*table)[size_t(i)];
        EXPECT_EQ(r.number(layout::index::TitleNo), i + 1);
        EXPECT_EQ(r.trimmed(layout::index::TitleName), QStringLiteral("タイトル%1").arg(i + 1));
    }
    // The last slot is never filled by a load.
    EXPECT_EQ((*table)[130].bytes, IndexRecord{}.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IndexCountTest,
    ::testing::Combine(::testing::Values(IndexLoader(&LoadIndex), IndexLoader(&LoadOrderIndex)),
                       ::testing::Values(CountCase{0, 0, 0}, CountCase{0, 100, 0},
                                         CountCase{1, 0, 1}, CountCase{3, 0, 3}, CountCase{3, 1, 3},
                                         CountCase{3, 156, 3}, CountCase{129, 0, 129},
                                         CountCase{129, 80, 129}, CountCase{130, 0, 130},
                                         CountCase{130, 5, 130}, CountCase{131, 0, 130},
                                         CountCase{400, 3, 130})));

TEST(LoadIndex, ASecondLoadReplacesTheFirstSlotsOnly)
{
    QTemporaryDir dir;
    auto table = std::make_unique<IndexTable>();
    qint16 count = 0;
    ASSERT_TRUE(LoadIndex(WriteFile(dir, "index_j.txt", IndexFile(5)), *table, count));
    ASSERT_EQ(count, 5);

    QByteArray keywords;
    for (int i = 0; i < 2; ++i)
        keywords += Bytes(IndexLine(50 + i));
    ASSERT_TRUE(LoadIndex(WriteFile(dir, "index_k.txt", keywords), *table, count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ((*table)[0].number(layout::index::TitleNo), 50);
    EXPECT_EQ((*table)[1].number(layout::index::TitleNo), 51);
    // Slot 3 was not part of the second file and still holds what the first load put there.
    EXPECT_EQ((*table)[3].number(layout::index::TitleNo), 4);
}

TEST(LoadIndex, AFileThatCannotBeOpenedIsReportedAndChangesNothing)
{
    QTemporaryDir dir;
    for (const QString& path : {dir.filePath("missing.txt"), dir.path()}) {
        auto table = std::make_unique<IndexTable>();
        (*table)[0] = IndexLine(42);
        qint16 count = 1;
        EXPECT_FALSE(LoadIndex(path, *table, count)) << path.toStdString();
        EXPECT_FALSE(LoadOrderIndex(path, *table, count)) << path.toStdString();
        EXPECT_EQ(count, 1);
        EXPECT_EQ((*table)[0].number(layout::index::TitleNo), 42);
    }
}

TEST(LoadIndex, GarbageLoadsAndEveryFieldReadsWithoutFault)
{
    std::mt19937 random(7);
    QByteArray garbage(157 * 4 + 90, '\0');
    for (char& c : garbage)
        c = char(random());
    QTemporaryDir dir;
    auto table = std::make_unique<IndexTable>();
    qint16 count = 0;
    ASSERT_TRUE(LoadIndex(WriteFile(dir, "index_j.txt", garbage), *table, count));
    ASSERT_EQ(count, 4);
    const layout::Field fields[] = {
        layout::index::TitleNo,      layout::index::GenreCode,    layout::index::KeywordCode1,
        layout::index::KeywordCode2, layout::index::KeywordCode3, layout::index::QuizCode,
        layout::index::DemoKind,     layout::index::UserTypeCode, layout::index::LargePicture,
        layout::index::SmallPicture, layout::index::DemoName,     layout::index::TitleName,
        layout::index::Spare8,       layout::index::Price,        layout::index::LineEnd};
    for (int i = 0; i < count; ++i) {
        for (const layout::Field& f : fields) {
            const QString text = (*table)[size_t(i)].text(f);
            EXPECT_LE(text.size(), f.width);
            EXPECT_FALSE(text.contains(QChar(0)));
        }
    }
}

TitleRecord TitleLine(const QString& description)
{
    TitleRecord r = test::BlankRecord<TitleRecord>();
    Put(r, layout::title::TextBlock(2), description);
    Put(r, layout::title::Price, QStringLiteral("1000"));
    return r;
}

class LoadTitleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QByteArray data;
        for (const char* text : {"first", "second", "third"})
            data += Bytes(TitleLine(QString::fromLatin1(text)));
        path = WriteFile(dir, "dbdata.txt", data);
    }
    // A record full of marks, so that a load that fails to clear it shows.
    static TitleRecord Dirty()
    {
        TitleRecord r;
        r.bytes.fill('#');
        return r;
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(LoadTitleTest, ReadsTheNumberedRecord)
{
    const std::pair<qint16, const char*> cases[] = {{1, "first"}, {2, "second"}, {3, "third"}};
    for (const auto& [number, description] : cases) {
        TitleRecord r = Dirty();
        ASSERT_TRUE(LoadTitle(path, number, r));
        EXPECT_EQ(r.trimmed(layout::title::TextBlock(2)), QLatin1String(description));
        EXPECT_EQ(r.number(layout::title::Price), 1000);
        EXPECT_EQ(r.text(layout::title::LineEnd), QStringLiteral("\r\n"));
    }
}

TEST_F(LoadTitleTest, NumbersOutsideTheFileLeaveTheRecordCleared)
{
    for (qint16 number : {qint16(4), qint16(0), qint16(-1), qint16(32767), qint16(-32768)}) {
        TitleRecord r = Dirty();
        EXPECT_TRUE(LoadTitle(path, number, r)) << number;
        EXPECT_EQ(r.bytes, TitleRecord{}.bytes) << number;
    }
}

TEST_F(LoadTitleTest, APartialLastRecordGivesWhatItHolds)
{
    QByteArray data = Bytes(TitleLine("whole"));
    data += Bytes(TitleLine("cut short")).left(700); // ends inside TextBlock3
    const QString shortPath = WriteFile(dir, "short.txt", data);
    TitleRecord r = Dirty();
    ASSERT_TRUE(LoadTitle(shortPath, 2, r));
    EXPECT_EQ(r.trimmed(layout::title::TextBlock(2)), QStringLiteral("cut short"));
    EXPECT_EQ(r.trimmed(layout::title::TextBlock(3)), QString()); // 11 spaces, then cleared
    EXPECT_EQ(r.text(layout::title::TextBlock(4)), QString());
    EXPECT_EQ(r.text(layout::title::LineEnd), QString());
}

TEST_F(LoadTitleTest, AMissingDatabaseIsReportedAndLeavesTheRecordCleared)
{
    TitleRecord r = Dirty();
    EXPECT_FALSE(LoadTitle(dir.filePath("nothing.txt"), 1, r));
    EXPECT_EQ(r.bytes, TitleRecord{}.bytes);
    r = Dirty();
    EXPECT_FALSE(LoadTitle(dir.path(), 1, r)); // a directory is not a database
    EXPECT_EQ(r.bytes, TitleRecord{}.bytes);
}

} // namespace
} // namespace ombrix
