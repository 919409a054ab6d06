/*
 * Splits script text into commands, one for each line that is neither blank nor a comment.
 * fromFile reads the text and hands it to parse, which looks at the shape of a line alone: unknown
 * verbs and wrong numbers of words are left to ScriptRunner.
 */
#include "app/automation/Script.h"

#include "platform/LocalFiles.h"

#include <QRegularExpression>

namespace ombrix {

Script Script::parse(const QString& text)
{
    Script s;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        ScriptCommand c;
        // Counted from one, skipped lines included, so an error names the line an editor shows.
        c.line = i + 1;
        const int sp = trimmed.indexOf(QRegularExpression(QStringLiteral("\\s")));
        c.verb = sp < 0 ? trimmed : trimmed.left(sp);
        QString rest = sp < 0 ? QString() : trimmed.mid(sp + 1);
        const bool freeText = c.verb == QLatin1String("type") || c.verb == QLatin1String("choose");
        if (!freeText) {
            // A comment may follow a command after a blank.
            const int hash = rest.indexOf(QRegularExpression(QStringLiteral("(^|\\s)#")));
            // A "#" inside a word stays: "a#b" is kept whole, while "a #b" becomes "a".
            if (hash >= 0)
                rest = rest.left(hash);
            rest = rest.trimmed();
        } else {
            rest = rest.trimmed();
        }
        c.rest = rest;
        c.args = rest.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        s.commands.push_back(c);
    }
    return s;
}

// error may be null; it is written on failure alone.
std::optional<Script> Script::fromFile(const QString& path, QString* error)
{
    const FileBytes file = ReadLocalFile(path);
    if (!file.ok()) {
        if (error)
            *error = QStringLiteral("cannot read the script %1").arg(path);
        return std::nullopt;
    }
    return parse(QString::fromUtf8(file.bytes));
}

} // namespace ombrix
