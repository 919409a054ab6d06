/*
 * Turns yen amounts into display text and works out an order's totals in integer arithmetic.
 * ComputeTotals keeps the discount and net amount in tenths of a yen, floors the net to whole yen,
 * and then derives postage, tax and grand total from that floored figure, in that order. The text
 * functions all end in AmountText; the tenths and floating-point versions round to whole yen
 * first.
 */
#include "catalog/Amounts.h"

#include <cmath>

namespace ombrix {

namespace {

constexpr qint64 PostageFreeFrom = 10000;
constexpr qint64 PostageFee = 500;

// Division rounding towards minus infinity (C++ truncates towards zero).
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    // The quotient needs a step down only when the division is inexact and the signs differ: -7 /
    // 2 truncates to -3 and becomes -4.
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

QString groupedDigits(quint64 value)
{
    QString digits = QString::number(value);
    // Working from the right keeps the positions still to come valid: 1234567 becomes 1234,567 and
    // then 1,234,567.
    for (qsizetype pos = digits.size() - 3; pos > 0; pos -= 3)
        digits.insert(pos, QLatin1Char(','));
    return digits;
}

} // namespace

QString AmountText(qint64 yen, AmountPattern pattern)
{
    const QChar sign(0x5C);
    if (yen == 0)
        return pattern == AmountPattern::TotalOrZero ? QString(sign) + QLatin1Char('0')
                                                     : QString(sign);
    // Subtracting in unsigned arithmetic gives the right magnitude even for the lowest qint64,
    // which has no positive counterpart.
    const quint64 magnitude = yen < 0 ? quint64(0) - quint64(yen) : quint64(yen);
    QString text = yen < 0 ? QStringLiteral("-") : QString();
    return text + sign + groupedDigits(magnitude);
}

QString AmountTextTenths(qint64 tenths, AmountPattern pattern)
{
    const qint64 magnitude = tenths < 0 ? -tenths : tenths;
    const qint64 yen = (magnitude + 5) / 10;
    return AmountText(tenths < 0 ? -yen : yen, pattern);
}

qint64 OrderTotals::discountRoundedDown() const
{
    return floorDiv(DiscountTenths, 10);
}

qint64 OrderTotals::netAmountRoundedDown() const
{
    return floorDiv(NetAmountTenths, 10);
}

OrderTotals ComputeTotals(qint64 subtotal, int cartCount)
{
    OrderTotals t;
    t.Subtotal = subtotal;
    // Ten per cent of the subtotal is exactly the subtotal counted in tenths of a yen.
    t.DiscountTenths = cartCount > 1 ? subtotal : 0;
    t.NetAmountTenths = subtotal * 10 - t.DiscountTenths;
    const qint64 net = t.netAmountRoundedDown();
    t.Postage = net >= PostageFreeFrom ? 0 : PostageFee;
    // Postage is taxed too. A subtotal of 3,980 with two titles has a net of 3,582 and postage of
    // 500, so the tax is 122 (12246 / 100 floored) and the grand total 4,204.
    t.ConsumptionTax = floorDiv(3 * (t.Postage + net), 100);
    t.GrandTotal = t.ConsumptionTax + net + t.Postage;
    return t;
}

OrderTotals ComputeTotals(const std::array<qint32, 6>& cartAmounts, int cartCount)
{
    qint64 subtotal = 0;
    for (qint32 amount : cartAmounts)
        subtotal += amount;
    return ComputeTotals(subtotal, cartCount);
}

QString PriceText(double yen)
{
    // The limit keeps the value inside what llround can return as a 64-bit integer.
    if (!std::isfinite(yen) || std::fabs(yen) >= 1e18)
        yen = 0;
    return AmountText(std::llround(yen), AmountPattern::Line);
}

} // namespace ombrix
