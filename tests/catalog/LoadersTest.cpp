/*
 * Checks the loading of the index table and of single title records from raw bytes. ParseIndex
 * copies whole 157-byte records into the slots and reports how many there are, up to 130;
 * ParseTitle fills one record from the bytes at the offset TitleRecordOffset gives. The files are
 * built in memory from blank records with a few fields filled in. Tables and records are often
 * filled with marks first, so that what a load writes, clears or leaves alone can be told apart.
 */
#include "catalog/Loaders.h"

#include "CatalogFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace ombrix {
namespace {

using test::Bytes;
using test::Put;

// The number is padded with zeros to three digits, so title 7 is stored as 007. The name carries
// the same number, which lets a test see whether a record landed in the right slot.
IndexRecord IndexLine(int titleNo)
{
    IndexRecord r = test::BlankRecord<IndexRecord>();
    Put(r, layout::index::TitleNo, QString::number(titleNo).rightJustified(3, u'0'));
    Put(r, layout::index::TitleName, QStringLiteral("タイトル%1").arg(titleNo));
    return r;
}

// The records are numbered from 1. The extra bytes are the beginning of a record numbered 999, so
// a partial record taken for a whole one would stand out.
QByteArray IndexFile(int records, int extraBytes = 0)
{
    QByteArray data;
    for (int i = 0; i < records; ++i)
        data += Bytes(IndexLine(i + 1));
    data += Bytes(IndexLine(999)).left(extraBytes);
    return data;
}

struct CountCase {
    int records;
    int extraBytes;
    qint16 expectedCount;
};

void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << c.records << " records + " << c.extraBytes << " bytes";
}

class IndexCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(IndexCountTest, CountsOnlyWholeRecordsUpToTheTableLimit)
{
    const CountCase c = GetParam();
    auto table = std::make_unique<IndexTable>();
    // No load can give -7, so this shows that the count is written even for an empty file.
    qint16 count = -7;
    ParseIndex(IndexFile(c.records, c.extraBytes), *table, count);
    EXPECT_EQ(count, c.expectedCount) << c.records << " records + " << c.extraBytes << " bytes";
    for (int i = 0; i < count; ++i) {
        const IndexRecord& r = (*table)[size_t(i)];
        EXPECT_EQ(r.number(layout::index::TitleNo), i + 1);
        EXPECT_EQ(r.trimmed(layout::index::TitleName), QStringLiteral("タイトル%1").arg(i + 1));
    }
    // The last slot is never filled by a load.
    EXPECT_EQ((*table)[130].bytes, IndexRecord{}.bytes);
}

// The cases lie around two limits. With 156 extra bytes the fourth record lacks a single byte and
// is not counted, and from 131 records on the count stays at 130.
INSTANTIATE_TEST_SUITE_P(Cases, IndexCountTest,
                         ::testing::Values(CountCase{0, 0, 0}, CountCase{0, 100, 0},
                                           CountCase{1, 0, 1}, CountCase{3, 0, 3},
                                           CountCase{3, 1, 3}, CountCase{3, 156, 3},
                                           CountCase{129, 0, 129}, CountCase{129, 80, 129},
                                           CountCase{130, 0, 130}, CountCase{130, 5, 130},
                                           CountCase{131, 0, 130}, CountCase{400, 3, 130}));

TEST(ParseIndex, APartialRecordFillsItsSlotAndZeroesTheRest)
{
    auto table = std::make_unique<IndexTable>();
    // The marks show which bytes the load has written.
    for (IndexRecord& r : *table)
        r.bytes.fill('#');
    qint16 count = 0;
    ParseIndex(IndexFile(2, 10), *table, count);
    // The partial record in slot 2 is not counted. Readers must go by the count and not by whether
    // a slot holds data.
    ASSERT_EQ(count, 2);
    const IndexRecord partial = IndexLine(999);
    EXPECT_TRUE(
        std::equal(partial.bytes.begin(), partial.bytes.begin() + 10, (*table)[2].bytes.begin()));
    EXPECT_TRUE(std::all_of((*table)[2].bytes.begin() + 10, (*table)[2].bytes.end(),
                            [](char c) { return c == '\0'; }));
    EXPECT_EQ((*table)[3].bytes[0], '#'); // beyond the partial record nothing is touched
}

