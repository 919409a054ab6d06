#include "catalog/EraDate.h"

#include <QTimeZone>

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace ombrix {

QString EraDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    // The Japanese calendar's fields and the locale's era names, written as "GGGGy年M月d日"
    // is. Not through ICU's date formatter: it brings its number formatting and much of
    // ICU's data with it, 1.7 MB more in memory for one date on the order form.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale japanese("ja_JP@calendar=japanese");
    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), japanese, status));
    if (U_FAILURE(status) || !calendar)
        return {};
    // The date is a calendar day, not an instant: noon UTC in UTC, so that no time zone can
    // move it to a neighbouring day.
    const QDateTime noon(date, QTime(12, 0), QTimeZone::utc());
    calendar->setTime(UDate(noon.toMSecsSinceEpoch()), status);
    const int era = calendar->get(UCAL_ERA, status);
    const int year = calendar->get(UCAL_YEAR, status);
    const int month = calendar->get(UCAL_MONTH, status) + 1;
    const int day = calendar->get(UCAL_DATE, status);
    icu::DateFormatSymbols symbols(japanese, calendar->getType(), status);
    int32_t eras = 0;
    const icu::UnicodeString* names = symbols.getEraNames(eras);
    if (U_FAILURE(status) || !names || era < 0 || era >= eras)
        return {};
    const QString name(reinterpret_cast<const QChar*>(names[era].getBuffer()),
                       names[era].length());
    // The first year of an era is its 元年.
    const QString years = year == 1 ? QStringLiteral("元") : QString::number(year);
    return name + years + u'年' + QString::number(month) + u'月' + QString::number(day) + u'日';
}

} // namespace ombrix
