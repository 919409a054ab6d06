#include "platform/SilentPlayer.h"

#include "platform/MediaProbe.h"

#include <algorithm>

namespace ombrix {

SilentPlayer::SilentPlayer(const QString& name, Clock& clock, QObject* parent)
    : MediaPlayer(name, parent), clock_(clock), endTimer_(clock.createTimer(this))
{
    endTimer_->setSingleShot(true);
    connect(endTimer_, &Timer::timeout, this, &SilentPlayer::finished);
}

void SilentPlayer::command(const QString& cmd)
{
    const bool wait = takeWait();
    const QString c = cmd.trimmed().toLower();
    if (c == QLatin1String("open"))
        open();
    else if (c == QLatin1String("play"))
        play(wait);
    else if (c == QLatin1String("stop"))
        stop();
    else if (c == QLatin1String("close"))
        close();
    else if (c == QLatin1String("prev"))
        rewind();
}

int SilentPlayer::mode() const
{
    if (!open_)
        return ModeNotOpen;
    return playing_ ? ModePlaying : ModeStopped;
}

qint64 SilentPlayer::position() const
{
    if (!playing_)
        return positionMs_;
    return std::min(durationMs_, positionMs_ + (clock_.nowMs() - startedAtMs_));
}

void SilentPlayer::open()
{
    if (open_)
        return; // a second open on an open player fails and changes nothing
    const qint64 ms = ProbeDurationMs(fileName());
    if (ms < 0) {
        report(QStringLiteral("fail"));
        return;
    }
    durationMs_ = ms;
    positionMs_ = 0;
    playing_ = false;
    open_ = true;
    report(QStringLiteral("open"));
}

void SilentPlayer::play(bool wait)
{
    if (!open_ || playing_)
        return;
    report(QStringLiteral("play"), wait);
    const qint64 remaining = std::max<qint64>(0, durationMs_ - positionMs_);
    if (wait) {
        clock_.block(remaining);
        positionMs_ = durationMs_;
        report(QStringLiteral("end"));
        return;
    }
    playing_ = true;
    startedAtMs_ = clock_.nowMs();
    endTimer_->start(static_cast<int>(remaining));
}

void SilentPlayer::stop()
{
    if (!open_)
        return;
    if (playing_) {
        positionMs_ = position();
        playing_ = false;
        endTimer_->stop();
    }
    report(QStringLiteral("stop"));
}

void SilentPlayer::close()
{
    if (!open_)
        return;
    endTimer_->stop();
    playing_ = false;
    open_ = false;
    positionMs_ = 0;
    report(QStringLiteral("close"));
}

void SilentPlayer::rewind()
{
    if (!open_)
        return;
    positionMs_ = 0;
    if (playing_) {
        startedAtMs_ = clock_.nowMs();
        endTimer_->start(static_cast<int>(durationMs_));
    }
    report(QStringLiteral("prev"));
}

void SilentPlayer::finished()
{
    positionMs_ = durationMs_;
    playing_ = false;
    report(QStringLiteral("end"));
}

SilentSound::SilentSound(Clock& clock, QObject* parent)
    : SimpleSound(parent), clock_(clock), timer_(clock.createTimer(this))
{
    timer_->setSingleShot(true);
    connect(timer_, &Timer::timeout, this, [this] {
        emit mediaEvent(QStringLiteral("simple"), QStringLiteral("end"), file_, false);
    });
}

void SilentSound::play(const QString& path)
{
    stop();
    file_ = path;
    const qint64 ms = ProbeDurationMs(path);
    if (ms < 0) {
        emit mediaEvent(QStringLiteral("simple"), QStringLiteral("fail"), file_, false);
        return;
    }
    emit mediaEvent(QStringLiteral("simple"), QStringLiteral("play"), file_, false);
    timer_->start(static_cast<int>(ms));
}

void SilentSound::stop()
{
    if (!timer_->isActive())
        return;
    timer_->stop();
    emit mediaEvent(QStringLiteral("simple"), QStringLiteral("stop"), file_, false);
}

SilentBackend::SilentBackend(Clock& clock) : clock_(clock), sound_(new SilentSound(clock)) {}

SilentBackend::~SilentBackend()
{
    delete sound_;
}

MediaPlayer* SilentBackend::createPlayer(const QString& name, QObject* parent)
{
    return new SilentPlayer(name, clock_, parent);
}

} // namespace ombrix
