/*
 * Keeps the cart of the order list and works out what the panel beneath it shows. ListSel toggles
 * an entry in OrderState and closes the gaps through Pack, so the filled lines stay at the front.
 * DrawPanel changes nothing: it reads the cart and the price fields of the table and returns texts
 * and amounts for the caller to use.
 */
#include "order/Cart.h"

#include "catalog/Amounts.h"
#include "catalog/Cp932.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace ombrix {

namespace {

namespace ix = layout::index;

// Writes text into a field as the catalogue's files hold it: code page 932, left-aligned,
// padded with blanks; a text too long for the field loses its last characters.
void WriteField(IndexRecord& record, layout::Field f, QString text)
{
    // Code page 932 mixes one-byte and two-byte characters, so whole characters are dropped rather
    // than bytes. Three two-byte characters in a field of 5 bytes become two, followed by one
    // blank.
    QByteArray bytes = EncodeCp932(text);
    while (bytes.size() > f.width && !text.isEmpty()) {
        text.chop(1);
        bytes = EncodeCp932(text);
    }
    std::memset(record.bytes.data() + f.offset, ' ', size_t(f.width));
    std::memcpy(record.bytes.data() + f.offset, bytes.constData(), size_t(bytes.size()));
}

// Index -1 marks a free line. CartCount is left to the caller.
void ClearLine(OrderState& order, int i)
{
    order.CartIndexes[size_t(i)] = -1;
    order.CartNames[size_t(i)].clear();
    order.CartAmounts[size_t(i)] = 0;
}

// The filled lines to the front, in line order; the rest empty.
void Pack(OrderState& order)
{
    // to never runs ahead of from, so no line is overwritten before it has been moved.
    int to = 0;
    for (int from = 0; from < OrderState::CartLines; ++from) {
        if (order.CartNames[size_t(from)].isEmpty())
            continue;
        if (to != from) {
            order.CartNames[size_t(to)] = order.CartNames[size_t(from)];
            order.CartIndexes[size_t(to)] = order.CartIndexes[size_t(from)];
            order.CartAmounts[size_t(to)] = order.CartAmounts[size_t(from)];
        }
        ++to;
    }
    for (; to < OrderState::CartLines; ++to)
        ClearLine(order, to);
}

} // namespace

QString ListEntryText(IndexRecord& slot)
{
    const QString text = TrimmedFieldText(slot, ix::TitleName);
    WriteField(slot, ix::TitleName, text);
    return text;
}

CartChange ListSel(OrderState& order, qint16 k, const QString& name)
{
    bool removed = false;
    for (int i = 0; i < OrderState::CartLines; ++i) {
        if (order.CartIndexes[size_t(i)] != k)
            continue;
        ClearLine(order, i);
        --order.CartCount;
        removed = true;
    }
    Pack(order);
    if (removed)
        return CartChange::Removed;
    if (order.CartCount >= OrderState::CartLines)
        return CartChange::Full;
    // With the filled lines packed to the front, their count is also the index of the next free
    // line.
    const auto line = size_t(order.CartCount);
    order.CartIndexes[line] = k;
    order.CartNames[line] = name;
    ++order.CartCount;
    return CartChange::Added;
}

qint32 WholeYen(double price)
{
    const double whole = std::nearbyint(price);
    // Written as a negated comparison so that NaN, which fails every comparison, also ends here
    // and never reaches the cast.
    if (!(whole >= std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    if (whole > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    return static_cast<qint32>(whole);
}

Panel DrawPanel(const OrderState& order, const IndexTable& table)
{
    Panel p;
    qint64 subtotal = 0;
    for (int i = 0; i < OrderState::CartLines; ++i) {
        const qint16 k = order.CartIndexes[size_t(i)];
        if (k == -1)
            continue;
        // An index outside the table reads the nearest end slot instead of memory beyond it.
        const IndexRecord& slot = table[size_t(std::clamp<int>(k, 0, TableSlots - 1))];
        const qint32 price = WholeYen(NumericValue(slot, ix::Price));
        p.names[size_t(i)] = order.CartNames[size_t(i)];
        p.labels[size_t(i)] = AmountText(price, AmountPattern::Line);
        p.amounts[size_t(i)] = price;
        subtotal += price;
    }
    // Without a positive subtotal the totals rows stay empty, postage included.
    if (subtotal <= 0)
        return p;
    const OrderTotals t = ComputeTotals(subtotal, order.CartCount);
    // The discount row is filled only from the second title on, and its amount is shown negated.
    if (order.CartCount > 1)
        p.labels[7] = AmountText(-t.discountRoundedDown(), AmountPattern::Total);
    p.labels[6] = AmountTextTenths(t.NetAmountTenths, AmountPattern::Total);
    p.labels[8] = AmountText(t.Postage, AmountPattern::TotalOrZero);
    p.labels[9] = AmountText(t.ConsumptionTax, AmountPattern::Total);
    p.labels[10] = AmountText(t.GrandTotal, AmountPattern::Total);
    return p;
}

} // namespace ombrix
