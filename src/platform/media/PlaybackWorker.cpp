#include "platform/media/PlaybackWorker.h"

#include "platform/media/FrameSlot.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace ombrix::media {

namespace {

// The worker wakes when a picture falls due, when the device has room for more sound, and
// at the end; never sooner than MinTickMs apart, never more than MaxTickMs.
constexpr int TickMs = 10;
constexpr qint64 MinTickUs = 2'000;
constexpr qint64 MaxTickUs = 40'000;
// A device buffer takes this long to run low enough to be worth topping up.
constexpr qint64 RefillUs = 80'000;
// Sound decoded ahead of the clock; what goes to the device ahead is bounded by its buffer.
constexpr qint64 DecodeAheadUs = 500'000;
// How long a device takes to play out what it holds once it has the last sample, when the
// clock cannot follow what it has played.
constexpr qint64 DeviceTailUs = 100'000;
// A device whose played time has not moved for this long is taken as stuck: the clock then
// runs on its own, so that a sound still ends on time. A stream that has just started may
// wait on the sound server for longer; that is allowed once for each device.
constexpr DeviceStall DeviceStallLimits{300, 2'000, 2'500};
// Bounds on what is decoded ahead, whatever the interleaving of the file.
constexpr size_t MaxQueuedPictures = 48;
constexpr qint64 MaxQueuedSoundMs = 10'000;
// A tick decodes for at most this long, so that feeding and pictures keep their rhythm.
constexpr qint64 DecodeBudgetMs = 30;

} // namespace

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

PlaybackWorker::PlaybackWorker(PlayerShared* shared, FrameSlot* frames)
    : shared_(shared), frames_(frames), timer_(new QTimer(this))
{
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(TickMs);
    connect(timer_, &QTimer::timeout, this, &PlaybackWorker::tick);
}

PlaybackWorker::~PlaybackWorker() = default;

bool PlaybackWorker::openFile(const QString& path, const QAudioDevice& device, const PcmFormat& pcm,
                              bool pictures, QSize* videoSize)
{
    closeFile();
    // One output a player, kept across files; made again when the device changed or failed.
    const QString id = QString::fromUtf8(device.id());
    bool wantDevice = !device.isNull();
    if (!out_ || id != deviceId_ || (wantDevice && (out_->isSilent() || !outForDevice_)) ||
        pcm != outFormat_) {
        out_.reset();
        out_ = std::make_unique<AudioOut>(device, pcm);
        deviceId_ = id;
        outFormat_ = pcm;
        outForDevice_ = wantDevice;
    }
    if (!file_.open(path, pcm, pictures))
        return false;
    path_ = path;
    pictures_ = pictures;
    open_ = true;
    if (videoSize)
        *videoSize = file_.hasVideo() ? file_.videoSize() : QSize();
    return true;
}

void PlaybackWorker::play(int generation)
{
    generation_ = generation;
    if (playing_)
        return;
    if (!open_) {
        finish();
        return;
    }
    playing_ = true;
    clockRunning_ = false;
    padded_ = false;
    // A play from the end while the last one is still draining goes on feeding that sound.
    if (!draining_) {
        sinkFrame_ = frameAt(positionUs_);
        padFrames_ = 0;
        // Every sound starts on a fresh stream. A stream that ran dry after the last sound
        // keeps a played time that the sink moves on by the clock while nothing plays, so
        // new sound on it would read as heard the moment it is handed over.
        if (out_)
            out_->reset();
    }
    draining_ = false;
    playStartUs_ = positionUs_;
    followingDevice_ = false;
    tick();
    if ((playing_ || draining_) && !timer_->isActive())
        timer_->start(TickMs);
}

void PlaybackWorker::stop()
{
    draining_ = false;
    if (!playing_) {
        // Silences the tail that the device may still be playing after the end.
        timer_->stop();
        if (out_)
            out_->reset();
        return;
    }
    positionUs_ = nowUs();
    playing_ = false;
    clockRunning_ = false;
    timer_->stop();
    if (out_)
        out_->reset();
    publishPosition();
}

void PlaybackWorker::rewind()
{
    if (!open_)
        return;
    // Opening the file again is the one way back to its start that every format takes.
    bool wasPlaying = playing_;
    timer_->stop();
    // The tail of a finished sound plays on (a click rewound right after its end); a sound
    // still playing, or not yet handed over in full, is cut.
    if (out_ && (wasPlaying || draining_))
        out_->reset();
    playing_ = false;
    draining_ = false;
    file_.close();
    positionUs_ = 0;
    sinkFrame_ = 0;
    publishPosition();
    if (!file_.open(path_, outFormat_, pictures_)) {
        open_ = false;
        if (wasPlaying)
            finish();
        return;
    }
    if (wasPlaying)
        play(generation_);
}

