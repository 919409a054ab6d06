/*
 * Scans INI text line by line, with one flag telling whether the current line belongs to the
 * wanted section. Sections of the same name add up and repeated keys are all kept, so the caller
 * decides which one counts. ReadSettingsFile supplies the bytes.
 */
#include "platform/IniSection.h"

#include <QBuffer>
#include <QFile>
#include <QStringConverter>
#include <QTextStream>

namespace ombrix {

QList<std::pair<QString, QString>> ReadIniSection(const QByteArray& bytes, const QString& section)
{
    QBuffer file;
    file.setData(bytes);
    // Text mode turns CR LF line ends into plain LF.
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QList<std::pair<QString, QString>> out;
    bool inSection = section.isEmpty(); // "": the lines before the first section
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) ||
            line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inSection = line.mid(1, line.size() - 2).trimmed().compare(section,
                                                                       Qt::CaseInsensitive) == 0;
            continue;
        }
        // Only the first equals sign splits, so "a=b=c" gives key "a" and value "b=c".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!inSection || eq < 0)
            continue;
        QString value = line.mid(eq + 1).trimmed();
        // The length test keeps a lone quote character from counting as both opening and closing
        // quote.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) &&
            value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        out.append({line.left(eq).trimmed().toLower(), value});
    }
    return out;
}

QByteArray ReadSettingsFile(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace ombrix
