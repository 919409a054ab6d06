#pragma once

#include "catalog/OrderState.h"
#include "platform/Printer.h"
#include "platform/VendorSettings.h"

#include <QDate>
#include <QList>
#include <QSizeF>

namespace ombrix {

// Geometry of the printed order form, in 1/1440 inch. The form is laid out in a 10000 x
// 15000 area centred in the printable area.
namespace form {
constexpr qreal Width = 10000;
constexpr qreal Height = 15000;
constexpr qreal RuleLeft = 500;
constexpr qreal RuleRight = 9500;
} // namespace form

// The page of the order form as drawing steps, from the order, the vendor, the day of
// printing and the printer's font measurements.
QList<PrintOp> LayOutOrderForm(const OrderState& order, const VendorSettings& vendor,
                               const QDate& today, const PrintMetrics& metrics,
                               QSizeF printableSize);

} // namespace ombrix
