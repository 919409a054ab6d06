/*
 * Connects a media player's signals to the shell's event log and hands players the real paths of
 * their files. Media events also keep the shell's video-playing flag up to date, which InputWatch
 * relies on to hold back the idle reset. Wire each player once: a second call would connect it
 * again and log its events twice.
 */
#include "app/PlayerTrace.h"

#include "app/Shell.h"
#include "platform/MediaPlayer.h"

namespace ombrix {

namespace {
const QString VideoPlayerName = QStringLiteral("AVI");
} // namespace

void WirePlayerToTrace(Shell& shell, MediaSource& player)
{
    // The shell is the connection's context, so Qt drops the connection when the shell is
    // destroyed and the captured reference is not used after that.
    QObject::connect(
        &player, &MediaSource::mediaEvent, &shell,
        [&shell](const QString& name, const QString& op, const QString& file, bool wait) {
            // Other players never touch the flag, and an operation not listed here leaves it as it
            // was.
            if (name == VideoPlayerName) {
                // A video keeps the catalogue awake only while it plays.
                if (op == QLatin1String("play"))
                    shell.setVideoPlaying(true);
                else if (op == QLatin1String("stop") || op == QLatin1String("end") ||
                         op == QLatin1String("close") || op == QLatin1String("fail"))
                    shell.setVideoPlaying(false);
            }
            shell.event(QStringLiteral("media"),
                        {{QStringLiteral("player"), name},
                         {QStringLiteral("op"), op},
                         {QStringLiteral("file"), shell.relativeName(file)},
                         {QStringLiteral("wait"), wait}});
        });
    QObject::connect(&player, &MediaSource::mediaError, &shell,
                     [&shell](const QString&, const QString& text) {
                         shell.event(QStringLiteral("error"), {{QStringLiteral("text"), text}});
                     });
}

// A path that does not resolve is passed on as it stands, so the result is empty only if
// contentPath is.
QString PlayerFile(const Shell& shell, const QString& contentPath)
{
    const QString real = shell.resolve(contentPath);
    return real.isEmpty() ? contentPath : real;
}

void SetPlayerFile(const Shell& shell, MediaPlayer& player, const QString& contentPath)
{
    // The player gets both spellings: the resolved file first, then the catalogue's own path.
    player.setFileName(PlayerFile(shell, contentPath), contentPath);
}

} // namespace ombrix
