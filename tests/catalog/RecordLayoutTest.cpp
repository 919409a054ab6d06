/*
 * Pins the byte layout of the catalogue's two fixed-length records. Each test fills a record from
 * widths or offsets written as literals, then reads it back through the field constants of the
 * layout namespaces, so a field that moves or changes width shows up as a wrong value. The
 * literals must not be computed from those constants, or the tests would only compare the layout
 * with itself.
 */
#include "catalog/Records.h"

#include "CatalogFixtures.h"

#include <gtest/gtest.h>

namespace ombrix {
namespace {

QByteArray Padded(const QByteArray& bytes, int width)
{
    // The last argument also cuts longer input, so the result is exactly width bytes and the
    // fields after it cannot shift.
    return bytes.leftJustified(width, ' ', true);
}

TEST(IndexRecordLayout, ReadsEveryFieldOfALineAsTheFileHoldsIt)
{
    // One line of an index file, spelt out field by field.
    QByteArray line;
    line += "001"
            "002"
            "003"
            "004"
            "005"
            "006";
    line += "V ";
    line += " 3";
    line += Padded("L001", 20);
    line += Padded("S001", 20);
    line += Padded("movie01.mpg", 24);
    // In CP932 the second byte of ソ is 0x5C, the same as a backslash, so this name catches code
    // that looks for backslashes byte by byte.
    line += Padded(EncodeCp932(QStringLiteral("宇宙ソフト\\大全")), 50);
    line += "spare_8_";
    line += "      12800";
    line += "\r\n";
    // 6*3 + 2 + 2 + 20 + 20 + 24 + 50 + 8 + 11 + 2 = 157. A wrong sum ends the test before memcpy
    // could read past the line.
    ASSERT_EQ(line.size(), 157);

    IndexRecord r;
    std::memcpy(r.bytes.data(), line.constData(), 157);
    namespace f = layout::index;
    EXPECT_EQ(r.number(f::TitleNo), 1);
    EXPECT_EQ(r.number(f::GenreCode), 2);
    EXPECT_EQ(r.number(f::KeywordCode1), 3);
    EXPECT_EQ(r.number(f::KeywordCode2), 4);
    EXPECT_EQ(r.number(f::KeywordCode3), 5);
    EXPECT_EQ(r.number(f::QuizCode), 6);
    EXPECT_EQ(r.text(f::DemoKind), QStringLiteral("V "));
    EXPECT_EQ(r.number(f::UserTypeCode), 3);
    EXPECT_EQ(r.trimmed(f::LargePicture), QStringLiteral("L001"));
    EXPECT_EQ(r.trimmed(f::SmallPicture), QStringLiteral("S001"));
    EXPECT_EQ(r.trimmed(f::DemoName), QStringLiteral("movie01.mpg"));
    EXPECT_EQ(r.trimmed(f::TitleName), QStringLiteral("宇宙ソフト\\大全"));
    EXPECT_EQ(r.text(f::Spare8), QStringLiteral("spare_8_"));
    EXPECT_EQ(r.number(f::Price), 12800);
    EXPECT_EQ(r.text(f::LineEnd), QStringLiteral("\r\n"));
}

// Blocks 1 to 12 run in steps of 255 from 179 to 3239. The two bytes of MicRequired push block 13
// to 3241; block 24 ends at 6301, and the line end makes 6303.
TEST(TitleRecordLayout, EveryTextBlockLiesAtItsOffset)
{
    // Offsets of the title database's fields, written out rather than computed.
    const int blockOffsets[25] = {0,    179,  434,  689,  944,  1199, 1454, 1709, 1964,
                                  2219, 2474, 2729, 2984, 3241, 3496, 3751, 4006, 4261,
                                  4516, 4771, 5026, 5281, 5536, 5791, 6046};
    TitleRecord r = test::BlankRecord<TitleRecord>();
    // Entry 0 of the table is a filler, so block numbers index it directly.
    for (int n = 1; n <= 24; ++n)
        test::PutBytes(r, blockOffsets[n], "B" + QByteArray::number(n));
    test::PutBytes(r, 144, "       9800");
    test::PutBytes(r, 155, "fourteen_bytes");
    test::PutBytes(r, 169, "ten_bytes_");
    test::PutBytes(r, 3239, EncodeCp932(QStringLiteral("要")));

    namespace f = layout::title;
    for (int n = 1; n <= 24; ++n) {
        EXPECT_EQ(r.trimmed(f::TextBlock(n)), "B" + QString::number(n)) << "block " << n;
        EXPECT_EQ(f::TextBlock(n).width, 255);
    }
    EXPECT_EQ(r.number(f::Price), 9800);
    EXPECT_EQ(r.text(f::Spare14), QStringLiteral("fourteen_bytes"));
    EXPECT_EQ(r.text(f::Spare10), QStringLiteral("ten_bytes_"));
    EXPECT_EQ(r.text(f::MicRequired), QStringLiteral("要"));
    EXPECT_EQ(r.text(f::LineEnd), QStringLiteral("\r\n"));
    EXPECT_EQ(TitleRecord::RecordLength, 6303);
}

} // namespace
} // namespace ombrix
