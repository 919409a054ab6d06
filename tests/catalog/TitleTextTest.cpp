/*
 * Checks the text that BuildTitleText composes from a title record: headings, trims, price format
 * and the sections that appear only when filled. Each test starts from a blank or cleared record,
 * writes a few fields and compares the whole text or the part that matters. HeadingsOnly is the
 * shared baseline: the credit, publisher and inquiry sections follow the price, so their expected
 * text is simply appended to it.
 */
#include "catalog/TitleText.h"

#include "CatalogFixtures.h"

#include <gtest/gtest.h>

namespace ombrix {
namespace {

namespace f = layout::title;
using test::Put;

TitleRecord Blank()
{
    return test::BlankRecord<TitleRecord>();
}

// Blocks are numbered from 1, as in layout::title, and whatever the text does not cover keeps the
// padding from Blank().
void PutBlock(TitleRecord& r, int block, const QString& text)
{
    Put(r, f::TextBlock(block), text);
}

// Shows line breaks and spaces in failure messages.
std::string Visible(const QString& text)
{
    QString shown = text;
    // The bar stands only for a full CR LF pair, so a lone line feed in the text shows up as a
    // break without a bar.
    shown.replace(u' ', u'_').replace(QStringLiteral("\r\n"), QStringLiteral("|\n"));
    return shown.toStdString();
}

// A macro rather than a function, so that a failure is reported at the line of the calling test.
#define EXPECT_TEXT(actual, expected) EXPECT_EQ(Visible(actual), Visible(expected))

// The sections up to the price keep their headings when empty, with an empty line below; the lone
// backslash is the price line without an amount. The microphone, credit, publisher and inquiry
// headings are missing because those sections vanish when empty.
const QString HeadingsOnly = QStringLiteral(
    "＜解説＞\r\n\r\n＜動作環境＞\r\n●ＣＰＵ\r\n\r\n●メモリ\r\n\r\n●グラフィックス\r\n\r\n"
    "●サウンド\r\n\r\n●ハードディスク\r\n\r\n●ＣＤ－ＲＯＭ\r\n\r\n●ＯＳ\r\n\r\n＜価格＞\r\n\\\r\n");

TEST(BuildTitleText, AClearedRecordGivesOnlyTheHeadings)
{
    EXPECT_TEXT(BuildTitleText(TitleRecord{}), HeadingsOnly);
    // A record of nothing but padding reads the same.
    EXPECT_TEXT(BuildTitleText(Blank()), HeadingsOnly);
}

// Three trims meet here. Blocks 2 to 5 are trimmed at both ends and joined without a separator.
// The system blocks lose only trailing spaces, so "  Pentium" and " Windows 95" stay indented. The
// later sections are trimmed at both ends. Blocks 1, 19 and 24 are filled to show that they never
// reach the text.
TEST(BuildTitleText, AFullRecordJoinsEverySectionWithItsTrims)
{
    TitleRecord r = Blank();
    PutBlock(r, 1, QStringLiteral("not shown 1"));
    PutBlock(r, 2, QStringLiteral("  第一部の解説。  "));
    // Block 3 stays blank and adds nothing.
    PutBlock(r, 4, QStringLiteral(" 続き\r\n改行 "));
    PutBlock(r, 5, QStringLiteral("終わり"));
    PutBlock(r, 6, QStringLiteral("  Pentium 90MHz以上   "));
    // Block 7 (memory) stays blank: an empty line under its heading.
    PutBlock(r, 8, QStringLiteral("640×480 256色"));
    PutBlock(r, 9, QStringLiteral("PCM音源"));
    PutBlock(r, 10, QStringLiteral("10MB以上"));
    PutBlock(r, 11, QStringLiteral("2倍速以上"));
    PutBlock(r, 12, QStringLiteral(" Windows 95 "));
    Put(r, f::MicRequired, QStringLiteral("要"));
    Put(r, f::Price, QStringLiteral("      12800"));
    PutBlock(r, 13, QStringLiteral("  制作会社A  "));
    // Block 13 is trimmed before the join but block 14 is not, so its two leading spaces become
    // the gap in "制作会社A  スタジオB"; its trailing padding goes when the joined text is trimmed.
    PutBlock(r, 14, QStringLiteral("  スタジオB "));
    PutBlock(r, 15, QStringLiteral(" 著作者C "));
    PutBlock(r, 17, QStringLiteral(" 共同D"));
    // Block 18 (publisher) stays spaces only: no section.
    PutBlock(r, 19, QStringLiteral("not shown 19"));
    PutBlock(r, 21, QStringLiteral("  問い合わせ先 03-0000-0000 "));
    PutBlock(r, 24, QStringLiteral("not shown 24"));

    EXPECT_TEXT(BuildTitleText(r),
                QStringLiteral("＜解説＞\r\n"
                               "第一部の解説。続き\r\n改行終わり\r\n"
                               "＜動作環境＞\r\n"
                               "●ＣＰＵ\r\n  Pentium 90MHz以上\r\n"
                               "●メモリ\r\n\r\n"
                               "●グラフィックス\r\n640×480 256色\r\n"
                               "●サウンド\r\nPCM音源\r\n"
                               "●ハードディスク\r\n10MB以上\r\n"
                               "●ＣＤ－ＲＯＭ\r\n2倍速以上\r\n"
                               "●ＯＳ\r\n Windows 95\r\n"
                               "●マイク\r\n要\r\n\r\n"
                               "＜価格＞\r\n\\12,800\r\n"
                               "＜制作＞\r\n制作会社A  スタジオB\r\n"
                               "＜著作＞\r\n著作者C\r\n"
                               "＜著作・制作＞\r\n共同D\r\n"
                               "＜お問い合わせ＞\r\n問い合わせ先 03-0000-0000\r\n"));
}

TEST(BuildTitleText, TheMicrophoneNoteNeedsTheFirstCharacterToBeTheMark)
{
    // The mark is the byte pair 0x97 0x76 in CP932. The last two cases hold only its lead byte,
    // once after a space and once before one, so matching half of the character is not enough.
    const std::pair<QByteArray, bool> cases[] = {{EncodeCp932(QStringLiteral("要")), true},
                                                 {QByteArray("  "), false},
                                                 {EncodeCp932(QStringLiteral("不")), false},
                                                 {QByteArray(" \x97"), false},
                                                 {QByteArray("\x97\x76").left(1) + ' ', false}};
    for (const auto& [bytes, note] : cases) {
        TitleRecord r = Blank();
        PutBlock(r, 12, QStringLiteral("OS"));
        test::PutBytes(r, f::MicRequired.offset, bytes);
        const QString text = BuildTitleText(r);
        // The section brings its own empty line after the mark. Without the note the price heading
        // must follow the OS line directly, so that empty line has to go as well.
        if (note)
            EXPECT_TRUE(
                text.contains(QStringLiteral("●ＯＳ\r\nOS\r\n●マイク\r\n要\r\n\r\n＜価格＞\r\n")));
        else
            EXPECT_TRUE(text.contains(QStringLiteral("●ＯＳ\r\nOS\r\n＜価格＞\r\n")))
                << Visible(text);
    }
}

// Amounts are rounded to whole numbers and grouped by thousands, and a result of 0 prints no
// digits: "0.4" gives a bare backslash, "99.5" gives 100. Spaces inside the number are skipped, so
// "  9 800" is 9,800, and a minus sign goes before the backslash. The eleven nines fill the field
// and exceed 32 bits.
TEST(BuildTitleText, PriceLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"12800", "\\12,800"},
        {"500", "\\500"},
        {"1000", "\\1,000"},
        {"100000", "\\100,000"},
        {"1234567", "\\1,234,567"},
        {"99999999999", "\\99,999,999,999"},
        {"  9 800", "\\9,800"},
        {"0", "\\"},
        {"", "\\"},
        {"0.4", "\\"},
        {"99.5", "\\100"},
        {"-1960", "-\\1,960"},
        {"abc", "\\"},
    };
    for (const auto& [field, line] : cases) {
        TitleRecord r = Blank();
        // The digits are written at the left of the field, so the padding after them must not
        // change the value.
        test::PutBytes(r, f::Price.offset, QByteArray(field));
        const QString text = BuildTitleText(r);
        const QString tail = QStringLiteral("＜価格＞\r\n") + QLatin1String(line) + "\r\n";
        // With all credits blank the price is the last section, so the end of the text is the
        // complete price line.
        EXPECT_TRUE(text.endsWith(tail)) << field << " -> " << Visible(text);
    }
}

