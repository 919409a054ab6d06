// The order list's cart and panel rules: what a click on an entry does to the cart, the
// amounts and totals the panel shows for a cart, and the entry texts of the list.
#include "order/Cart.h"

#include "catalog/Cp932.h"
#include "catalog/RecordLayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace ombrix;

namespace {

namespace ix = layout::index;

void Put(IndexRecord& r, layout::Field f, const QByteArray& bytes)
{
    std::memset(r.bytes.data() + f.offset, ' ', size_t(f.width));
    std::memcpy(r.bytes.data() + f.offset, bytes.constData(),
                size_t(std::min<qsizetype>(bytes.size(), f.width)));
}

// An order table whose slot i has the price field prices[i] (as the field holds it).
IndexTable TableOf(const std::vector<const char*>& prices)
{
    IndexTable t{};
    for (size_t i = 0; i < prices.size(); ++i) {
        t[i].bytes.fill(' ');
        Put(t[i], ix::TitleName, EncodeCp932(QStringLiteral("タイトル%1").arg(i)));
        Put(t[i], ix::Price, QByteArray(prices[i]).rightJustified(ix::Price.width, ' '));
    }
    return t;
}

OrderState CartOf(const IndexTable& table, const std::vector<qint16>& picks)
{
    OrderState o;
    for (qint16 k : picks)
        EXPECT_EQ(ListSel(o, k, FieldText(table[size_t(k)], ix::TitleName)), CartChange::Added);
    return o;
}

// Expected amount texts are written with "¥" where the panel shows the character 0x5C.
QString Shown(const char* text)
{
    return QString::fromUtf8(text).replace(QStringLiteral("¥"), QString(QChar(0x5C)));
}

} // namespace

TEST(OrderPanel, TotalsOfCarts)
{
    // Prices of the order table's slots, as their fields hold them.
    const IndexTable table = TableOf({"9800", "9800", "10000", "5555", "5555", "0", "abc", "5",
                                      "5556", "12800", "1", "2", "5556", "0"});
    struct Case {
        const char* what;
        std::vector<qint16> picks;
        std::vector<const char*> lines; // the line prices shown
        // Rows 6 net, 7 discount, 8 postage, 9 tax, 10 grand total ("" = empty row).
        const char* net;
        const char* discount;
        const char* postage;
        const char* tax;
        const char* total;
    };
    const Case cases[] = {
        {"empty cart", {}, {}, "", "", "", "", ""},
        {"one title below 10,000 pays postage, no discount",
         {0},
         {"¥9,800"},
         "¥9,800",
         "",
         "¥500",
         "¥309",
         "¥10,609"},
        {"two titles: ten per cent off, free postage",
         {0, 1},
         {"¥9,800", "¥9,800"},
         "¥17,640",
         "-¥1,960",
         "¥0",
         "¥529",
         "¥18,169"},
        {"one title at exactly 10,000 ships free",
         {2},
         {"¥10,000"},
         "¥10,000",
         "",
         "¥0",
         "¥300",
         "¥10,300"},
        {"two titles netting 9,999 pay postage",
         {3, 4},
         {"¥5,555", "¥5,555"},
         "¥9,999",
         "-¥1,111",
         "¥500",
         "¥314",
         "¥10,813"},
        {"two titles netting 10,000.8 ship free",
         {8, 12},
         {"¥5,556", "¥5,556"},
         "¥10,001",
         "-¥1,111",
         "¥0",
         "¥300",
         "¥10,300"},
        {"a price of 0 alone leaves the totals empty", {5}, {"¥"}, "", "", "", "", ""},
        {"a price that is no number counts 0", {6, 13}, {"¥", "¥"}, "", "", "", "", ""},
        {"a discount below one yen and a half yen of net amount",
         {7, 5},
         {"¥5", "¥"},
         "¥5",
         "¥",
         "¥500",
         "¥15",
         "¥519"},
        {"six lines",
         {0, 1, 2, 9, 10, 11},
         {"¥9,800", "¥9,800", "¥10,000", "¥12,800", "¥1", "¥2"},
         "¥38,163",
         "-¥4,240",
         "¥0",
         "¥1,144",
         "¥39,306"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OrderState o = CartOf(table, c.picks);
        const Panel p = DrawPanel(o, table);
        EXPECT_EQ(p.labels[6], Shown(c.net));
        EXPECT_EQ(p.labels[7], Shown(c.discount));
        EXPECT_EQ(p.labels[8], Shown(c.postage));
        EXPECT_EQ(p.labels[9], Shown(c.tax));
        EXPECT_EQ(p.labels[10], Shown(c.total));
        for (size_t i = 0; i < 6; ++i) {
            if (i >= c.picks.size()) {
                EXPECT_TRUE(p.names[i].isEmpty()) << i;
                EXPECT_TRUE(p.labels[i].isEmpty()) << i;
                EXPECT_EQ(p.amounts[i], 0) << i;
                continue;
            }
            EXPECT_EQ(p.names[i], o.CartNames[i]);
            EXPECT_EQ(p.labels[i], Shown(c.lines[i])) << i;
            EXPECT_EQ(Shown(c.lines[i]).mid(1).remove(u',').toInt(), p.amounts[i]) << i;
        }
    }
}

TEST(OrderCart, PicksGoToTheEndRemovalsCloseTheGapAndASeventhStaysOut)
{
    const IndexTable table = TableOf({"1", "2", "3", "4", "5", "6", "7", "8"});
    OrderState o = CartOf(table, {4, 0, 6, 2, 1, 3});
    ASSERT_EQ(o.CartCount, 6);
    const OrderState full = o;
    EXPECT_EQ(ListSel(o, 7, QStringLiteral("x")), CartChange::Full);
    EXPECT_EQ(o.CartIndexes, full.CartIndexes);
    EXPECT_EQ(o.CartNames, full.CartNames);
    EXPECT_EQ(o.CartCount, 6);

    // Taking the third line out moves the three after it up, in their order.
    o.CartAmounts = {10, 20, 30, 40, 50, 60};
    EXPECT_EQ(ListSel(o, 6, QString()), CartChange::Removed);
    EXPECT_EQ(o.CartCount, 5);
    EXPECT_EQ(o.CartIndexes, (std::array<qint16, 6>{4, 0, 2, 1, 3, -1}));
    EXPECT_EQ(o.CartAmounts, (std::array<qint32, 6>{10, 20, 40, 50, 60, 0}));
    EXPECT_EQ(o.CartNames[2], FieldText(table[2], ix::TitleName));
    EXPECT_TRUE(o.CartNames[5].isEmpty());

    // Now there is room again: the next pick takes the last line.
    EXPECT_EQ(ListSel(o, 7, FieldText(table[7], ix::TitleName)), CartChange::Added);
    EXPECT_EQ(o.CartIndexes, (std::array<qint16, 6>{4, 0, 2, 1, 3, 7}));

    // Emptying the cart from the front leaves every line empty.
    for (qint16 k : {4, 0, 2, 1, 3, 7})
        EXPECT_EQ(ListSel(o, k, QString()), CartChange::Removed);
    EXPECT_EQ(o.CartCount, 0);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(o.CartIndexes[i], -1);
        EXPECT_TRUE(o.CartNames[i].isEmpty());
        EXPECT_EQ(o.CartAmounts[i], 0);
    }
}