TEST(ParseIndex, NeverLooksBeyondTheBytesATableTakes)
{
    // That is 20,410 bytes, room for the 130 records a load can count.
    EXPECT_EQ(IndexBytesRead, 130 * 157);
    // Bytes cut at IndexBytesRead give the same table as the whole of a longer file.
    const QByteArray whole = IndexFile(140);
    auto fromWhole = std::make_unique<IndexTable>();
    auto fromCut = std::make_unique<IndexTable>();
    qint16 wholeCount = 0, cutCount = 0;
    ParseIndex(whole, *fromWhole, wholeCount);
    ParseIndex(whole.left(IndexBytesRead), *fromCut, cutCount);
    EXPECT_EQ(wholeCount, 130);
    EXPECT_EQ(cutCount, wholeCount);
    // The comparison covers the whole table and not just the counted slots, so a stray write
    // behind the last record would show too.
    for (int i = 0; i < TableSlots; ++i)
        EXPECT_EQ((*fromWhole)[size_t(i)].bytes, (*fromCut)[size_t(i)].bytes) << i;
}

TEST(ParseIndex, ASecondLoadReplacesTheFirstSlotsOnly)
{
    auto table = std::make_unique<IndexTable>();
    qint16 count = 0;
    ParseIndex(IndexFile(5), *table, count);
    ASSERT_EQ(count, 5);

    QByteArray keywords;
    for (int i = 0; i < 2; ++i)
        keywords += Bytes(IndexLine(50 + i));
    // The table is not cleared between loads. After the shorter file the count is 2, and the slots
    // further on keep old records that must not be read as current.
    ParseIndex(keywords, *table, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ((*table)[0].number(layout::index::TitleNo), 50);
    EXPECT_EQ((*table)[1].number(layout::index::TitleNo), 51);
    // Slot 3 was not part of the second file and still holds what the first load put there.
    EXPECT_EQ((*table)[3].number(layout::index::TitleNo), 4);
}

TEST(ParseIndex, GarbageLoadsAndEveryFieldReadsWithoutFault)
{
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    // Four whole records and 90 bytes of a fifth, which explains the count of 4 below.
    QByteArray garbage(157 * 4 + 90, '\0');
    for (char& c : garbage)
        c = char(random());
    auto table = std::make_unique<IndexTable>();
    qint16 count = 0;
    ParseIndex(garbage, *table, count);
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
            // A byte gives at most one character, so the text cannot be longer than the field,
            // however badly the bytes decode. It holds no NUL because reading ends at the first
            // one.
            EXPECT_LE(text.size(), f.width);
            EXPECT_FALSE(text.contains(QChar(0)));
        }
    }
}

// The description goes into the second text block and the price is the same for each record, so
// the description is what tells two records apart.
TitleRecord TitleLine(const QString& description)
{
    TitleRecord r = test::BlankRecord<TitleRecord>();
    Put(r, layout::title::TextBlock(2), description);
    Put(r, layout::title::Price, QStringLiteral("1000"));
    return r;
}

// Record n starts at (n - 1) times the record length, worked out in 64 bits: 32767 gives 32766
// lengths, far beyond 16 bits. Zero and negative numbers give -1, which callers must check before
// they use it as an offset.
TEST(TitleRecordOffset, NumbersFromOneWithoutOverflow)
{
    constexpr qint64 length = TitleRecord::RecordLength;
    const std::pair<qint16, qint64> cases[] = {
        {1, 0},  {2, length}, {3, 2 * length}, {32767, 32766 * length},
        {0, -1}, {-1, -1},    {-32768, -1},
    };
    for (const auto& [number, offset] : cases)
        EXPECT_EQ(TitleRecordOffset(number), offset) << number;
}

