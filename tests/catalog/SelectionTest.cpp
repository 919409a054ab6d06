#include "catalog/Selection.h"

#include "CatalogFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ombrix {
namespace {

// Codes of one index line as the file spells them (3-byte fields, UserTypeCode 2 bytes).
struct Line {
    const char* genre;
    const char* kw1;
    const char* kw2;
    const char* kw3;
    const char* quiz;
    const char* user;
};

std::unique_ptr<IndexTable> Table(const std::vector<Line>& lines)
{
    namespace f = layout::index;
    auto table = std::make_unique<IndexTable>();
    for (size_t i = 0; i < lines.size(); ++i) {
        IndexRecord r = test::BlankRecord<IndexRecord>();
        test::PutBytes(r, f::GenreCode.offset, lines[i].genre);
        test::PutBytes(r, f::KeywordCode1.offset, lines[i].kw1);
        test::PutBytes(r, f::KeywordCode2.offset, lines[i].kw2);
        test::PutBytes(r, f::KeywordCode3.offset, lines[i].kw3);
        test::PutBytes(r, f::QuizCode.offset, lines[i].quiz);
        test::PutBytes(r, f::UserTypeCode.offset, lines[i].user);
        (*table)[i] = r;
    }
    return table;
}

// Slot:                genre  kw1    kw2    kw3    quiz   user
const std::vector<Line> Sample = {
    /* 0 */ {"001", "003", "   ", "   ", "000", "1 "},
    /* 1 */ {"003", "001", "007", "   ", "   ", " 2"},
    /* 2 */ {"  3", "012", "003", "003", "0  ", "4 "},
    /* 3 */ {"3  ", "005", "   ", "001", "005", "  "},
    /* 4 */ {"006", "003", "012", "   ", "003", "02"},
    /* 5 */ {"3.5", "x03", "3x ", "   ", "-0 ", "2 "},
};

struct SelectCase {
    qint16 mode;
    qint16 code;
    std::vector<qint16> expected;
};

void PrintTo(const SelectCase& c, std::ostream* os)
{
    *os << "mode " << c.mode << " code " << c.code;
}

class SelectTitlesTest : public ::testing::TestWithParam<SelectCase> {};

TEST_P(SelectTitlesTest, ListsMatchingSlotsInFileOrder)
{
    const SelectCase& c = GetParam();
    const auto table = Table(Sample);
    SelectionArray list;
    list.fill(-1);
    qint16 count = -1;
    SelectTitles(c.mode, c.code, *table, qint16(Sample.size()), list, count);
    ASSERT_EQ(count, qint16(c.expected.size())) << "mode " << c.mode << " code " << c.code;
    EXPECT_EQ(std::vector<qint16>(list.begin(), list.begin() + count), c.expected);
    // Nothing beyond the selection is written.
    EXPECT_EQ(list[size_t(count)], -1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectTitlesTest,
    ::testing::Values(SelectCase{1, 3, {1, 2, 3}}, // "003", "  3", "3  "; "3.5" is not 3
                      SelectCase{1, 6, {4}}, SelectCase{1, 2, {}},
                      // A keyword held twice lists its line twice, side by side; file order wins
                      // over the field that matched. "x03" and "3x " read as 0 and 3.
                      SelectCase{2, 3, {0, 2, 2, 4, 5}}, SelectCase{2, 1, {1, 3}},
                      SelectCase{2, 12, {2, 4}},
                      // Blank keyword fields read as 0 ("x03" too).
                      SelectCase{2, 0, {0, 0, 1, 3, 4, 5, 5}},
                      // Quiz result 0: "000", blank, "0  " and "-0 ".
                      SelectCase{3, 0, {0, 1, 2, 5}}, SelectCase{3, 5, {3}},
                      SelectCase{4, 1, {0, 1, 2, 3, 4, 5}}, SelectCase{4, 99, {0, 1, 2, 3, 4, 5}},
                      SelectCase{5, 2, {1, 4, 5}}, SelectCase{5, 0, {3}}, SelectCase{5, 4, {2}}));

TEST(SelectTitles, AModeOutsideOneToFiveChangesNothing)
{
    const auto table = Table(Sample);
    for (qint16 mode : {qint16(0), qint16(6), qint16(-1), qint16(32767)}) {
        SelectionArray list;
        list.fill(9);
        qint16 count = 4;
        SelectTitles(mode, 3, *table, qint16(Sample.size()), list, count);
        EXPECT_EQ(count, 4) << mode;
        for (qint16 entry : list)
            ASSERT_EQ(entry, 9) << mode;
    }
}

TEST(SelectTitles, AnEmptyTableSelectsNothingInEveryMode)
{
    const auto table = Table(Sample);
    for (qint16 mode = 1; mode <= 5; ++mode) {
        SelectionArray list;
        list.fill(7);
        qint16 count = 3;
        SelectTitles(mode, 0, *table, 0, list, count);
        EXPECT_EQ(count, 0) << mode;
        EXPECT_EQ(list[0], 7) << mode;
    }
}

TEST(SelectTitles, OnlyTheCountedSlotsAreRead)
{
    const auto table = Table(Sample);
    SelectionArray list{};
    qint16 count = 0;
    SelectTitles(1, 3, *table, 2, list, count); // slots 2 and 3 also hold genre 3
    EXPECT_EQ(count, 1);
    EXPECT_EQ(list[0], 1);
}

TEST(SelectTitles, TheListStopsAtItsLastSlot)
{
    // 130 lines that hold keyword 1 in all three fields: 390 matches for 131 entries.
    const auto table = Table(std::vector<Line>(130, Line{"001", "001", "001", "001", "0", "1"}));
    SelectionArray list{};
    qint16 count = 0;
    SelectTitles(2, 1, *table, 130, list, count);
    ASSERT_EQ(count, 131);
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(list[size_t(i)], i / 3) << i;

    // A count larger than the table reads no further than the table.
    SelectTitles(4, 1, *table, 32000, list, count);
    EXPECT_EQ(count, 131);
    EXPECT_EQ(list[130], 130);
}

TEST(PageCountFor, RoundsPartialPagesUp)
{
    const std::pair<qint16, qint16> cases[] = {{0, 0},  {1, 1},  {5, 1},    {6, 1},   {7, 2},
                                               {12, 2}, {13, 3}, {130, 22}, {131, 22}};
    for (const auto& [selected, pages] : cases)
        EXPECT_EQ(PageCountFor(selected), pages) << selected;
}

} // namespace
} // namespace ombrix
