#include "catalog/EraDate.h"

#include <QTimeZone>

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace ombrix {

QString EraDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8("GGGGy年M月d日"),
                                 icu::Locale("ja_JP@calendar=japanese"), status);
    if (U_FAILURE(status))
        return {};
    // The date is a calendar day, not an instant: format noon UTC in UTC so that no time
    // zone can move it to a neighbouring day.
    format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
    const QDateTime noon(date, QTime(12, 0), QTimeZone::utc());
    icu::UnicodeString text;
    format.format(UDate(noon.toMSecsSinceEpoch()), text);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace ombrix
