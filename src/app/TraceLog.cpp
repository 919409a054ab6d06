/*
 * Turns events into single lines of JSON and writes them out, stamping each with the clock's time
 * and with real time from a stopwatch started at construction.
 */
#include "app/TraceLog.h"

#include "platform/Clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace ombrix {

namespace {

QByteArray jsonValue(const QJsonValue& v)
{
    // QJsonDocument holds only an array or an object, so the value goes in a one-element array and
    // then loses its brackets: ["show"] gives "show".
    const QByteArray wrapped = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

} // namespace

TraceLog::TraceLog(const Clock& clock, const QString& target) : clock_(clock), out_(target)
{
    wall_.start();
}

QByteArray TraceLog::line(qint64 t, double wall, const QString& ev, const EventFields& fields)
{
    // Joined by hand because a QJsonObject would sort its keys.
    QByteArray b = "{\"t\":" + QByteArray::number(t) +
                   ",\"wall\":" + QByteArray::number(std::round(wall * 10) / 10, 'f', 1) +
                   ",\"ev\":" + jsonValue(ev);
    for (const auto& [k, v] : fields)
        b += ',' + jsonValue(k) + ':' + jsonValue(v);
    b += '}';
    return b;
}

void TraceLog::write(const QString& ev, const EventFields& fields)
{
    if (!isOpen())
        return;
    const double wall = wall_.nsecsElapsed() / 1e6;
    out_.write(line(clock_.nowMs(), wall, ev, fields) + '\n');
}

} // namespace ombrix
