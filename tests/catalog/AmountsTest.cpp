/*
 * Checks how yen amounts are written and how an order is added up. ComputeTotals turns prices and
 * a number of titles into subtotal, discount, postage, tax and grand total; the net amount and
 * discount are kept in tenths of a yen so that 10 percent stays exact. Those tenths are either
 * rounded down for further arithmetic or passed to AmountTextTenths, which rounds to the nearest
 * yen for display. The last test compares the integer results with the same formulas in double
 * precision over a long range of subtotals.
 */
#include "catalog/Amounts.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ombrix;

// Readable failure messages for QString comparisons.
static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The yen field holds whole yen in the first table and tenths of a yen in the second.
struct TextCase {
    qint64 yen;
    AmountPattern pattern;
    const char* expected;
};

QString yenText(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// The patterns differ only at zero: Line and Total then show the bare currency sign, TotalOrZero
// adds the digit. A minus goes before the currency sign, and commas group the digits by three.
TEST(AmountText, FollowsTheThreePatterns)
{
    const TextCase cases[] = {
        {0, AmountPattern::Line, "\\"},
        {0, AmountPattern::Total, "\\"},
        {0, AmountPattern::TotalOrZero, "\\0"},
        {7, AmountPattern::Line, "\\7"},
        {999, AmountPattern::Total, "\\999"},
        {1000, AmountPattern::Line, "\\1,000"},
        {9800, AmountPattern::Line, "\\9,800"},
        {17640, AmountPattern::Total, "\\17,640"},
        {100000, AmountPattern::TotalOrZero, "\\100,000"},
        {1234567, AmountPattern::Total, "\\1,234,567"},
        {-1960, AmountPattern::Total, "-\\1,960"},
        {-1960, AmountPattern::TotalOrZero, "-\\1,960"},
        {-5, AmountPattern::Line, "-\\5"},
        {-1000000, AmountPattern::Total, "-\\1,000,000"},
    };
    for (const TextCase& c : cases) {
        const QString text = AmountText(c.yen, c.pattern);
        EXPECT_EQ(text, yenText(c.expected)) << c.yen << " pattern " << int(c.pattern);
        // The sign is the 0x5C character itself, not U+00A5: the font draws it as yen.
        EXPECT_TRUE(text.contains(QChar(0x5C))) << c.yen;
    }
}

// Halves are rounded away from zero: 179995 tenths are 17,999.5 yen and give 18,000, and -15
// tenths give -2. Rounding comes before the pattern is applied, so 4 tenths count as zero and
// Total shows no digit, and -4 shows no minus.
TEST(AmountText, TenthsAreRoundedToWholeYen)
{
    const TextCase cases[] = {
        {176400, AmountPattern::Total, "\\17,640"}, {179991, AmountPattern::Total, "\\17,999"},
        {179994, AmountPattern::Total, "\\17,999"}, {179995, AmountPattern::Total, "\\18,000"},
        {99999, AmountPattern::Total, "\\10,000"},  {4, AmountPattern::Total, "\\"},
        {4, AmountPattern::TotalOrZero, "\\0"},     {5, AmountPattern::Total, "\\1"},
        {-4, AmountPattern::Total, "\\"},           {-15, AmountPattern::Total, "-\\2"},
        {-19600, AmountPattern::Total, "-\\1,960"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(AmountTextTenths(c.yen, c.pattern), yenText(c.expected)) << c.yen;
}

// The worked examples of the order list and the printed form.
TEST(OrderTotals, WorkedExamples)
{
    // Two titles earn 10 percent off: 19,600 less 1,960 is 17,640. That reaches 10,000, so postage
    // is free; 3 percent of 17,640 is 529.2, cut to 529, and the total is 18,169.
    const OrderTotals two = ComputeTotals({9800, 9800, 0, 0, 0, 0}, 2);
    EXPECT_EQ(two.Subtotal, 19600);
    // The discount is held as a positive amount, so it is negated here to be shown with a minus.
    EXPECT_EQ(AmountText(-two.discountRoundedDown(), AmountPattern::Total), "-\\1,960");
    EXPECT_EQ(AmountTextTenths(two.NetAmountTenths, AmountPattern::Total), "\\17,640");
    EXPECT_EQ(AmountText(two.Postage, AmountPattern::TotalOrZero), "\\0");
    EXPECT_EQ(AmountText(two.ConsumptionTax, AmountPattern::Total), "\\529");
    EXPECT_EQ(AmountText(two.GrandTotal, AmountPattern::Total), "\\18,169");

    // A single title gets no discount. 9,800 is below 10,000, so 500 postage is added, and the tax
    // is taken on both: 3 percent of 10,300 is 309.
    const OrderTotals one = ComputeTotals({9800, 0, 0, 0, 0, 0}, 1);
    EXPECT_EQ(one.DiscountTenths, 0);
    EXPECT_EQ(AmountTextTenths(one.NetAmountTenths, AmountPattern::Total), "\\9,800");
    EXPECT_EQ(AmountText(one.Postage, AmountPattern::TotalOrZero), "\\500");
    EXPECT_EQ(AmountText(one.ConsumptionTax, AmountPattern::Total), "\\309");
    EXPECT_EQ(AmountText(one.GrandTotal, AmountPattern::Total), "\\10,609");

    // An order of free titles still pays postage, and tax on that postage: 3 percent of 500 is 15.
    const OrderTotals free = ComputeTotals({0, 0, 0, 0, 0, 0}, 3);
    EXPECT_EQ(AmountText(free.Postage, AmountPattern::TotalOrZero), "\\500");
    EXPECT_EQ(AmountText(free.ConsumptionTax, AmountPattern::Total), "\\15");
    EXPECT_EQ(AmountText(free.GrandTotal, AmountPattern::Total), "\\515");
}

TEST(OrderTotals, PostageBoundary)
{
    // The limit applies to the net amount after the discount, rounded down to whole yen. A
    // subtotal of 11,111 with two titles leaves 9,999.9, which counts as 9,999 and pays.
    struct Case {
        qint64 subtotal;
        int titles;
        qint64 postage;
    } cases[] = {
        {9999, 1, 500},  {10000, 1, 0}, {11110, 2, 500}, // net 9,999.0
        {11111, 2, 500},                                 // net 9,999.9 still pays
        {11112, 2, 0},                                   // net 10,000.8
        {11120, 6, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeTotals(c.subtotal, c.titles).Postage, c.postage) << c.subtotal;
}

TEST(OrderTotals, CartSumUsesAllSixLines)
{
    // Each price fills its own decimal place, so a line left out or counted twice shows up as a
    // wrong digit in the subtotal.
    const OrderTotals t = ComputeTotals({1, 20, 300, 4000, 50000, 600000}, 6);
    EXPECT_EQ(t.Subtotal, 654321);
    // Discount and net amount are rounded down separately from 65,432.1 and 588,888.9. Together
    // they make 654,320, one yen less than the subtotal, so neither may be derived from the
    // other's rounded value.
    EXPECT_EQ(t.discountRoundedDown(), 65432);
    EXPECT_EQ(t.netAmountRoundedDown(), 588888); // 654,321 - 65,432.1
}

// The totals were first defined as double-precision arithmetic. The exact integer forms
// must give the same whole-yen results for every subtotal the catalogue can reach, for one
// title (no discount) and for two or more; a few negative subtotals check the rounding
// direction below zero.
TEST(OrderTotals, EqualToDoublePrecisionFormulas)
{
    int mismatches = 0;
    for (int titles : {1, 2, 6}) {
        for (qint64 s = -2000; s <= 1000000; ++s) {
            const double subtotal = double(s);
            const double discount = titles > 1 ? subtotal * 0.1 : 0.0;
            const double net = subtotal - discount;
            // floor goes towards minus infinity, also below zero: a subtotal of -5 with two titles
            // has a net of -4.5, which becomes -5.
            const double netFloor = std::floor(net);
            const double postage = netFloor >= 10000 ? 0 : 500;
            const double tax = std::floor(0.03 * (postage + netFloor));
            const double screenTotal = tax + netFloor + postage;
            // The form multiplies once by 1.03 where the screen adds the tax to the amount. Both
            // must give the same total, but this one is compared only for subtotals from zero up.
            const double formTotal = std::floor(1.03 * (postage + netFloor));

            const OrderTotals t = ComputeTotals(s, titles);
            const bool same =
                t.Subtotal == s && t.discountRoundedDown() == qint64(std::floor(discount)) &&
                t.netAmountRoundedDown() == qint64(netFloor) && t.Postage == qint64(postage) &&
                t.ConsumptionTax == qint64(tax) && t.GrandTotal == qint64(screenTotal) &&
                (s < 0 || t.GrandTotal == qint64(formTotal));
            // The counter goes up only on a mismatch, because the second condition is not
            // evaluated otherwise. It counts beyond ten, while only the first ten are printed.
            if (!same && ++mismatches <= 10)
                ADD_FAILURE() << "subtotal " << s << " titles " << titles << ": tax "
                              << t.ConsumptionTax << " vs " << tax << ", total " << t.GrandTotal
                              << " vs " << screenTotal << "/" << formTotal;
        }
    }
    EXPECT_EQ(mismatches, 0);
}
