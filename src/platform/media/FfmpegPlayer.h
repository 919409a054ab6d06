#pragma once

#include "platform/MediaPlayer.h"
#include "platform/media/FrameSlot.h"
#include "platform/media/PlaybackWorker.h"

#include <QAudioDevice>
#include <QPointer>
#include <QSize>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace ombrix::media {

class VideoSurface;

// A thread that players run their work on. It runs while anything holds it: its player, and
// the back end for the next player of the same name, which then starts work at once instead of
// waiting for a new thread to come up (a third of a millisecond, at every video).
class MediaThread {
public:
    explicit MediaThread(const QString& name);
    ~MediaThread();
    MediaThread(const MediaThread&) = delete;
    MediaThread& operator=(const MediaThread&) = delete;

    QThread* thread() const { return thread_; }
    // Runs the job on the thread and returns once it has run.
    void runAndWait(const std::function<void()>& job);

private:
    QThread* thread_;
    QObject* context_; // lives on the thread: what jobs of the thread's own run through
};

// A media player on the FFmpeg libraries. Commands run on the calling (interface) thread and
// hand the work to the player's own thread; Open, Stop, Close and Prev return once done,
// Play at once or, with wait, at the end of the file. The wait blocks the thread
// without running its event loop, so no user input is handled meanwhile.
class FfmpegPlayer : public MediaPlayer {
    Q_OBJECT
public:
    static constexpr int ModeNotReady = 524;
    static constexpr int ModePlaying = 526;

    // Runs on thread, or on a thread of its own when none is given.
    explicit FfmpegPlayer(const QString& name, QObject* parent = nullptr,
                          std::shared_ptr<MediaThread> thread = nullptr);
    ~FfmpegPlayer() override;

    int mode() const override;
    qint64 position() const override;
    void prepareOpen() override;

    // Nanoseconds from the last "Play" to its first sound or picture going out; -1 before.
    qint64 lastStartDelayNs() const;
    // The widget that shows the picture inside the video window, while a video is open.
    QWidget* videoSurface() const;

private:
    void open(bool wait) override;
    void play(bool wait) override;
    void prev(bool wait) override;
    void stop(bool wait) override;
    void close(bool wait) override;
    void ensureWorker();
    void runOnWorker(const std::function<void()>& job);
    // Hands the job to the worker's thread and returns at once; jobs run in the order given.
    void postToWorker(std::function<void()> job);
    void onFinished(int generation);
    bool ended() const;

    // What an Open would open now, and what the worker made of it.
    struct OpenRequest {
        QAudioDevice device;
        PcmFormat pcm;
        QString path;
        bool pictures = false;
        bool ok = false;
        QSize size;
        bool sameAs(const OpenRequest& o) const
        {
            return device.id() == o.device.id() && pcm == o.pcm && path == o.path &&
                   pictures == o.pictures;
        }
        // On the worker's thread: opens the file and keeps what came of it.
        void runOn(PlaybackWorker& w) { ok = w.openFile(path, device, pcm, pictures, &size); }
    };
    OpenRequest openRequest() const;
    // An open that prepareOpen handed to the worker; the worker fills it in before any later
    // job runs, and then says it is done.
    struct PreparedOpen {
        OpenRequest request;
        std::atomic<bool> done{false};
    };
    std::shared_ptr<PreparedOpen> prepared_;

    PlayerShared shared_;
    FrameSlot frames_;
    std::shared_ptr<MediaThread> thread_;
    PlaybackWorker* worker_ = nullptr;
    QPointer<VideoSurface> surface_;
    bool playing_ = false;
    int playGeneration_ = 0;
    int reportedGeneration_ = 0;
};

} // namespace ombrix::media
