#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

namespace ombrix {

// The three amount patterns of the order list and the printed form. Each puts the 0x5C
// character (drawn as the yen sign by the Japanese fonts) before the number, groups
// thousands with commas and shows no decimals.
enum class AmountPattern {
    Line,        // "\##,###"  : zero shows the sign alone
    Total,       // "\###,###" : zero shows the sign alone
    TotalOrZero, // "\###,##0" : zero shows the sign and "0"
};

// The text of a whole-yen amount; a negative amount gets "-" before the sign ("-\1,960").
QString AmountText(qint64 yen, AmountPattern pattern);

// The same for an amount kept in tenths of a yen, shown rounded to whole yen (halves away
// from zero, so 17,995.5 shows as 17,996).
QString AmountTextTenths(qint64 tenths, AmountPattern pattern);

// A price field as the title page shows it: whole yen (halves away from zero) in the line
// pattern; a value too large or not a number shows as 0.
QString PriceText(double yen);

// Totals of an order, computed exactly. The discount and the net amount can carry a tenth of
// a yen, so they are kept in tenths; every other amount is whole yen.
struct OrderTotals {
    qint64 Subtotal = 0;
    qint64 DiscountTenths = 0;  // Subtotal x 0.1 with two or more titles, else 0
    qint64 NetAmountTenths = 0; // Subtotal - Discount, not rounded
    qint64 Postage = 0;         // 500 below 10,000 yen of net amount, else 0
    qint64 ConsumptionTax = 0;  // 3 % of net amount (rounded down) plus postage, rounded down
    qint64 GrandTotal = 0;      // net amount (rounded down) + postage + tax

    // The discount as shown (a minus sign is put in front by the caller): rounded down.
    qint64 discountRoundedDown() const;
    // The net amount that decides the postage and carries the tax.
    qint64 netAmountRoundedDown() const;
};

// Totals for a subtotal; cartCount is the number of filled cart lines (a discount of ten per
// cent applies from two titles on).
OrderTotals ComputeTotals(qint64 subtotal, int cartCount);

// Totals of the cart's six amounts.
OrderTotals ComputeTotals(const std::array<qint32, 6>& cartAmounts, int cartCount);

} // namespace ombrix
