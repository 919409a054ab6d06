/*
 * Lays out the order form with FixedMetrics and compares the resulting list of print operations
 * with positions worked out by hand. The helpers rebuild the page on their own: pitches are
 * chained into row tops, texts are collected by row, and ruled lines are listed in drawing order.
 * An order made by cart() goes through layOut() to a list of operations, which the tests then
 * search by row or by text. They cover both endings of the page, the totals with their discount,
 * postage and tax, empty and zero-priced lines, overlong names and the centring of the form.
 */
#include "print/OrderForm.h"
#include "FixedMetrics.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ombrix;

namespace {

// Half of what the form leaves free: (12000 - 10000) / 2 = 1000 across and (16000 - 15000) / 2 =
// 500 down. These have to change together with the page size passed in layOut().
constexpr qreal MarginX = 1000; // printable 12000 x 16000 around the 10000 x 15000 form
constexpr qreal MarginY = 500;
// Printed with the Japanese era year: 2026 is Reiwa 8.
const QDate Today(2026, 12, 16);

qreal H(qreal size)
{
    // Has to agree with FixedMetrics::lineHeight; 12 point gives 240.
    return 20 * size;
}
qreal pitch(qreal size)
{
    // A row takes one and a third line heights: 320 at 12 point, about 426.67 at 16 point.
    return H(size) * 4 / 3;
}

// Font size of each row of the page (rows counted from 1), up to the end of the table.
qreal rowSize(int row)
{
    return row == 3 || row == 4 ? 16 : 12;
}

// Top of row n's line, chaining the pitches of the rows above (rows 1..37).
qreal rowTop(int row)
{
    // The rows differ in height, so the pitches are added up one by one. Row 3 starts at 500 + 2 *
    // 320 = 1140, and row 5, after the two 16 point rows, at about 1993.33.
    qreal y = MarginY;
    for (int r = 1; r < row; ++r)
        y += pitch(rowSize(r));
    return y;
}

QString name(int i)
{
    return QStringLiteral("タイトル%1").arg(i);
}

// Fills one cart entry per amount, without a bound check, so the list must fit the cart; six is
// the most used here. The print mode and payment fields keep their defaults, which give the post
// form with a credit card paid once.
OrderState cart(std::initializer_list<qint32> amounts)
{
    OrderState order;
    int i = 0;
    for (qint32 a : amounts) {
        order.CartNames[i] = name(i + 1);
        order.CartIndexes[i] = qint16(i);
        order.CartAmounts[i] = a;
        ++i;
    }
    order.CartCount = qint16(i);
    order.CustomerName = QStringLiteral("見本 花子");
    order.PostalCode = QStringLiteral("123-4567");
    order.AddressLine1 = QStringLiteral("架空県見本市1-1");
    order.Telephone = QStringLiteral("00-1111-2222");
    return order;
}

QList<PrintOp> layOut(const OrderState& order, const VendorSettings& vendor = {})
{
    static FixedMetrics metrics;
    return LayOutOrderForm(order, vendor, Today, metrics, {12000, 16000});
}

// The texts whose line starts at the given top (text top = line top + H/4), left to right.
QStringList textsOnRow(const QList<PrintOp>& ops, qreal lineTop, qreal size = 12)
{
    QList<PrintOp> row;
    // The size matters because the quarter-line shift depends on it: 60 at 12 point, 40 at 8
    // point. The tolerance absorbs the fractions that the 16 point rows bring into the chained
    // tops.
    for (const PrintOp& op : ops)
        if (op.kind == PrintOp::Kind::Text && qAbs(op.from.y() - (lineTop + H(size) / 4)) < 0.01)
            row.append(op);
    // Operations come in drawing order, so they are sorted by x to read as the row does on paper.
    std::sort(row.begin(), row.end(),
              [](const PrintOp& a, const PrintOp& b) { return a.from.x() < b.from.x(); });
    QStringList texts;
    for (const PrintOp& op : row)
        texts.append(op.text);
    return texts;
}

// Gives null when the text is absent, and otherwise a pointer into ops, good only as long as that
// list lives unchanged. A second match fails the test, so texts that rightly occur twice need a
// loop of their own.
const PrintOp* findText(const QList<PrintOp>& ops, const QString& text)
{
    const PrintOp* found = nullptr;
    for (const PrintOp& op : ops) {
        if (op.kind == PrintOp::Kind::Text && op.text == text) {
            EXPECT_EQ(found, nullptr) << "text printed twice: " << text.toStdString();
            found = &op;
        }
    }
    return found;
}

// Where an amount of this text starts: right-aligned against the rule, "99" (240) short of it.
qreal amountX(const QString& text)
{
    // A character is 120 wide at 12 point. For the six characters of \9,800 that is 9500 - 720 -
    // 240 = 8540, and 9540 with the margin.
    return MarginX + qRound(9500 - 120.0 * text.size() - 240);
}

struct LineSpec {
    qreal x1, y1, x2, y2;
    int width;
    bool dotted;
};

QList<LineSpec> linesOf(const QList<PrintOp>& ops)
{
    QList<LineSpec> lines;
    for (const PrintOp& op : ops)
        if (op.kind == PrintOp::Kind::Line)
            lines.append({op.from.x(), op.from.y(), op.to.x(), op.to.y(), op.penWidth, op.dotted});
    return lines;
}

void expectLines(const QList<LineSpec>& actual, const QList<LineSpec>& expected)
{
    // Leaves this helper when the counts differ, so the loop cannot index past the shorter list.
    // Lines are compared in drawing order, so a swapped pair fails even if the page would look the
    // same.
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const LineSpec& a = actual[i];
        const LineSpec& e = expected[i];
        EXPECT_NEAR(a.x1, e.x1, 0.01) << "line " << i;
        EXPECT_NEAR(a.y1, e.y1, 0.01) << "line " << i;
        EXPECT_NEAR(a.x2, e.x2, 0.01) << "line " << i;
        EXPECT_NEAR(a.y2, e.y2, 0.01) << "line " << i;
        EXPECT_EQ(a.width, e.width) << "line " << i;
        EXPECT_EQ(a.dotted, e.dotted) << "line " << i;
    }
}