// The title database read as a disc reader does: the bytes of one record from its offset,
// none for a number that names no record.
class LoadTitleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* text : {"first", "second", "third"})
            data += Bytes(TitleLine(QString::fromLatin1(text)));
    }
    // A negative offset is turned into empty input here, because mid must not be asked for it. An
    // offset at or behind the end of the file also yields no bytes, so both cases reach ParseTitle
    // in the same way.
    static void Load(const QByteArray& file, qint16 number, TitleRecord& record)
    {
        const qint64 offset = TitleRecordOffset(number);
        ParseTitle(offset < 0 ? QByteArray() : file.mid(offset, TitleRecord::RecordLength), record);
    }
    // A record full of marks, so that a load that fails to clear it shows.
    static TitleRecord Dirty()
    {
        TitleRecord r;
        r.bytes.fill('#');
        return r;
    }
    QByteArray data;
};

TEST_F(LoadTitleTest, ReadsTheNumberedRecord)
{
    const std::pair<qint16, const char*> cases[] = {{1, "first"}, {2, "second"}, {3, "third"}};
    for (const auto& [number, description] : cases) {
        TitleRecord r = Dirty();
        Load(data, number, r);
        EXPECT_EQ(r.trimmed(layout::title::TextBlock(2)), QLatin1String(description));
        EXPECT_EQ(r.number(layout::title::Price), 1000);
        // The line end is the last field, so finding CR LF there shows that the record was cut at
        // the right place and in full length.
        EXPECT_EQ(r.text(layout::title::LineEnd), QStringLiteral("\r\n"));
    }
}

TEST_F(LoadTitleTest, NumbersOutsideTheFileLeaveTheRecordCleared)
{
    // Number 4 is the nearest miss: its offset is exactly the file's size. The others give no
    // offset, or one far behind the end.
    for (qint16 number : {qint16(4), qint16(0), qint16(-1), qint16(32767), qint16(-32768)}) {
        TitleRecord r = Dirty();
        Load(data, number, r);
        // The record must equal a newly made one, so none of the marks may survive a load that
        // finds nothing.
        EXPECT_EQ(r.bytes, TitleRecord{}.bytes) << number;
    }
}

TEST_F(LoadTitleTest, APartialLastRecordGivesWhatItHolds)
{
    data = Bytes(TitleLine("whole"));
    data += Bytes(TitleLine("cut short")).left(700); // ends inside TextBlock3
    TitleRecord r = Dirty();
    // Record 2 is the cut one, so mid returns just the 700 bytes that are left.
    Load(data, 2, r);
    EXPECT_EQ(r.trimmed(layout::title::TextBlock(2)), QStringLiteral("cut short"));
    EXPECT_EQ(r.trimmed(layout::title::TextBlock(3)), QString()); // 11 spaces, then cleared
    // The fields behind the cut hold zero bytes instead of spaces. Text ends at the first NUL, so
    // they read as empty even without trimming.
    EXPECT_EQ(r.text(layout::title::TextBlock(4)), QString());
    EXPECT_EQ(r.text(layout::title::LineEnd), QString());
}

TEST_F(LoadTitleTest, MoreBytesThanARecordFillOnlyTheRecord)
{
    TitleRecord r = Dirty();
    // This goes past Load and hands over the whole file, so ParseTitle itself must stop at the
    // record's length.
    ParseTitle(data, r); // all three records: the first one is taken
    EXPECT_EQ(r.trimmed(layout::title::TextBlock(2)), QStringLiteral("first"));
    EXPECT_EQ(r.text(layout::title::LineEnd), QStringLiteral("\r\n"));
}

} // namespace
} // namespace ombrix
