#pragma once

#include "order/CustomerEntry.h"

namespace ombrix {

// Customer details for an order by post: name, postal code, address and telephone; the payment is
// cash by registered mail. The print button prints the post form.
class HANBAI6P : public CustomerEntry {
    Q_OBJECT
public:
    explicit HANBAI6P(Shell& shell) : CustomerEntry(shell, Post) {}
};

} // namespace ombrix
