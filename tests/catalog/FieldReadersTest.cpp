/*
 * Checks how fixed-width fields become text and numbers. FieldText decodes the bytes up to the
 * first NUL or the field's width, and TrimmedFieldText then takes plain spaces off both ends. The
 * record's own readers go through a layout field and are held inside the record, while
 * NumericValue and ToInt16 turn number fields into values without reporting an error.
 */
#include "catalog/FieldReaders.h"
#include "catalog/Records.h"

#include "CatalogFixtures.h"

#include <gtest/gtest.h>

#include <limits>

namespace ombrix {
namespace {

TEST(FieldText, EndsBeforeTheFirstNul)
{
    // Neither array ends in a NUL of its own, so the length passed is what limits the read.
    const char field[] = {'A', 'B', '\0', 'C', 'D'};
    EXPECT_EQ(FieldText(field, 5), QStringLiteral("AB"));
    const char leading[] = {'\0', 'X', 'Y'};
    EXPECT_EQ(FieldText(leading, 3), QString());
}

TEST(FieldText, KeepsPaddingTrimmedDropsOnlyPlainSpaces)
{
    // "　要 " with a full-width space first, CR LF inside, padded with spaces.
    const QByteArray bytes = QByteArray("  \x81\x40\x97\x76\r\nx   ");
    EXPECT_EQ(FieldText(bytes.constData(), int(bytes.size())),
              QStringLiteral("  \u3000要\r\nx   "));
    // Only the ASCII spaces at the ends go. The full-width space is a character of the text, and
    // the line break stays because it lies inside.
    EXPECT_EQ(TrimmedFieldText(bytes.constData(), int(bytes.size())),
              QStringLiteral("\u3000要\r\nx"));
    EXPECT_EQ(TrimmedFieldText("     ", 5), QString());
}

TEST(FieldText, TwentyFiveDoubleByteCharactersFillAFiftyByteField)
{
    IndexRecord record = test::BlankRecord<IndexRecord>();
    // Each of these characters takes two bytes, so 25 of them fill the 50 bytes with no padding
    // left.
    const QString name = QString(25, QChar(u'漢'));
    test::Put(record, layout::index::TitleName, name);
    EXPECT_EQ(record.text(layout::index::TitleName), name);
    EXPECT_EQ(record.text(layout::index::TitleName).size(), 25);
    // The neighbours are untouched.
    EXPECT_EQ(record.text(layout::index::DemoName), QString(24, u' '));
    EXPECT_EQ(record.text(layout::index::Spare8), QString(8, u' '));
}

TEST(FieldText, FieldOutsideTheRecordIsClipped)
{
    IndexRecord record = test::BlankRecord<IndexRecord>();
    record.bytes[150] = 'Z';
    // The record is 157 bytes long, so only seven are left from offset 150: the Z, four spaces and
    // CR LF.
    EXPECT_EQ(record.text({150, 40}), QStringLiteral("Z    \r\n"));
    EXPECT_EQ(record.text({400, 10}), QString());
    // A negative offset must not read before the record. The two spaces expected here can come
    // only from inside it.
    EXPECT_EQ(record.text({-3, 2}), QStringLiteral("  "));
    // Only the final line feed is left at offset 156, and a field without digits reads as 0.
    EXPECT_EQ(record.number({156, 99}), 0);
}

struct NumberCase {
    const char* field;
    double expected;
};

void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << '"' << c.field << '"';
}

class NumericValueTest : public ::testing::TestWithParam<NumberCase> {};

// Spaces are skipped even between digits, so "1 2 3" is 123. Reading stops at the first character
// that cannot continue the number, such as a second point, a comma or a letter, and what was read
// so far counts. With no digit read the value is 0.
TEST_P(NumericValueTest, ReadsLikeTheCatalogueFiles)
{
    const NumberCase& c = GetParam();
    // strlen ends at a NUL, so a NUL inside a field cannot be covered by this table and has its
    // own test.
    EXPECT_EQ(NumericValue(c.field, int(strlen(c.field))), c.expected) << '"' << c.field << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumericValueTest,
    ::testing::Values(NumberCase{"001", 1}, NumberCase{"  5", 5}, NumberCase{"5  ", 5},
                      NumberCase{"   ", 0}, NumberCase{"", 0}, NumberCase{"1 2 3", 123},
                      NumberCase{"-5", -5}, NumberCase{"+5", 5}, NumberCase{" - 5", -5},
                      NumberCase{"12.5", 12.5}, NumberCase{".5", 0.5}, NumberCase{"1.2.3", 1.2},
                      NumberCase{"3.0", 3}, NumberCase{"12a3", 12}, NumberCase{"5-", 5},
                      NumberCase{"+-5", 0}, NumberCase{"1E2", 1}, NumberCase{"abc", 0},
                      NumberCase{"-", 0}, NumberCase{".", 0}, NumberCase{"1,000", 1},
                      NumberCase{"\x82\x50", 0} /* full-width 1 is not a digit */,
                      NumberCase{"    12800", 12800}, NumberCase{"99999999999", 99999999999.0}));

TEST(NumericValue, StopsAtANul)
{
    const char field[] = {'1', '\0', '2'};
    EXPECT_EQ(NumericValue(field, 3), 1);
}

// A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Values beyond the 16-bit range
// stop at its ends, and NaN becomes 0.
TEST(ToInt16, RoundsHalvesToEvenAndStopsAtTheRange)
{
    const std::pair<double, qint16> cases[] = {
        {2.5, 2},   {3.5, 4},     {-2.5, -2},     {0.4, 0},
        {999, 999}, {1e6, 32767}, {-1e6, -32768}, {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(ToInt16(value), expected) << value;
}

} // namespace
} // namespace ombrix
