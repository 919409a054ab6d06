/*
 * Checks that EraDate writes a date with the Japanese era name, the year within the era, month and
 * day. The dates lie on both sides of two era changes, and the result is compared again after
 * ICU's default time zone has been changed.
 */
#include "catalog/EraDate.h"

#include <gtest/gtest.h>

#include <unicode/timezone.h>

using namespace ombrix;

// Readable failure messages for QString comparisons.
static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// An era begins on a given day, not at New Year: 30 April 2019 is still 平成31年 and the next day is
// 令和元年. The first year is written 元 instead of 1, and month and day have no leading zeros.
TEST(EraDate, FormatsEraYearMonthDay)
{
    struct Case {
        QDate date;
        const char* expected;
    } cases[] = {
        {QDate(2026, 12, 16), "令和8年12月16日"}, {QDate(2019, 5, 1), "令和元年5月1日"},
        {QDate(2020, 1, 1), "令和2年1月1日"},     {QDate(2019, 4, 30), "平成31年4月30日"},
        {QDate(1989, 1, 8), "平成元年1月8日"},    {QDate(1989, 1, 7), "昭和64年1月7日"},
        {QDate(2000, 2, 29), "平成12年2月29日"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EraDate(c.date), QString::fromUtf8(c.expected))
            << c.date.toString().toStdString();
}

TEST(EraDate, InvalidDateGivesEmptyText)
{
    EXPECT_TRUE(EraDate(QDate()).isEmpty());
}

// The day printed must not depend on the time zone the program runs in.
TEST(EraDate, SameDayInFarTimeZones)
{
    // createDefault gives a copy that the caller owns. adoptDefault takes ownership of what it is
    // given, so nothing is deleted here.
    icu::TimeZone* saved = icu::TimeZone::createDefault();
    // These zones are 25 hours apart, so a mix-up of local time and UTC would move the day in at
    // least one of them.
    for (const char16_t* zone : {u"Pacific/Kiritimati", u"Pacific/Pago_Pago"}) {
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(zone));
        EXPECT_EQ(EraDate(QDate(2026, 12, 16)), QString::fromUtf8("令和8年12月16日"));
        EXPECT_EQ(EraDate(QDate(2019, 5, 1)), QString::fromUtf8("令和元年5月1日"));
    }
    // The default zone belongs to the whole process, so it must be put back for the tests that run
    // later.
    icu::TimeZone::adoptDefault(saved);
}
