#pragma once

#include "catalog/OrderState.h"
#include "catalog/Records.h"

#include <QString>
#include <array>

namespace ombrix {

// The order list's rules on the cart and its panel, apart from any widget: what a click on an
// entry does to the cart, and what the panel under the list shows.

// The entry text of an order-table slot: its title name up to the first NUL, without the
// blanks around it. The slot's name field is written back as that text padded with blanks,
// which is what the cart keeps as the line's name.
QString ListEntryText(IndexRecord& slot);

// What a click on list entry k did.
enum class CartChange {
    Added,   // the title went into the next free line
    Removed, // the title left the cart; the lines after it moved up
    Full,    // six lines are filled: nothing changed, the entry is to be unmarked again
};

// Takes entry k out of the cart when it is in, else puts it into the next free line under
// name (the slot's rewritten title name). The filled lines stay at the front in the order
// they were picked.
CartChange ListSel(OrderState& order, qint16 k, const QString& name);

// What the panel under the list shows: a name and an amount for each cart line, then the
// totals rows by the index of their label (6 net amount, 7 discount, 8 postage, 9 tax,
// 10 grand total). Empty texts are empty rows.
struct Panel {
    static constexpr int Rows = 11;
    std::array<QString, OrderState::CartLines> names{};
    std::array<QString, Rows> labels{};
    std::array<qint32, OrderState::CartLines> amounts{}; // what goes into CartAmounts
};

// The panel of the cart with the prices of the order table's slots. A price in yen is kept
// as a whole number for the cart line and its total.
Panel DrawPanel(const OrderState& order, const IndexTable& table);

// A price field's value as the cart keeps it: whole yen, halves to the even neighbour, held
// inside the range of the cart's amounts.
qint32 WholeYen(double price);

} // namespace ombrix