// Rules of the heading and the table, common to both endings.
QList<LineSpec> tableLines(qreal headingX, qreal headingWidth)
{
    const qreal l = MarginX + 500, r = MarginX + 9500;
    QList<LineSpec> lines;
    // The heading stands in row 3, and its underline is the top of row 4, exactly as wide as the
    // text.
    lines.append(
        {MarginX + headingX, rowTop(4), MarginX + headingX + headingWidth, rowTop(4), 2, false});
    lines.append({l, rowTop(23), r, rowTop(23), 6, false});
    lines.append({l, rowTop(24), r, rowTop(24), 6, false});
    // Each rule closes its row, so it lies on the top of the next one: rows 24 to 29 hold the six
    // titles and give thin rules at the tops of 25 to 30.
    for (int row = 24; row <= 29; ++row)
        lines.append({l, rowTop(row + 1), r, rowTop(row + 1), 3, false});
    // The end of the discount row is ruled twice, thin and then thick at the same place. Both
    // belong in the list because the comparison counts every line drawn.
    lines.append({l, rowTop(31), r, rowTop(31), 3, false});
    lines.append({l, rowTop(31), r, rowTop(31), 6, false});
    for (int row = 31; row <= 34; ++row)
        lines.append({l, rowTop(row + 1), r, rowTop(row + 1), 6, false});
    const qreal top = rowTop(23), bottom = rowTop(35);
    // The uprights run from the header row down to the end of the grand total in row 34: thick at
    // the outer edges, thin between the columns.
    lines.append({l, top, l, bottom, 6, false});
    lines.append({r, top, r, bottom, 6, false});
    lines.append({MarginX + 1300, top, MarginX + 1300, bottom, 3, false});
    lines.append({MarginX + 8200, top, MarginX + 8200, bottom, 3, false});
    return lines;
}

const QString Heading = QStringLiteral("ＲＡＶＯ ＣＤ－ＲＯＭダイレクトサービス申込書");

} // namespace