TEST(OrderCart, EntryTextIsTheTrimmedNameWrittenBackPadded)
{
    struct Case {
        QByteArray field;
        const char* entry;
    };
    const Case cases[] = {
        {EncodeCp932(QStringLiteral("  星空ガイド ")), "星空ガイド"},
        {EncodeCp932(QStringLiteral("はがき名人")) + QByteArray(1, '\0') + "##", "はがき名人"},
        {QByteArray(), ""},
        // 25 double-byte characters fill the field exactly.
        {EncodeCp932(QStringLiteral("ワンダーランド・サウンドスタジオ・スペシャル版")),
         "ワンダーランド・サウンドスタジオ・スペシャル版"},
    };
    for (const Case& c : cases) {
        IndexRecord r;
        r.bytes.fill(' ');
        Put(r, ix::TitleName, c.field);
        const QString entry = ListEntryText(r);
        EXPECT_EQ(entry, QString::fromUtf8(c.entry));
        // The field now holds the entry text and blanks up to its 50 bytes, nothing else.
        const QByteArray written(r.bytes.data() + ix::TitleName.offset, ix::TitleName.width);
        const QByteArray name = EncodeCp932(entry);
        EXPECT_EQ(written, name + QByteArray(ix::TitleName.width - name.size(), ' '));
        EXPECT_EQ(FieldText(r, ix::TitleName).trimmed(), entry);
        // The fields around it are untouched.
        EXPECT_EQ(QByteArray(r.bytes.data() + ix::Spare8.offset, 8), QByteArray(8, ' '));
    }
}

TEST(OrderCart, PricesAreKeptInWholeYen)
{
    EXPECT_EQ(WholeYen(9800), 9800);
    EXPECT_EQ(WholeYen(0.5), 0);
    EXPECT_EQ(WholeYen(1.5), 2);
    EXPECT_EQ(WholeYen(-500), -500);
    EXPECT_EQ(WholeYen(99999999999.0), std::numeric_limits<qint32>::max());
}
