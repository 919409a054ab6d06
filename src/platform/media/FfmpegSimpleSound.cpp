/*
 * Plays one sound at a time on an FfmpegPlayer and passes on its media events. Each play stops and
 * closes the last sound first, because the player refuses to open over an open file.
 */
#include "platform/media/FfmpegSimpleSound.h"

#include "platform/media/FfmpegPlayer.h"

namespace ombrix::media {

FfmpegSimpleSound::FfmpegSimpleSound(QObject* parent)
    : SimpleSound(parent), player_(new FfmpegPlayer(QStringLiteral("simple"), this))
{
    connect(player_, &MediaPlayer::mediaEvent, this, &SimpleSound::mediaEvent);
}

void FfmpegSimpleSound::play(const QString& file, const QString& spelt)
{
    stop();
    player_->setFileName(file, spelt);
    player_->command(MediaCommand::Open);
    player_->command(MediaCommand::Play);
}

void FfmpegSimpleSound::stop()
{
    player_->command(MediaCommand::Stop);
    player_->command(MediaCommand::Close);
}

} // namespace ombrix::media