TEST(OrderForm, PostFormWithOneTitle)
{
    VendorSettings vendor;
    vendor.VendorPostalCode = QStringLiteral("999-9999");
    const QList<PrintOp> ops = layOut(cart({9800}), vendor);

    const PrintOp* date = findText(ops, QStringLiteral("令和8年12月16日"));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->from, QPointF(MarginX + 8000, MarginY + 60));
    EXPECT_EQ(date->fontSize, 12);

    // The heading is centred on the form's width: 23 characters of 160 make 3680, which leaves
    // (10000 - 3680) / 2 = 3160 on the left.
    const qreal headingX = qRound((10000 - 160.0 * Heading.size()) / 2);
    const PrintOp* heading = findText(ops, Heading);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->from, QPointF(MarginX + headingX, rowTop(3) + H(16) / 4));
    EXPECT_EQ(heading->fontSize, 16);

    EXPECT_EQ(textsOnRow(ops, rowTop(5)), QStringList{vendor.VendorCompany});
    EXPECT_EQ(textsOnRow(ops, rowTop(8)), QStringList{QStringLiteral("TEL ") + vendor.VendorTel});
    EXPECT_EQ(textsOnRow(ops, rowTop(9)), QStringList{QStringLiteral("FAX ") + vendor.VendorFax});
    EXPECT_EQ(textsOnRow(ops, rowTop(11)), (QStringList{"住所", "〒 123-4567"}));
    EXPECT_EQ(textsOnRow(ops, rowTop(14)), (QStringList{"氏名", "見本 花子"}));
    EXPECT_EQ(textsOnRow(ops, rowTop(16)), (QStringList{"支払方法", "クレジットカード"}));
    EXPECT_EQ(textsOnRow(ops, rowTop(18)), (QStringList{"お支払回数", "1 回"}));
    // The row lists must match in full, so this also shows that the expiry label stands alone,
    // with no value beside it.
    EXPECT_EQ(textsOnRow(ops, rowTop(20)), QStringList{"有効期限"});
    EXPECT_EQ(textsOnRow(ops, rowTop(23)), (QStringList{"No.", "商  品  名", "金 額"}));
    EXPECT_EQ(findText(ops, QStringLiteral("〒 123-4567"))->from.x(), MarginX + 3300);
    EXPECT_EQ(findText(ops, QStringLiteral("金 額"))->from.x(), MarginX + 8570);

    // The one title, then a discount row with no amount and the net amount on the next row.
    EXPECT_EQ(textsOnRow(ops, rowTop(24)), (QStringList{"  1", name(1), "\\9,800"}));
    EXPECT_EQ(findText(ops, name(1))->from.x(), MarginX + 1480);
    // A single title earns no discount, so the row keeps its label and has no amount.
    EXPECT_EQ(textsOnRow(ops, rowTop(30)), QStringList{"割引"});
    EXPECT_EQ(textsOnRow(ops, rowTop(31)), (QStringList{"合計", "\\9,800"}));
    EXPECT_EQ(textsOnRow(ops, rowTop(32)), (QStringList{"送料", "\\500"}));
    // Tax is 3% of the net amount and the postage together: (9800 + 500) * 0.03 = 309, which makes
    // the total 10,609.
    EXPECT_EQ(textsOnRow(ops, rowTop(33)), (QStringList{"消費税", "\\309"}));
    EXPECT_EQ(textsOnRow(ops, rowTop(34)), (QStringList{"総計", "\\10,609"}));
    // The same text is both the title's price and the net amount, so findText would report it as a
    // duplicate. Both have to be right-aligned alike.
    for (const PrintOp& op : ops)
        if (op.text == QStringLiteral("\\9,800")) {
            EXPECT_EQ(op.from.x(), amountX("\\9,800"));
        }

    // Post ending: the cut line, " ｷﾘﾄﾘ " straddling it, the address label.
    const qreal cutY = rowTop(37);
    const QString cut = QStringLiteral(" ｷﾘﾄﾘ ");
    const PrintOp* cutText = findText(ops, cut);
    ASSERT_NE(cutText, nullptr);
    EXPECT_EQ(cutText->fontSize, 8);
    // The text starts a third of its height above the line, so the line runs through it.
    EXPECT_NEAR(cutText->from.y(), cutY - H(8) / 3, 0.01);
    EXPECT_EQ(cutText->from.x(), MarginX + qRound((10000 - 80.0 * cut.size()) / 2));
    // Works back from the text to the top of its own line by taking off the quarter-line shift,
    // then goes down one 8 point row. With H(8) = 160 that is cutY + 120, which puts the label's
    // top at cutY + 333.33.
    const qreal row38 = cutY - H(8) / 3 - H(8) / 4 + pitch(8);
    const qreal labelTop = row38 + pitch(8);
    const qreal row40 = labelTop + pitch(12);
    EXPECT_EQ(textsOnRow(ops, row40), QStringList{"〒999-9999"});
    EXPECT_EQ(findText(ops, QStringLiteral("〒999-9999"))->from.x(), MarginX + 1500);
    EXPECT_EQ(textsOnRow(ops, row40 + 4 * pitch(12)), QStringList{vendor.VendorSection});
    // The label box is seven 12 point rows high, 7 * 320 = 2240.
    const qreal labelBottom = labelTop + 7 * pitch(12);
    const PrintOp* note = findText(ops, QStringLiteral("※宛名ﾗﾍﾞﾙとしてご利用ください"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->from, QPointF(MarginX + 1550, labelBottom + H(8) / 4));
    EXPECT_EQ(note->fontSize, 8);

    QList<LineSpec> lines = tableLines(headingX, 160.0 * Heading.size());
    lines.append({MarginX + 500, cutY, MarginX + 9500, cutY, 1, true});
    // The box is drawn as top, left, right, bottom, and expectLines relies on that order.
    lines.append({MarginX + 800, labelTop, MarginX + 5300, labelTop, 1, false});
    lines.append({MarginX + 800, labelTop, MarginX + 800, labelBottom, 1, false});
    lines.append({MarginX + 5300, labelTop, MarginX + 5300, labelBottom, 1, false});
    lines.append({MarginX + 800, labelBottom, MarginX + 5300, labelBottom, 1, false});
    expectLines(linesOf(ops), lines);
}

