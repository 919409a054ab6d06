#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ombrix {

// One line of an automation script: the verb, its words, and the raw rest of the line
// after the verb (for commands whose last argument is free text).
struct ScriptCommand {
    int line = 0;
    QString verb;
    QStringList args;
    QString rest;
};

// A script: one command a line; "#" starts a comment (for type and choose, whose text may
// hold "#", only at the start of the line).
struct Script {
    std::vector<ScriptCommand> commands;
    // Read from standard input, a line whenever the commands so far have run: a driver can
    // choose each step from what the last dump showed. The end of the input ends the script.
    bool fromInput = false;

    static Script parse(const QString& text);
    static std::optional<Script> fromFile(const QString& path, QString* error);
};

} // namespace ombrix
