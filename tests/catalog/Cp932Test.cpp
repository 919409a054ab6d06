#include "catalog/Cp932.h"
#include "catalog/FieldReaders.h"

#include <gtest/gtest.h>

namespace ombrix {
namespace {

struct DecodeCase {
    const char* what;
    QByteArray bytes;
    QString expected;
};

void PrintTo(const DecodeCase& c, std::ostream* os)
{
    *os << c.what;
}

class DecodeCp932Test : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeCp932Test, DecodesAsTheDiscNeeds)
{
    const DecodeCase& c = GetParam();
    EXPECT_EQ(DecodeCp932(c.bytes), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeCp932Test,
    ::testing::Values(
        DecodeCase{"backslash stays", QByteArray("\\9,800"), QStringLiteral("\\9,800")},
        DecodeCase{"tilde stays", QByteArray("a~b"), QStringLiteral("a~b")},
        DecodeCase{"double-byte", QByteArray("\x93\xfa\x96\x7b"), QStringLiteral("日本")},
        DecodeCase{"trail byte 0x5C", QByteArray("\x83\x5c\x83\x74\x83\x67"),
                   QStringLiteral("ソフト")},
        DecodeCase{"half-width katakana", QByteArray("\xb1\xb2"), QStringLiteral("ｱｲ")},
        DecodeCase{"full-width space", QByteArray("\x81\x40"), QString(QChar(0x3000))},
        DecodeCase{"unassigned pair",
                   QByteArray("a\x85\x40"
                              "b"),
                   QStringLiteral("a\uFFFDb")},
        DecodeCase{"lead byte at the end", QByteArray("ab\x82"), QStringLiteral("ab\uFFFD")},
        DecodeCase{"empty", QByteArray(), QString()}));

TEST(DecodeCp932, LeadByteBeforeASpaceLosesOnlyTheLeadByte)
{
    // The space after a stray lead byte is a character of its own and must survive, so that
    // trimming still sees it.
    const QString text = DecodeCp932(QByteArray("\x82 x"));
    EXPECT_EQ(text, QStringLiteral("\uFFFD x"));
}

TEST(DecodeCp932, EncodeRoundTripsTheDiscCharacters)
{
    const QString text = QStringLiteral("＜解説＞ソフト\\1,000 ｱｲ要");
    EXPECT_EQ(DecodeCp932(EncodeCp932(text)), text);
    EXPECT_EQ(EncodeCp932(QStringLiteral("\\")), QByteArray("\\"));
}

TEST(DecodeCp932, EncodeMarksCharactersWithoutAFormOrDropsTheIgnorableOnes)
{
    // A lone surrogate and a letter outside the table become '?'; characters Unicode calls
    // default-ignorable (U+FFF0, zero width space) leave no byte at all.
    const char16_t loneSurrogate[] = {u'a', 0xD800, u'b', 0x00E9, u'c'};
    EXPECT_EQ(EncodeCp932(QString::fromUtf16(loneSurrogate, 5)), QByteArray("a?b?c"));
    EXPECT_EQ(EncodeCp932(QStringLiteral("a\uFFF0b\u200Bc")), QByteArray("abc"));
}

TEST(DecodeCp932, TruncatedDoubleByteCharacterAtAFieldsEnd)
{
    // "日本" is four bytes; a three-byte field cuts the second character in half.
    const char field[] = "\x93\xfa\x96\x7b";
    EXPECT_EQ(FieldText(field, 3), QStringLiteral("日\uFFFD"));
}

} // namespace
} // namespace ombrix