TEST(OrderForm, FaxFormEndsWithTheMemoLine)
{
    OrderState order = cart({9800, 9800});
    order.PrintMode = OrderState::PrintFax;
    order.PaymentMethod = QStringLiteral("郵便振替");
    order.CardKind = QStringLiteral("ＪＣＢ");
    order.CardNumber = QStringLiteral("1234567812345678");
    const QList<PrintOp> ops = layOut(order);

    // Card kind and number are printed when the order holds them, even though the payment method
    // here is a postal transfer.
    EXPECT_EQ(textsOnRow(ops, rowTop(17)), (QStringList{"ｸﾚｼﾞｯﾄｶｰﾄﾞの種類", "ＪＣＢ"}));
    EXPECT_EQ(textsOnRow(ops, rowTop(19)), (QStringList{"ｸﾚｼﾞｯﾄｶｰﾄﾞNo.", "1234567812345678"}));

    const qreal memoY = rowTop(37);
    const QString memo = QStringLiteral(" メモ ");
    const PrintOp* memoText = findText(ops, memo);
    ASSERT_NE(memoText, nullptr);
    EXPECT_EQ(memoText->fontSize, 12);
    EXPECT_NEAR(memoText->from.y(), memoY - H(12) / 3, 0.01);
    EXPECT_EQ(memoText->from.x(), MarginX + qRound((10000 - 120.0 * memo.size()) / 2));
    EXPECT_EQ(ops.last().text, memo); // nothing after the memo

    EXPECT_EQ(findText(ops, QStringLiteral(" ｷﾘﾄﾘ ")), nullptr);
    QList<LineSpec> lines =
        tableLines(qRound((10000 - 160.0 * Heading.size()) / 2), 160.0 * Heading.size());
    // The memo line takes the place of the cut line at the top of row 37, but is solid and 2 wide.
    lines.append({MarginX + 500, memoY, MarginX + 9500, memoY, 2, false});
    expectLines(linesOf(ops), lines);
}

TEST(OrderForm, EmptyCartLinesShowOnlyTheirNumbers)
{
    const QList<PrintOp> ops = layOut(cart({}));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(textsOnRow(ops, rowTop(24 + i)), QStringList{QStringLiteral("  %1").arg(i + 1)});
        EXPECT_EQ(findText(ops, QStringLiteral("  %1").arg(i + 1))->from.x(), MarginX + 550);
    }
    // The form prints the totals even for an empty cart.
    EXPECT_EQ(textsOnRow(ops, rowTop(31)), (QStringList{"合計", "\\"}));
    EXPECT_EQ(textsOnRow(ops, rowTop(34)), (QStringList{"総計", "\\515"}));
}