// One credit section fed by two blocks, with the text expected under its heading.
struct CreditCase {
    int first;  // block trimmed at both ends
    int second; // block appended as it stands
    const char16_t* heading;
    const char16_t* firstText;
    const char16_t* secondText;
    const char16_t* shown; // nullptr: no section
};

// The order of the trims decides the inner gap: "  A " and "  B" give "A", then "A  B". Trimming
// both blocks first would give "AB", and trimming only the join would leave three spaces. A join
// that ends up empty drops the heading too.
TEST(BuildTitleText, TwoBlockCreditsTrimTheFirstThenTheJoin)
{
    const CreditCase cases[] = {
        {13, 14, u"＜制作＞", u"", u"  スタジオB  ", u"スタジオB"},
        {13, 14, u"＜制作＞", u" A ", u"", u"A"},
        {13, 14, u"＜制作＞", u"  A ", u"  B", u"A  B"},
        {13, 14, u"＜制作＞", u"   ", u"   ", nullptr},
        {16, 17, u"＜著作・制作＞", u"", u" 共同", u"共同"},
        {16, 17, u"＜著作・制作＞", u"甲 ", u" 乙 ", u"甲 乙"},
        {16, 17, u"＜著作・制作＞", u"", u"", nullptr},
    };
    for (const CreditCase& c : cases) {
        TitleRecord r = Blank();
        PutBlock(r, c.first, QString::fromUtf16(c.firstText));
        PutBlock(r, c.second, QString::fromUtf16(c.secondText));
        const QString text = BuildTitleText(r);
        const QString heading = QString::fromUtf16(c.heading);
        if (c.shown)
            EXPECT_TEXT(text,
                        HeadingsOnly + heading + "\r\n" + QString::fromUtf16(c.shown) + "\r\n");
        else
            EXPECT_TEXT(text, HeadingsOnly);
    }
}

