// The catalogue's loaders on a disc: what they ask of the disc's files, where the records
// go, and what a missing or unreadable file leaves behind.
#include "support/TestDisc.h"

#include "app/DiscData.h"
#include "app/Shell.h"
#include "catalog/Loaders.h"
#include "platform/FolderDiscFiles.h"

#include <QDir>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace ombrix::test {
namespace {

// The disc's files, noting every read asked of them.
class NotedDiscFiles : public FolderDiscFiles {
public:
    using FolderDiscFiles::FolderDiscFiles;
    struct Read {
        QString path;
        qint64 offset;
        qint64 length;
    };
    // Mutable because read is const and still has to add its note.
    mutable std::vector<Read> reads;
    FileBytes read(const QString& path, qint64 offset, qint64 length) const override
    {
        // Noted before the read is tried, so a failing read counts too. The relative path lets
        // tests compare names without the root folder.
        reads.push_back({relative(path), offset, length});
        return FolderDiscFiles::read(path, offset, length);
    }
};

// A record of blanks with text at the start of one field. The text must fit the field, since only
// its own length limits the copy; its closing zero is not copied.
template <class Record> Record Marked(const char* text, layout::Field field)
{
    Record r;
    r.bytes.fill(' ');
    std::memcpy(r.bytes.data() + field.offset, text, std::strlen(text));
    return r;
}

template <class Record> QByteArray Bytes(const Record& r)
{
    return QByteArray(r.bytes.data(), Record::RecordLength);
}

// Records follow each other without separators and are numbered from 1, so table row n - 1 must
// hold title number n. That shows whether rows were lost or shifted.
QByteArray IndexFile(int records)
{
    QByteArray data;
    for (int i = 1; i <= records; ++i)
        data +=
            Bytes(Marked<IndexRecord>(QByteArray::number(i).constData(), layout::index::TitleNo));
    return data;
}

class DiscDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        files = std::make_unique<NotedDiscFiles>(disc.root());
        Shell::Seams seams;
        seams.disc = files.get();
        shell = std::make_unique<Shell>(seams);
        shell->state.DataRoot = disc.root();
    }
    AppState& st() { return shell->state; }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // shell goes before the files it holds by plain pointer, and the disc's folder goes last.
    TestDisc disc;
    std::unique_ptr<NotedDiscFiles> files;
    std::unique_ptr<Shell> shell;
};

TEST_F(DiscDataTest, IndexLoadersFillTheirOwnTablesReadingNoMoreThanATableTakes)
{
    disc.write(QStringLiteral("db/INDEX_J.TXT"), IndexFile(3));
    disc.write(QStringLiteral("db/index_k.txt"), IndexFile(140));

    ASSERT_TRUE(LoadIndex(*shell, QStringLiteral("index_j.txt")));
    EXPECT_EQ(st().BrowseCount, 3);
    EXPECT_EQ(st().BrowseTable[2].number(layout::index::TitleNo), 3);
    EXPECT_EQ(st().OrderCount, 0);

    ASSERT_TRUE(LoadOrderIndex(*shell, QStringLiteral("index_k.txt")));
    // The file has 140 records and the table takes 130: the last ten are dropped, and row 129
    // still holds number 130.
    EXPECT_EQ(st().OrderCount, 130);
    EXPECT_EQ(st().OrderTable[129].number(layout::index::TitleNo), 130);
    // Loading the order index must leave the browse table's count alone, as the browse loader left
    // the order count at 0 above.
    EXPECT_EQ(st().BrowseCount, 3);

    ASSERT_EQ(files->reads.size(), 2u);
    // One read for each index, always of the same length. The file of three records is asked for
    // as much as that of 140, so getting fewer bytes than asked for is no failure.
    for (const auto& r : files->reads) {
        EXPECT_EQ(r.offset, 0);
        EXPECT_EQ(r.length, IndexBytesRead);
    }
    // The name is noted as the loader asked for it; on the disc this file is INDEX_J.TXT, so it is
    // found whatever the case of its letters.
    EXPECT_EQ(files->reads[0].path, QStringLiteral("db/index_j.txt"));
    EXPECT_EQ(files->reads[1].path, QStringLiteral("db/index_k.txt"));
}

