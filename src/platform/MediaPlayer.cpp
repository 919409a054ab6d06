/*
 * Turns command names into MediaCommand values and passes each command to the back end's virtual
 * step. Both ways in, command and commandByName, use up the pending wait flag, so it affects one
 * command only.
 */
#include "platform/MediaPlayer.h"

#include <array>
#include <utility>

namespace ombrix {

namespace {

// Serves both directions: parsing ignores case, while MediaCommandName returns exactly the
// spelling here, including the lower-case "stop" and "close".
const std::array<std::pair<MediaCommand, const char*>, 5> Names = {{
    {MediaCommand::Open, "Open"},
    {MediaCommand::Play, "Play"},
    {MediaCommand::Prev, "Prev"},
    {MediaCommand::Stop, "stop"},
    {MediaCommand::Close, "close"},
}};

} // namespace

std::optional<MediaCommand> ParseMediaCommand(const QString& name)
{
    const QString n = name.trimmed();
    for (const auto& [command, text] : Names)
        if (n.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return command;
    return std::nullopt;
}

QString MediaCommandName(MediaCommand command)
{
    for (const auto& [c, text] : Names)
        if (c == command)
            return QString::fromLatin1(text);
    return {};
}

void MediaPlayer::command(MediaCommand command)
{
    // Taken before the step runs, so a command issued from inside that step does not inherit the
    // wait.
    const bool wait = takeWait();
    switch (command) {
    case MediaCommand::Open:
        open(wait);
        break;
    case MediaCommand::Play:
        play(wait);
        break;
    case MediaCommand::Prev:
        prev(wait);
        break;
    case MediaCommand::Stop:
        stop(wait);
        break;
    case MediaCommand::Close:
        close(wait);
        break;
    }
}

bool MediaPlayer::commandByName(const QString& name)
{
    const std::optional<MediaCommand> c = ParseMediaCommand(name);
    if (!c) {
        // The wait asked for belonged to this command; it must not fall to the next one.
        takeWait();
        emit mediaError(this->name(),
                        QStringLiteral("%1: unknown media command \"%2\"").arg(this->name(), name));
        return false;
    }
    // The flag is left for command to take; taking it here as well would lose the wait.
    command(*c);
    return true;
}

} // namespace ombrix
