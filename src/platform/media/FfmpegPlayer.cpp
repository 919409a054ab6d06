#include "platform/media/FfmpegPlayer.h"

#include "platform/media/VideoSurface.h"

#include <QMediaDevices>
#include <QThread>

#include <utility>

namespace ombrix::media {

MediaThread::MediaThread(const QString& name) : thread_(new QThread), context_(new QObject)
{
    thread_->setObjectName(name);
    context_->moveToThread(thread_);
    thread_->start();
}

MediaThread::~MediaThread()
{
    thread_->quit();
    thread_->wait();
    delete context_;
    delete thread_;
}

void MediaThread::runAndWait(const std::function<void()>& job)
{
    QMetaObject::invokeMethod(context_, job, Qt::BlockingQueuedConnection);
}

FfmpegPlayer::FfmpegPlayer(const QString& name, QObject* parent,
                           std::shared_ptr<MediaThread> thread)
    : MediaPlayer(name, parent), thread_(std::move(thread))
{
}

FfmpegPlayer::~FfmpegPlayer()
{
    if (!worker_)
        return;
    runOnWorker([this] { worker_->shutdown(); });
    // The worker goes on its own thread, which may go on running for another player.
    thread_->runAndWait([w = worker_] { delete w; });
    delete surface_;
}

void FfmpegPlayer::ensureWorker()
{
    if (worker_)
        return;
    if (!thread_)
        thread_ = std::make_shared<MediaThread>(QStringLiteral("media ") + name());
    worker_ = new PlaybackWorker(&shared_, &frames_);
    worker_->moveToThread(thread_->thread());
    connect(worker_, &PlaybackWorker::finished, this, &FfmpegPlayer::onFinished,
            Qt::QueuedConnection);
}

void FfmpegPlayer::runOnWorker(const std::function<void()>& job)
{
    // Returns only once the job has run, so callers may capture locals by reference. Called from
    // the worker's own thread it would deadlock.
    QMetaObject::invokeMethod(worker_, job, Qt::BlockingQueuedConnection);
}

void FfmpegPlayer::postToWorker(std::function<void()> job)
{
    QMetaObject::invokeMethod(worker_, std::move(job), Qt::QueuedConnection);
}

bool FfmpegPlayer::ended() const
{
    return shared_.endedGeneration.load() >= playGeneration_;
}

int FfmpegPlayer::mode() const
{
    if (!open_)
        return ModeNotReady;
    if (playing_ && !ended())
        return ModePlaying;
    return ModeStopped;
}

qint64 FfmpegPlayer::position() const
{
    return open_ ? shared_.positionMs.load() : 0;
}

qint64 FfmpegPlayer::lastStartDelayNs() const
{
    qint64 requested = shared_.playRequestedNs.load();
    qint64 first = shared_.firstOutputNs.load();
    return requested > 0 && first >= requested ? first - requested : -1;
}

QWidget* FfmpegPlayer::videoSurface() const
{
    return surface_;
}

FfmpegPlayer::OpenRequest FfmpegPlayer::openRequest() const
{
    OpenRequest r;
    r.device = QMediaDevices::defaultAudioOutput();
    r.pcm = pcmFormatFor(r.device);
    r.path = fileName();
    r.pictures = videoWindow() != nullptr;
    return r;
}

void FfmpegPlayer::prepareOpen()
{
    if (open_ || prepared_)
        return;
    ensureWorker();
    prepared_ = std::make_shared<PreparedOpen>();
    prepared_->request = openRequest();
    postToWorker([w = worker_, p = prepared_] {
        p->request.runOn(*w);
        p->done.store(true, std::memory_order_release);
    });
}

void FfmpegPlayer::open(bool wait)
{
    if (open_) {
        reportFail(wait); // refused: the open file stays as it is
        return;
    }
    ensureWorker();
    const std::shared_ptr<PreparedOpen> prepared = std::exchange(prepared_, nullptr);
    OpenRequest r = openRequest();
    if (prepared && prepared->request.sameAs(r)) {
        if (!prepared->done.load(std::memory_order_acquire))
            runOnWorker([] {}); // the prepared open has run once this has
        r = prepared->request;
    } else {
        // Another file, device or window than prepared: this one, and the prepared file goes.
        runOnWorker([&] { r.runOn(*worker_); });
    }
    if (!r.ok) {
        reportFail(wait);
        return;
    }
    markOpened();
    playing_ = false;
    QWidget* window = videoWindow();
    if (window && r.size.isValid()) {
        surface_ = new VideoSurface(window);
        connect(&frames_, &FrameSlot::frameReady, surface_, &VideoSurface::showFrame);
    }
    report(QStringLiteral("open"), wait);
}

void FfmpegPlayer::play(bool wait)
{
    if (!open_)
        return;
    report(QStringLiteral("play"), wait);
    if (!playing_ || ended()) {
        playing_ = true;
        const int generation = ++playGeneration_;
        shared_.firstOutputNs = 0;
        shared_.playRequestedNs = steadyNs();
        postToWorker([w = worker_, generation] { w->play(generation); });
    }
    if (!wait)
        return;
    const int generation = playGeneration_;
    {
        std::unique_lock lock(shared_.mutex);
        shared_.ended.wait(lock, [&] { return shared_.endedGeneration.load() >= generation; });
    }
    onFinished(generation);
}

void FfmpegPlayer::onFinished(int generation)
{
    // A late notice of a play that was stopped, closed or replaced says nothing.
    if (generation != playGeneration_ || generation <= reportedGeneration_ || !playing_)
        return;
    reportedGeneration_ = generation;
    report(QStringLiteral("end"));
}

void FfmpegPlayer::stop(bool wait)
{
    if (!open_)
        return;
    // A player that is not playing has a quiet worker (opened, stopped or rewound while
    // stopped since its last play): there is nothing to cut, and no need to wake it.
    if (playing_)
        runOnWorker([this] { worker_->stop(); });
    if (playing_ && ended())
        onFinished(playGeneration_);
    if (playing_ && !ended())
        reportedGeneration_ = playGeneration_;
    playing_ = false;
    report(QStringLiteral("stop"), wait);
}

void FfmpegPlayer::close(bool wait)
{
    if (!open_)
        return;
    if (playing_) {
        // The sound is cut before Close returns.
        runOnWorker([this] { worker_->closeFile(); });
    } else {
        // Nothing sounds: the worker lets go of the file next, before any later command.
        postToWorker([w = worker_] { w->closeFile(); });
    }
    if (playing_ && ended())
        onFinished(playGeneration_);
    reportedGeneration_ = playGeneration_;
    open_ = false;
    playing_ = false;
    frames_.clear();
    delete surface_;
    report(QStringLiteral("close"), wait);
}

void FfmpegPlayer::prev(bool wait)
{
    if (!open_)
        return;
    runOnWorker([this] { worker_->rewind(); });
    report(QStringLiteral("prev"), wait);
}

} // namespace ombrix::media