// The fields are filled from last to first, yet the sections come out in their fixed order.
TEST(BuildTitleText, CreditsPublisherAndInquiriesKeepTheirOrder)
{
    TitleRecord r = Blank();
    PutBlock(r, 21, QStringLiteral("窓口"));
    // QString::trimmed() would remove these, because QChar::isSpace() counts U+3000 as a space;
    // the trim in use must strip less than that.
    PutBlock(r, 18, QStringLiteral("　発行社　")); // full-width spaces are text
    PutBlock(r, 16, QStringLiteral("共同"));
    PutBlock(r, 15, QStringLiteral("著作"));
    PutBlock(r, 14, QStringLiteral("制作"));
    EXPECT_TEXT(
        BuildTitleText(r),
        HeadingsOnly +
            QStringLiteral("＜制作＞\r\n制作\r\n＜著作＞\r\n著作\r\n＜著作・制作＞\r\n共同\r\n"
                           "＜発行＞\r\n　発行社　\r\n＜お問い合わせ＞\r\n窓口\r\n"));
}

// What follows a NUL is ignored even when it is printable. Block 15 starts with one, so it counts
// as empty and its section disappears.
TEST(BuildTitleText, FieldsEndAtANul)
{
    TitleRecord r = Blank();
    // The explicit lengths are needed: without them QByteArray would stop at the first NUL and the
    // bytes behind it would never reach the record.
    test::PutBytes(r, f::TextBlock(2).offset, QByteArray("abc\0def", 7));
    test::PutBytes(r, f::TextBlock(6).offset, QByteArray("  cpu\0 x", 8));
    test::PutBytes(r, f::TextBlock(15).offset, QByteArray("\0rights", 7));
    const QString text = BuildTitleText(r);
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("＜解説＞\r\nabc\r\n＜動作環境＞\r\n●ＣＰＵ\r\n  cpu\r\n")))
        << Visible(text);
    EXPECT_FALSE(text.contains(QStringLiteral("＜著作＞")));
}

} // namespace
} // namespace ombrix
