#include "app/TraceLog.h"

#include "platform/Clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace ombrix {

namespace {

// What the JSON writer gives for one value, through a document of its own.
QByteArray jsonValueByDocument(const QJsonValue& v)
{
    const QByteArray wrapped = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

// A string that needs no escape: no quote, backslash, control character or lone half of a
// surrogate pair (a whole pair is a character like any other).
bool PlainString(QStringView s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < 0x20 || c == u'"' || c == u'\\')
            return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 == s.size() || !QChar::isLowSurrogate(s[i + 1].unicode()))
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

void appendJson(QByteArray& out, const QString& s)
{
    if (!PlainString(s)) {
        out += jsonValueByDocument(QJsonValue(s));
        return;
    }
    out += '"';
    out += s.toUtf8();
    out += '"';
}

// The common values (plain strings, whole numbers, true, false, null) written directly, the
// rest by the JSON writer; the bytes are the same either way. Every event of a change goes
// through here, and the writer's document for each value cost more than the rest of the
// event together.
void appendJson(QByteArray& out, const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::String:
        appendJson(out, v.toString());
        return;
    case QJsonValue::Bool:
        out += v.toBool() ? "true" : "false";
        return;
    case QJsonValue::Null:
        out += "null";
        return;
    case QJsonValue::Double:
        if (v.toVariant().typeId() == QMetaType::LongLong) {
            out += QByteArray::number(v.toInteger());
            return;
        }
        break;
    default:
        break;
    }
    out += jsonValueByDocument(v);
}

} // namespace

TraceLog::TraceLog(const Clock& clock, const QString& target) : clock_(clock), out_(target)
{
    wall_.start();
}

QByteArray TraceLog::line(qint64 t, double wall, const QString& ev, const EventFields& fields)
{
    QByteArray b;
    b.reserve(128);
    b += "{\"t\":";
    b += QByteArray::number(t);
    b += ",\"wall\":";
    b += QByteArray::number(std::round(wall * 10) / 10, 'f', 1);
    b += ",\"ev\":";
    appendJson(b, ev);
    for (const auto& [k, v] : fields) {
        b += ',';
        appendJson(b, k);
        b += ':';
        appendJson(b, v);
    }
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
