#pragma once

#include "platform/Clock.h"
#include "platform/MediaPlayer.h"

#include <QPointer>

namespace ombrix::media {
class VideoSurface;
}

namespace ombrix {

// A player that decodes no sound: Open probes the file's length, Play runs a timer on the
// clock for that length and then reports the end. It serves where no sound should be
// heard (scripted runs in virtual time) and behaves like a real player in every state a
// caller can observe. Given a video window, a play shows the picture where it starts, so
// that screenshots of a scripted run show the video.
class SilentPlayer : public MediaPlayer {
    Q_OBJECT
public:
    SilentPlayer(const QString& name, Clock& clock, QObject* parent = nullptr);

    int mode() const override;
    qint64 position() const override;

    qint64 durationMs() const { return durationMs_; }
    bool isPlaying() const { return playing_; }

    static constexpr int ModePlaying = 526;
    static constexpr int ModeNotOpen = 0;

private:
    void open(bool wait) override;
    void play(bool wait) override;
    void prev(bool wait) override;
    void stop(bool wait) override;
    void close(bool wait) override;
    void finished();
    void showPicture();

    Clock& clock_;
    QPointer<media::VideoSurface> surface_;
    Timer* endTimer_;
    qint64 durationMs_ = 0;
    qint64 positionMs_ = 0; // position when last stopped or started
    qint64 startedAtMs_ = 0;
    bool playing_ = false;
};

// The simple wave call on the same principle.
class SilentSound : public SimpleSound {
    Q_OBJECT
public:
    SilentSound(Clock& clock, QObject* parent = nullptr);
    void play(const QString& file, const QString& spelt = QString()) override;
    void stop() override;
    bool isPlaying() const { return timer_->isActive(); }

private:
    Clock& clock_;
    Timer* timer_;
    QString spelt_;
};

class SilentBackend : public MediaBackend {
public:
    explicit SilentBackend(Clock& clock);
    ~SilentBackend() override;
    MediaPlayer* createPlayer(const QString& name, QObject* parent) override;
    SimpleSound* simpleSound() override { return sound_; }

private:
    Clock& clock_;
    SilentSound* sound_;
};

} // namespace ombrix
