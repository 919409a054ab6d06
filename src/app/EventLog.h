#pragma once

#include <QJsonValue>
#include <QPair>
#include <QString>
#include <QVector>

namespace ombrix {

// One event of the run (screen changes, media, messages, processes, cursor ...), fields in
// the order they are written.
using EventFields = QVector<QPair<QString, QJsonValue>>;

// Where events go: the trace file under automation, nowhere otherwise.
class EventLog {
public:
    virtual ~EventLog() = default;
    virtual void write(const QString& ev, const EventFields& fields) = 0;
};

} // namespace ombrix