void PlaybackWorker::closeFile()
{
    stop();
    file_.close();
    open_ = false;
    positionUs_ = 0;
    sinkFrame_ = 0;
    publishPosition();
}

void PlaybackWorker::shutdown()
{
    closeFile();
    out_.reset();
}

qint64 PlaybackWorker::nowUs() const
{
    if (!clockRunning_)
        return positionUs_;
    return positionUs_ + (steadyNs() - wallStartNs_) / 1000;
}

qint64 PlaybackWorker::frameAt(qint64 us) const
{
    return us * outFormat_.sampleRate / 1'000'000;
}

void PlaybackWorker::tick()
{
    if (!playing_) {
        if (draining_)
            drain();
        return;
    }
    decodeAhead(nowUs() + DecodeAheadUs);
    if (!clockRunning_) {
        if (!readyToStart())
            return;
        clockRunning_ = true;
        wallStartNs_ = steadyNs();
        clockStartNs_ = wallStartNs_;
        shared_->firstOutputNs = wallStartNs_;
    }
    feedAudio(nowUs());
    followDevice();
    const qint64 now = nowUs();
    presentVideo(now);
    const qint64 endUs = file_.endMs() * 1000;
    if (file_.atEnd() && now >= endUs + tailUs()) {
        finish();
        return;
    }
    // The position only moves forward, whatever small steps back the device's count takes.
    const qint64 positionMs = std::min(now, std::max(endUs, positionUs_)) / 1000;
    shared_->positionMs = std::max<qint64>(shared_->positionMs, positionMs);
    // Rounded up: a tick that came a fraction early would find nothing due and wait a whole
    // MinTickUs more, so that an end (a blocking click's) was seen up to 2 ms late.
    timer_->start(int((nextTickUs(now) + 999) / 1000));
}

qint64 PlaybackWorker::nextTickUs(qint64 now) const
{
    if (!clockRunning_)
        return TickMs * 1000;
    qint64 wait = MaxTickUs;
    if (file_.decodesPictures() && !file_.frames().empty())
        wait = std::min(wait, file_.frames().front().ptsMs * 1000 - now);
    if (!file_.atEnd() && file_.bufferedUntilMs() * 1000 < now + DecodeAheadUs / 2)
        wait = std::min<qint64>(wait, TickMs * 1000); // decoding has fallen behind
    if (soundToDevice())
        wait = std::min(wait, RefillUs);
    wait = std::clamp(wait, MinTickUs, MaxTickUs);
    // The end is kept to the millisecond, however near it is.
    if (file_.atEnd())
        wait = std::clamp<qint64>(file_.endMs() * 1000 + tailUs() - now, 0, wait);
    return wait;
}

void PlaybackWorker::followDevice()
{
    // The clock is what the listener hears: the sound handed to the device less what it
    // still holds. Pictures follow it, so they wait for a device that is slow to start
    // and keep pace with one whose rate drifts.
    followingDevice_ = soundToDevice() && out_->isFlowing(steadyNs(), DeviceStallLimits);
    if (!followingDevice_)
        return;
    const qint64 handedUs = (sinkFrame_ + padFrames_) * 1'000'000 / outFormat_.sampleRate;
    const qint64 now = steadyNs();
    const qint64 elapsedUs = (now - clockStartNs_) / 1000;
    // Nothing is heard faster than it plays: a server that estimates its played time between
    // its reports can run a few milliseconds ahead, which would end a short click early.
    positionUs_ = std::clamp(handedUs - out_->queuedUs(), playStartUs_, playStartUs_ + elapsedUs);
    if (!file_.decodesPictures()) {
        // A sound has no pictures to keep in step: it never lags the time it has been
        // playing by more than the device can hold, whatever the device says it has played.
        // A sound server that has just started reports next to nothing played for a second
        // or so while the sound is heard.
        positionUs_ = std::max(positionUs_, playStartUs_ + elapsedUs - DeviceBufferMs * 1000);
    }
    wallStartNs_ = now;
}

bool PlaybackWorker::soundToDevice() const
{
    return file_.hasAudio() && out_ && !out_->isSilent();
}

qint64 PlaybackWorker::tailUs() const
{
    // A device whose played time the clock follows has played out once the clock is at the
    // end; one that the clock cannot follow is given time to play out its buffer.
    return soundToDevice() && !followingDevice_ ? DeviceTailUs : 0;
}

