#include "catalog/FieldReaders.h"

#include "catalog/Cp932.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace ombrix {

QString FieldText(const char* field, int width)
{
    if (!field || width <= 0)
        return {};
    // A NUL never occurs inside a double-byte character, so cutting the bytes first is safe.
    const void* nul = std::memchr(field, '\0', size_t(width));
    const int length = nul ? int(static_cast<const char*>(nul) - field) : width;
    return DecodeCp932(field, length);
}

QString TrimSpaces(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString TrimmedFieldText(const char* field, int width)
{
    return TrimSpaces(FieldText(field, width));
}

double NumericValue(const char* field, int width)
{
    if (!field || width <= 0)
        return 0;
    // Gather the accepted characters without the spaces, then convert them in one go so that
    // the result is the correctly rounded double, independent of the process locale.
    std::string text;
    bool signSeen = false;
    bool digitSeen = false;
    bool pointSeen = false;
    for (int i = 0; i < width; ++i) {
        const char c = field[i];
        if (c == ' ')
            continue;
        if ((c == '-' || c == '+') && !signSeen && text.empty()) {
            signSeen = true;
            if (c == '-')
                text.push_back(c);
            continue;
        }
        if (c == '.' && !pointSeen) {
            pointSeen = true;
            text.push_back(c);
            continue;
        }
        if (c < '0' || c > '9')
            break;
        digitSeen = true;
        text.push_back(c);
    }
    if (!digitSeen)
        return 0;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
        return text.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    return error == std::errc() ? value : 0;
}

qint16 ToInt16(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double low = std::numeric_limits<qint16>::min();
    constexpr double high = std::numeric_limits<qint16>::max();
    if (value <= low)
        return std::numeric_limits<qint16>::min();
    if (value >= high)
        return std::numeric_limits<qint16>::max();
    return qint16(std::nearbyint(value)); // default rounding mode: to nearest, ties to even
}

bool HasDemonstration(const QString& demoKind)
{
    if (demoKind.isEmpty())
        return false;
    const QChar k = demoKind.front();
    return k == QLatin1Char('A') || k == QLatin1Char('I') || k == QLatin1Char('V');
}

} // namespace ombrix