TEST_F(DiscDataTest, AnIndexThatCannotBeReadIsReportedAndChangesNothing)
{
    // A directory by that name exists but cannot be read as a file, a second way to fail beside
    // the missing name.
    QDir(disc.root()).mkpath(QStringLiteral("db/folder.txt"));
    for (const QString& name : {QStringLiteral("missing.txt"), QStringLiteral("folder.txt")}) {
        // Both tables are filled again for each name, so a change made by the first failure cannot
        // hide in the second.
        st().BrowseTable[0] = Marked<IndexRecord>("42", layout::index::TitleNo);
        st().OrderTable[0] = st().BrowseTable[0];
        st().BrowseCount = st().OrderCount = 1;
        EXPECT_FALSE(LoadIndex(*shell, name)) << name.toStdString();
        EXPECT_FALSE(LoadOrderIndex(*shell, name)) << name.toStdString();
        EXPECT_EQ(st().BrowseCount, 1);
        EXPECT_EQ(st().OrderCount, 1);
        EXPECT_EQ(st().BrowseTable[0].number(layout::index::TitleNo), 42);
        EXPECT_EQ(st().OrderTable[0].number(layout::index::TitleNo), 42);
    }
}

class LoadTitleOnDisc : public DiscDataTest {
protected:
    void SetUp() override
    {
        DiscDataTest::SetUp();
        QByteArray db;
        for (const char* text : {"first", "second", "third"})
            db += Bytes(Marked<TitleRecord>(text, layout::title::TextBlock(2)));
        disc.write(QStringLiteral("db/dbdata.txt"), db);
    }
    // Marks in every byte, so that a load that fails to clear the record shows.
    void dirty() { st().LoadedTitle.bytes.fill('#'); }
    // Compares every byte with a fresh record, so marks left outside the tested field show as
    // well.
    bool cleared() const { return shell->state.LoadedTitle.bytes == TitleRecord{}.bytes; }
};

TEST_F(LoadTitleOnDisc, ReadsOnlyTheNumberedRecord)
{
    // The numbers jump about, so a loader that merely read on from its last place would fail.
    const std::pair<qint16, const char*> cases[] = {{3, "third"}, {1, "first"}, {2, "second"}};
    for (const auto& [number, text] : cases) {
        dirty();
        ASSERT_TRUE(LoadTitle(*shell, number));
        EXPECT_EQ(st().LoadedTitle.trimmed(layout::title::TextBlock(2)), QLatin1String(text));
        ASSERT_FALSE(files->reads.empty());
        EXPECT_EQ(files->reads.back().path, QStringLiteral("db/dbdata.txt"));
        // Numbers start at 1: record 3 begins at twice the record length. The product is made in
        // 64 bits, like the noted offset.
        EXPECT_EQ(files->reads.back().offset, (number - 1) * qint64(TitleRecord::RecordLength));
        EXPECT_EQ(files->reads.back().length, TitleRecord::RecordLength);
    }
}

TEST_F(LoadTitleOnDisc, NumbersThatNameNoRecordLeaveItCleared)
{
    // 4 is just past the three records, and 0 and -1 lie before the first. The two extremes catch
    // arithmetic kept in 16 bits, where -32768 - 1 would wrap round. A number without a record is
    // not an error, so the load still returns true.
    for (qint16 number : {qint16(4), qint16(0), qint16(-1), qint16(32767), qint16(-32768)}) {
        dirty();
        EXPECT_TRUE(LoadTitle(*shell, number)) << number;
        EXPECT_TRUE(cleared()) << number;
    }
}

TEST_F(LoadTitleOnDisc, ADatabaseThatCannotBeReadIsReportedAndLeavesTheRecordCleared)
{
    disc.remove(QStringLiteral("db/dbdata.txt"));
    // Number 0 succeeds on a readable database but must fail here, so the loader has to try the
    // file even for a number that names no record.
    for (qint16 number : {qint16(1), qint16(0)}) {
        dirty();
        EXPECT_FALSE(LoadTitle(*shell, number)) << number;
        EXPECT_TRUE(cleared()) << number;
    }
    // The file was removed above, which leaves its name free for a directory.
    QDir(disc.root()).mkpath(QStringLiteral("db/dbdata.txt")); // a directory is no database
    dirty();
    EXPECT_FALSE(LoadTitle(*shell, 1));
    EXPECT_TRUE(cleared());
}

} // namespace
} // namespace ombrix::test