void PlaybackWorker::decodeAhead(qint64 untilUs)
{
    QElapsedTimer budget;
    budget.start();
    const qint64 maxSoundFrames = frameAt(MaxQueuedSoundMs * 1000);
    while (!file_.atEnd()) {
        // Pictures read ahead with the sound are decoded shortly before they are due.
        if (!file_.picturesToDecode()) {
            if (file_.bufferedUntilMs() * 1000 >= untilUs)
                break;
            if (file_.frames().size() >= MaxQueuedPictures ||
                file_.pcmEnd() - file_.pcmBase() >= maxSoundFrames)
                break;
        }
        file_.step();
        if (budget.elapsed() >= DecodeBudgetMs)
            break;
    }
}

bool PlaybackWorker::readyToStart() const
{
    // The clock starts with the first sound or picture that goes out, so that the position
    // stays at the start until playback has really begun.
    if (file_.atEnd())
        return true;
    if (file_.hasAudio() && file_.pcmEnd() > frameAt(positionUs_))
        return true;
    if (file_.decodesPictures())
        return !file_.frames().empty();
    return !file_.hasAudio() && file_.bufferedUntilMs() * 1000 > positionUs_;
}

void PlaybackWorker::feedAudio(qint64 now)
{
    if (!file_.hasAudio())
        return;
    const qint64 clockFrame = frameAt(now);
    if (!soundToDevice()) {
        file_.dropPcmBefore(clockFrame);
        return;
    }
    // The device plays every sample at its own pace; the clock only says when the sound ends.
    file_.dropPcmBefore(std::min(clockFrame, sinkFrame_));
    writeToDevice();
}

void PlaybackWorker::writeToDevice()
{
    const int bpf = outFormat_.bytesPerFrame();
    sinkFrame_ = std::max(sinkFrame_, file_.pcmBase());
    const qint64 pending = (file_.pcmEnd() - sinkFrame_) * bpf;
    if (pending > 0) {
        const qint64 bytes = std::min(pending, out_->bytesFree());
        if (bytes > 0) {
            const char* from = file_.pcm().constData() + (sinkFrame_ - file_.pcmBase()) * bpf;
            sinkFrame_ += out_->write(from, bytes) / bpf;
        }
    }
    if (file_.atEnd() && sinkFrame_ >= file_.pcmEnd())
        padWithSilence();
}

void PlaybackWorker::drain()
{
    if (!soundToDevice()) {
        draining_ = false;
        timer_->stop();
        return;
    }
    writeToDevice();
    if (padded_) {
        draining_ = false;
        timer_->stop();
    }
}

void PlaybackWorker::padWithSilence()
{
    // The device holds a stream back until its buffer is full, which the end of a sound
    // never fills: fill it once, after the last sample, with silence.
    if (padded_ || !soundToDevice())
        return;
    padded_ = true;
    qint64 bytes = out_->bytesFree();
    if (bytes > 0 && bytes < (1 << 22))
        padFrames_ += out_->write(QByteArray(int(bytes), '\0').constData(), bytes) /
                      outFormat_.bytesPerFrame();
}

void PlaybackWorker::presentVideo(qint64 now)
{
    if (!file_.decodesPictures())
        return;
    auto& queue = file_.frames();
    const qint64 nowMs = now / 1000;
    // Show the latest picture that is due; earlier ones are late and are dropped unseen.
    if (queue.empty() || queue.front().ptsMs > nowMs)
        return;
    while (queue.size() > 1 && queue[1].ptsMs <= nowMs) {
        MediaFile::release(queue.front());
        queue.pop_front();
    }
    VideoFrame due = queue.front();
    queue.pop_front();
    frames_->post(file_.toImage(due.frame));
    MediaFile::release(due);
}

void PlaybackWorker::finish()
{
    playing_ = false;
    clockRunning_ = false;
    if (open_) {
        // An ended sound is at its end, however far past it the last tick looked.
        positionUs_ = file_.endMs() * 1000;
        // The last picture stays on show.
        auto& queue = file_.frames();
        if (!queue.empty()) {
            frames_->post(file_.toImage(queue.back().frame));
            while (!queue.empty()) {
                MediaFile::release(queue.front());
                queue.pop_front();
            }
        }
    }
    // A device that has not taken all of the sound yet gets the rest; commands cut it.
    draining_ = open_ && soundToDevice() && !padded_;
    if (draining_)
        timer_->start(TickMs);
    else
        timer_->stop();
    publishPosition();
    {
        std::lock_guard lock(shared_->mutex);
        shared_->endedGeneration = generation_;
    }
    shared_->ended.notify_all();
    emit finished(generation_);
}

void PlaybackWorker::publishPosition()
{
    shared_->positionMs = positionUs_ / 1000;
}

} // namespace ombrix::media
