/*
 * Plays media without sound, by the clock alone: the length comes from ProbeDurationMs, and a
 * timer or a blocked clock stands for the time of playing. While a player runs, positionMs_ holds
 * where it began and startedAtMs_ when; position() adds the time since, and stop stores the sum. A
 * video window gets one still picture as play starts. SilentSound does the same for one sound at a
 * time, and SilentBackend hands its clock to both.
 */
#include "platform/SilentPlayer.h"

#include "platform/MediaProbe.h"
#include "platform/media/MediaFile.h"
#include "platform/media/VideoSurface.h"

#include <algorithm>

namespace ombrix {

SilentPlayer::SilentPlayer(const QString& name, Clock& clock, QObject* parent)
    : MediaPlayer(name, parent), clock_(clock), endTimer_(clock.createTimer(this))
{
    endTimer_->setSingleShot(true);
    connect(endTimer_, &Timer::timeout, this, &SilentPlayer::finished);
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
    // Begun at 2000 when the clock stood at 500, the position at clock time 1700 is 2000 + 1200 =
    // 3200. The length caps it, as the clock can be past the end before the timer has fired.
    return std::min(durationMs_, positionMs_ + (clock_.nowMs() - startedAtMs_));
}

void SilentPlayer::open(bool wait)
{
    if (open_) {
        reportFail(wait); // refused: the open file stays as it is
        return;
    }
    const qint64 ms = ProbeDurationMs(fileName());
    // A negative length means failure, and the player's state is left as it was.
    if (ms < 0) {
        reportFail(wait);
        return;
    }
    durationMs_ = ms;
    positionMs_ = 0;
    playing_ = false;
    markOpened();
    report(QStringLiteral("open"), wait);
}

void SilentPlayer::play(bool wait)
{
    if (!open_)
        return;
    report(QStringLiteral("play"), wait);
    if (wait) {
        // Also a play that is already running: the caller waits for its end.
        positionMs_ = position();
        const qint64 remaining = std::max<qint64>(0, durationMs_ - positionMs_);
        // A play already running has this timer set; left active, it would report a second end.
        endTimer_->stop();
        playing_ = false;
        clock_.block(remaining);
        positionMs_ = durationMs_;
        report(QStringLiteral("end"));
        return;
    }
    if (playing_)
        return;
    playing_ = true;
    startedAtMs_ = clock_.nowMs();
    showPicture();
    // After a play has run out the position stays at the end, so another play without prev lasts 0
    // ms.
    endTimer_->start(static_cast<int>(std::max<qint64>(0, durationMs_ - positionMs_)));
}

void SilentPlayer::stop(bool wait)
{
    if (!open_)
        return;
    if (playing_) {
        // Read while playing_ is still set; after that position() would return the old starting
        // point.
        positionMs_ = position();
        playing_ = false;
        endTimer_->stop();
    }
    report(QStringLiteral("stop"), wait);
}

void SilentPlayer::close(bool wait)
{
    if (!open_)
        return;
    endTimer_->stop();
    playing_ = false;
    open_ = false;
    positionMs_ = 0;
    delete surface_;
    report(QStringLiteral("close"), wait);
}

void SilentPlayer::prev(bool wait)
{
    if (!open_)
        return;
    positionMs_ = 0;
    if (playing_) {
        startedAtMs_ = clock_.nowMs();
        // The whole length again, as the position is back at 0. A stopped player only has its
        // position moved.
        endTimer_->start(static_cast<int>(durationMs_));
    }
    report(QStringLiteral("prev"), wait);
}

void SilentPlayer::showPicture()
{
    QWidget* window = videoWindow();
    if (!window)
        return;
    media::MediaFile file;
    if (!file.open(fileName(), media::PcmFormat{}, true) || !file.decodesPictures())
        return;
    // The last picture that starts at or before the position, decoded from the file's start.
    QImage picture;
    bool past = false;
    while (!past && file.step()) {
        for (auto& frames = file.frames(); !frames.empty(); frames.pop_front()) {
            media::VideoFrame& f = frames.front();
            if (!past && (picture.isNull() || f.ptsMs <= positionMs_))
                picture = file.toImage(f.frame);
            // With frames at 0, 40 and 80 ms and position 50, the frame at 80 ends the search and
            // the one at 40 is shown. When even the first frame starts later than the position,
            // that one is shown.
            past = past || f.ptsMs >= positionMs_;
            // Frames left in the queue after the search has ended are released as well.
            media::MediaFile::release(f);
        }
    }
    if (picture.isNull())
        return;
    if (!surface_)
        surface_ = new media::VideoSurface(window);
    surface_->showFrame(picture);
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
    connect(timer_, &Timer::timeout, this,
            [this] { report(QStringLiteral("end"), spelt_, false); });
}

void SilentSound::play(const QString& file, const QString& spelt)
{
    // Comes before spelt_ changes, so that a sound cut off here is reported under its own name.
    stop();
    spelt_ = spelt.isEmpty() ? file : spelt;
    const qint64 ms = ProbeDurationMs(file);
    if (ms < 0) {
        report(QStringLiteral("fail"), spelt_, false);
        return;
    }
    report(QStringLiteral("play"), spelt_, false);
    timer_->start(static_cast<int>(ms));
}

void SilentSound::stop()
{
    // A sound that has run out has no active timer, so no stop follows its end.
    if (!timer_->isActive())
        return;
    timer_->stop();
    report(QStringLiteral("stop"), spelt_, false);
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
