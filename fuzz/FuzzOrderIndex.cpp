// The order index as the order list uses it: loaded into the order table, its entries'
// texts, titles put into and taken out of the cart, and the panel of prices and totals.
#include "FuzzCheck.h"
#include "catalog/Amounts.h"
#include "catalog/FieldReaders.h"
#include "catalog/Loaders.h"
#include "order/Cart.h"

#include <algorithm>

using namespace ombrix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static IndexTable table;
    table = IndexTable{};
    qint16 count = 0;
    ParseIndex(FUZZ_BYTES(data, size), table, count);
    FUZZ_CHECK(count >= 0 && count <= MaxLoadedRecords);

    // Titles into the cart, two more than it holds. A title with a blank name takes a line
    // that the next packing empties again while the count keeps it, as the order list always
    // did: the count bounds the filled lines, it does not always equal them.
    OrderState order;
    for (qint16 k = 0; k < std::min<qint16>(count, OrderState::CartLines + 2); ++k) {
        const QString name = ListEntryText(table[size_t(k)]);
        FUZZ_CHECK(name == TrimSpaces(name) && !name.contains(QChar(0)));
        const qint16 before = order.CartCount;
        const CartChange change = ListSel(order, k, name);
        FUZZ_CHECK(change != CartChange::Removed);
        if (change == CartChange::Added)
            FUZZ_CHECK(order.CartCount == before + 1);
        else
            FUZZ_CHECK(before == OrderState::CartLines && order.CartCount == before);
        FUZZ_CHECK(order.CartCount >= 0 && order.CartCount <= OrderState::CartLines);
    }
    // Never more filled lines than the count says.
    const auto filled = std::count_if(order.CartIndexes.begin(), order.CartIndexes.end(),
                                      [](qint16 k) { return k >= 0; });
    FUZZ_CHECK(filled <= order.CartCount);

    const Panel panel = DrawPanel(order, table);
    qint64 subtotal = 0;
    for (int line = 0; line < OrderState::CartLines; ++line) {
        const qint16 k = order.CartIndexes[size_t(line)];
        if (k < 0)
            continue;
        const qint32 price = WholeYen(table[size_t(k)].number(layout::index::Price));
        FUZZ_CHECK(panel.amounts[size_t(line)] == price);
        FUZZ_CHECK(panel.labels[size_t(line)] == AmountText(price, AmountPattern::Line));
        subtotal += price;
    }
    if (subtotal > 0) {
        const OrderTotals totals = ComputeTotals(subtotal, order.CartCount);
        FUZZ_CHECK(totals.Subtotal == subtotal);
        FUZZ_CHECK(totals.GrandTotal >= totals.netAmountRoundedDown());
        FUZZ_CHECK(panel.labels[10] == AmountText(totals.GrandTotal, AmountPattern::Total));
    }

    // Taking the first title out moves the others up.
    if (!order.CartNames[0].isEmpty() && !order.CartNames[1].isEmpty()) {
        const qint16 before = order.CartCount;
        const qint16 second = order.CartIndexes[1];
        FUZZ_CHECK(ListSel(order, order.CartIndexes[0], QString()) == CartChange::Removed);
        FUZZ_CHECK(order.CartCount == before - 1);
        FUZZ_CHECK(order.CartIndexes[0] == second);
    }
    return 0;
}
