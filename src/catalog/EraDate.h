#pragma once

#include <QDate>
#include <QString>

namespace ombrix {

// A date in the Japanese era calendar as the order form prints it: era name, era year, month
// and day without leading zeros, e.g. 令和8年12月16日; the first year of an era is 元年.
// Returns an empty string for an invalid date or when the calendar is not available.
QString EraDate(const QDate& date);

} // namespace ombrix
