// The selections the screens make on the sample disc, through the catalogue's own loader and
// SelectTitles: the counts and titles that tools/sample-disc/README.md promises.

#include "Disc.h"

#include "catalog/Catalog.h"

#include <gtest/gtest.h>

using namespace disctest;

namespace {

struct SelectionCase {
    const char* file;
    // Handed to SelectTitles unchanged. In the table below each index file is used with one mode,
    // such as index_k.txt with 2, and the code picks the selection within it.
    qint16 mode;
    qint16 code;
    QList<int> titleNos; // TitleNo of each entry, in order
};

// Both ends are included: range(33, 37) gives 33, 34, 35, 36, 37. The list is empty when from is
// greater than to.
QList<int> range(int from, int to)
{
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out << i;
    return out;
}

// An empty list means the selection must find nothing. A repeated number is meant too: {15, 26,
// 39, 39} expects title 39 to be listed twice, once for each of its index entries.
QList<SelectionCase> cases()
{
    return {
        {"index_j.txt", 1, 1, range(1, 32)},
        {"index_j.txt", 1, 2, range(33, 37)},
        {"index_j.txt", 1, 5, range(48, 50)},
        {"index_j.txt", 1, 6, {}},
        {"index_k.txt", 2, 1, {}},
        {"index_k.txt", 2, 2, {1}},
        {"index_k.txt", 2, 3, {13, 30, 31, 44, 45, 47}},
        {"index_k.txt", 2, 4, {7, 14, 17, 20, 22, 23, 46}},
        {"index_k.txt", 2, 5, {3, 6, 8, 10, 12, 16, 17, 18, 25, 27, 33, 35, 42}},
        {"index_k.txt", 2, 6, {15, 26, 39, 39}},
        {"index_q.txt", 3, 0, {8, 27, 42}},
        {"index_q.txt", 3, 1, {35, 36}},
        {"index_q.txt", 3, 2, {40, 43}},
        {"index_q.txt", 3, 3, {2, 24, 26}},
        {"index_q.txt", 3, 4, {31, 44}},
        {"index_q.txt", 3, 5, {1, 19}},
        {"index_d.txt", 4, 1, {1, 2, 3, 4, 19, 33, 34, 38, 39, 44, 45, 46, 49}},
        {"index_u.txt", 5, 1, {17, 33, 35}},
        {"index_u.txt", 5, 2, {20, 22, 30, 38}},
        {"index_u.txt", 5, 3, {41, 42, 43}},
        {"index_u.txt", 5, 4, {34, 36, 48, 49, 50}},
    };
}

TEST(SampleDiscSelections, ListTheDocumentedTitles)
{
    for (const SelectionCase& c : cases()) {
        SCOPED_TRACE(QStringLiteral("%1 mode %2 code %3")
                         .arg(QLatin1String(c.file))
                         .arg(c.mode)
                         .arg(c.code)
                         .toStdString());
        // One table serves all cases and keeps its contents from one to the next, so ParseIndex
        // has to run before SelectTitles in each pass. Only the first count entries belong to the
        // current file.
        static ombrix::IndexTable table;
        qint16 count = -1;
        const QByteArray file = ReadAll(QStringLiteral("db/") + QLatin1String(c.file));
        ASSERT_FALSE(file.isEmpty());
        // The parser gets at most IndexBytesRead bytes, so a longer file is cut to that length
        // first.
        ombrix::ParseIndex(file.left(ombrix::IndexBytesRead), table, count);
        ombrix::SelectionArray list{};
        qint16 selected = -1;
        ombrix::SelectTitles(c.mode, c.code, table, count, list, selected);
        QList<int> nos;
        // The selection holds positions in the table, not title numbers, so each is looked up to
        // get its TitleNo. Comparing the lists then checks order and repeats as well as
        // membership.
        for (int i = 0; i < selected; ++i)
            nos << int(table[size_t(list[size_t(i)])].number(ombrix::layout::index::TitleNo));
        EXPECT_EQ(nos, c.titleNos);
    }
}

QString titleText(qint16 no)
{
    ombrix::TitleRecord record;
    const QByteArray db = ReadAll(QStringLiteral("db/dbdata.txt"));
    // A helper that returns a value cannot use ASSERT, so an unreadable database is recorded as a
    // failure and the call goes on with empty data.
    EXPECT_FALSE(db.isEmpty());
    // Cuts out exactly one record at the offset computed for this title number before parsing it.
    ombrix::ParseTitle(db.mid(ombrix::TitleRecordOffset(no), ombrix::TitleRecord::RecordLength),
                       record);
    return ombrix::BuildTitleText(record);
}

TEST(SampleDiscSelections, TitleTextsShowTheirCases)
{
    const QString nl = QStringLiteral("\r\n");
    // The heading and its value stand on separate lines. Matching the line end after the value as
    // well shows that nothing follows it on that line.
    EXPECT_TRUE(titleText(33).contains(QStringLiteral("●マイク") + nl + QStringLiteral("要") + nl));
    // Title 10 must lack this heading and title 11 must have it, so the pair shows that the
    // heading depends on the record.
    EXPECT_FALSE(titleText(10).contains(QStringLiteral("＜発行＞")));
    EXPECT_TRUE(titleText(11).contains(QStringLiteral("＜発行＞")));
    EXPECT_TRUE(
        titleText(37).contains(QStringLiteral("＜価格＞") + nl + QStringLiteral("\\") + nl));
    // The stored 9800 appears with a thousands comma. The doubled backslash in the source is one
    // character in the text, which Japanese fonts commonly draw as a yen sign.
    EXPECT_TRUE(
        titleText(2).contains(QStringLiteral("＜価格＞") + nl + QStringLiteral("\\9,800") + nl));
    EXPECT_TRUE(titleText(6).contains(QStringLiteral("＜制作＞") + nl +
                                      QStringLiteral("モクレン出版 第三制作室")));
    // A requirement keeps its leading blanks and loses its trailing ones.
    EXPECT_TRUE(
        titleText(2).contains(QStringLiteral("●ＣＰＵ") + nl + QStringLiteral("   ６６ＭＨｚ")));
    EXPECT_TRUE(titleText(7).contains(QStringLiteral("＜著作・制作＞")));
}

} // namespace
