#pragma once

#include "order/CustomerEntry.h"

namespace ombrix {

// Customer details for an order by fax: the post screen's fields plus the payment method and the
// credit card's kind, instalments, number and expiry. The print button prints the fax form.
class HANBAI6F : public CustomerEntry {
    Q_OBJECT
public:
    explicit HANBAI6F(Shell& shell) : CustomerEntry(shell, Fax) {}
};

} // namespace ombrix
