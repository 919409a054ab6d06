#pragma once

#include "platform/MediaPlayer.h"
#include "platform/media/FrameSlot.h"
#include "platform/media/PlaybackWorker.h"

#include <QPointer>

class QThread;

namespace ombrix::media {

class VideoSurface;

// A media player on the FFmpeg libraries. Commands run on the calling (interface) thread and
// hand the work to the player's own thread; Open, Stop, Close and Prev return once done,
// Play at once or, with wait, at the end of the file. The wait blocks the thread
// without running its event loop, so no user input is handled meanwhile.
class FfmpegPlayer : public MediaPlayer {
    Q_OBJECT
public:
    static constexpr int ModeNotReady = 524;
    static constexpr int ModePlaying = 526;

    explicit FfmpegPlayer(const QString& name, QObject* parent = nullptr);
    ~FfmpegPlayer() override;

    int mode() const override;
    qint64 position() const override;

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

    PlayerShared shared_;
    FrameSlot frames_;
    QThread* thread_ = nullptr;
    PlaybackWorker* worker_ = nullptr;
    QPointer<VideoSurface> surface_;
    bool playing_ = false;
    int playGeneration_ = 0;
    int reportedGeneration_ = 0;
};

} // namespace ombrix::media
