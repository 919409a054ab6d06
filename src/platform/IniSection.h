#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace ombrix {

// The key = value lines of one [section] of an INI file (UTF-8), in file order ("" for the
// lines before the first section). Keys are lower-cased; values keep what was written,
// without surrounding blanks or one pair of double quotes. Read by hand rather than through QSettings: values stay as written, where
// QSettings would turn a value with a comma (an address) into a list.
QList<std::pair<QString, QString>> ReadIniSection(const QByteArray& bytes, const QString& section);

// The bytes of a settings file; empty when it is missing or unreadable.
QByteArray ReadSettingsFile(const QString& path);

} // namespace ombrix
