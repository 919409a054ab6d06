#include "platform/media/FfmpegSimpleSound.h"

#include "platform/media/FfmpegPlayer.h"

namespace ombrix::media {

FfmpegSimpleSound::FfmpegSimpleSound(QObject* parent)
    : SimpleSound(parent), player_(new FfmpegPlayer(QStringLiteral("simple"), this))
{
    connect(player_, &MediaPlayer::mediaEvent, this, &SimpleSound::mediaEvent);
}

void FfmpegSimpleSound::play(const QString& path)
{
    stop();
    player_->setFileName(path);
    player_->command(QStringLiteral("open"));
    player_->command(QStringLiteral("play"));
}

void FfmpegSimpleSound::stop()
{
    player_->command(QStringLiteral("stop"));
    player_->command(QStringLiteral("close"));
}

} // namespace ombrix::media