TEST(OrderForm, TotalsRows)
{
    // Two or more titles earn 10% off, and a net amount below 10,000 costs 500 postage. So 9,999
    // pays (9999 + 500) * 0.03 = 314.97 tax, cut to 314, while 10,000 ships free. With several
    // titles a zero discount prints as \0, and with a single title nothing is printed, so the row
    // depends on the number of titles and not on the sum.
    struct Case {
        std::initializer_list<qint32> amounts;
        // The printed figures need not add up. For 5000 + 6112 the net is 90% of 11112, or
        // 10000.8, shown rounded as 10,001; with 300 tax that would suggest 10,301, but the
        // expected total is 10,300, which fits the unrounded net times 1.03 with the fraction cut
        // off.
        QStringList discount, net, postage, tax, total;
    } cases[] = {
        {{9999},
         {"割引"},
         {"合計", "\\9,999"},
         {"送料", "\\500"},
         {"消費税", "\\314"},
         {"総計", "\\10,813"}},
        {{10000},
         {"割引"},
         {"合計", "\\10,000"},
         {"送料", "\\0"},
         {"消費税", "\\300"},
         {"総計", "\\10,300"}},
        {{9800, 9800},
         {"割引", "-\\1,960"},
         {"合計", "\\17,640"},
         {"送料", "\\0"},
         {"消費税", "\\529"},
         {"総計", "\\18,169"}},
        {{5000, 6110},
         {"割引", "-\\1,111"},
         {"合計", "\\9,999"},
         {"送料", "\\500"},
         {"消費税", "\\314"},
         {"総計", "\\10,813"}},
        {{5000, 6112},
         {"割引", "-\\1,111"},
         {"合計", "\\10,001"},
         {"送料", "\\0"},
         {"消費税", "\\300"},
         {"総計", "\\10,300"}},
        {{0, 0, 0},
         {"割引", "\\0"},
         {"合計", "\\"},
         {"送料", "\\500"},
         {"消費税", "\\15"},
         {"総計", "\\515"}},
        {{0}, {"割引"}, {"合計", "\\"}, {"送料", "\\500"}, {"消費税", "\\15"}, {"総計", "\\515"}},
    };
    for (const Case& c : cases) {
        const QList<PrintOp> ops = layOut(cart(c.amounts));
        const QString what = QStringLiteral("first amount %1").arg(*c.amounts.begin());
        EXPECT_EQ(textsOnRow(ops, rowTop(30)), c.discount) << what.toStdString();
        EXPECT_EQ(textsOnRow(ops, rowTop(31)), c.net) << what.toStdString();
        EXPECT_EQ(textsOnRow(ops, rowTop(32)), c.postage) << what.toStdString();
        EXPECT_EQ(textsOnRow(ops, rowTop(33)), c.tax) << what.toStdString();
        EXPECT_EQ(textsOnRow(ops, rowTop(34)), c.total) << what.toStdString();
        // The total must be unique on its page, or findText reports a duplicate; keep this in mind
        // when adding a case.
        const PrintOp* total = findText(ops, c.total.last());
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(total->from.x(), amountX(c.total.last()));
    }
}

TEST(OrderForm, ZeroPricedLinesPrintNoAmount)
{
    const QList<PrintOp> ops = layOut(cart({0, 0}));
    // Unlike the net amount, a title priced at zero gets no yen sign at all.
    EXPECT_EQ(textsOnRow(ops, rowTop(24)), (QStringList{"  1", name(1)}));
    EXPECT_EQ(textsOnRow(ops, rowTop(25)), (QStringList{"  2", name(2)}));
}

TEST(OrderForm, SixFilledLinesKeepALongNameWhole)
{
    OrderState order = cart({1000, 2000, 3000, 4000, 5000, 123456});
    // Padded with blanks at the end, as the order list stores names.
    const QString longName =
        QStringLiteral("とても長い名前のタイトル　第二部　完全版　特別限定パッケージ"
                       "　ゴールドエディション　初回生産限定")
            .leftJustified(60);
    order.CartNames[5] = longName;
    const QList<PrintOp> ops = layOut(order);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(textsOnRow(ops, rowTop(24 + i)).size(), 3) << i;
    // Searching for the padded text shows that the name is neither trimmed nor cut.
    const PrintOp* name = findText(ops, longName);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->from, QPointF(MarginX + 1480, rowTop(29) + 60));
    // The name runs into the amount column; the amount is printed all the same.
    EXPECT_GT(name->from.x() + 120 * longName.size(), amountX("\\123,456"));
    EXPECT_EQ(findText(ops, QStringLiteral("\\123,456"))->from.x(), amountX("\\123,456"));
    // 10% of 138,456 is 13,845.6, printed with the fraction cut off. The net comes from 90% of the
    // sum, 124,610.4, and not from subtracting the printed discount, which would give 124,611.
    EXPECT_EQ(textsOnRow(ops, rowTop(30)), (QStringList{"割引", "-\\13,845"}));
    EXPECT_EQ(textsOnRow(ops, rowTop(31)), (QStringList{"合計", "\\124,610"}));
}

TEST(OrderForm, MarginsCentreTheFormInThePrintableArea)
{
    FixedMetrics metrics;
    const QList<PrintOp> ops = LayOutOrderForm(cart({1}), {}, Today, metrics, {11000, 15800});
    // The margins are (11000 - 10000) / 2 = 500 and (15800 - 15000) / 2 = 400. The date is the
    // first thing drawn, a quarter line below the form's top.
    EXPECT_EQ(ops.first().from, QPointF(500 + 8000, 400 + 60));
}
