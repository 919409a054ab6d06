#pragma once

#include "platform/MediaPlayer.h"

namespace ombrix::media {

class FfmpegPlayer;

// The simple asynchronous wave call, on a player of its own ("simple" in traces).
class FfmpegSimpleSound : public SimpleSound {
    Q_OBJECT
public:
    explicit FfmpegSimpleSound(QObject* parent = nullptr);

    void play(const QString& file, const QString& spelt = QString()) override;
    void stop() override;

private:
    FfmpegPlayer* player_;
};

} // namespace ombrix::media
