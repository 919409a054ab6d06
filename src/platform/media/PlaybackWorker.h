#pragma once

#include "platform/media/AudioOut.h"
#include "platform/media/MediaFile.h"

#include <QAudioDevice>
#include <QObject>
#include <QSize>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

class QTimer;

namespace ombrix::media {

class FrameSlot;

// What the user-interface side of a player reads while the worker plays.
struct PlayerShared {
    std::atomic<qint64> positionMs{0};
    std::atomic<int> endedGeneration{0};
    // Steady-clock nanoseconds of the last "Play" and of its first sound or picture given out.
    std::atomic<qint64> playRequestedNs{0};
    std::atomic<qint64> firstOutputNs{0};
    std::mutex mutex;
    std::condition_variable ended;
};

qint64 steadyNs();

// Plays one file on the player's own thread: decodes ahead, feeds the sound output and hands
// pictures over as they fall due. Its clock starts with the first sound or picture given out;
// while a device plays the sound, the clock is what the device has played, so pictures keep
// with what is heard. Without a device, or with one that is stuck, it is the steady clock, so
// a sound ends on time whether or not a device plays it. Every method but the constructor runs
// on the worker thread.
class PlaybackWorker : public QObject {
    Q_OBJECT
public:
    PlaybackWorker(PlayerShared* shared, FrameSlot* frames);
    ~PlaybackWorker() override;

    bool openFile(const QString& path, const QAudioDevice& device, const PcmFormat& pcm,
                  bool pictures, QSize* videoSize);
    void play(int generation);
    void stop();
    void rewind();
    void closeFile();
    void shutdown();

signals:
    // The play of this generation reached the end of the file.
    void finished(int generation);

private:
    void tick();
    qint64 nowUs() const;
    void decodeAhead(qint64 untilUs);
    bool readyToStart() const;
    void feedAudio(qint64 nowUs);
    void writeToDevice();
    void drain();
    void padWithSilence();
    bool soundToDevice() const;
    qint64 tailUs() const;
    void followDevice();
    qint64 nextTickUs(qint64 nowUs) const;
    void presentVideo(qint64 nowUs);
    void finish();
    qint64 frameAt(qint64 us) const;
    void publishPosition();

    PlayerShared* shared_;
    FrameSlot* frames_;
    QTimer* timer_;
    MediaFile file_;
    std::unique_ptr<AudioOut> out_;
    QString deviceId_;
    PcmFormat outFormat_;
    bool outForDevice_ = false;

    QString path_;
    bool pictures_ = false;
    bool open_ = false;
    bool playing_ = false;
    bool clockRunning_ = false;
    bool padded_ = false;
    bool draining_ = false; // played to the end; the device still takes the rest
    int generation_ = 0;
    qint64 positionUs_ = 0;  // where the clock stands while stopped, or started from
    qint64 wallStartNs_ = 0; // steady time at which the clock started from positionUs_
    qint64 clockStartNs_ = 0; // steady time at which the clock of this play started
    qint64 sinkFrame_ = 0;   // next sound frame to hand to the device
    qint64 padFrames_ = 0;   // silence handed over after the last sound frame
    qint64 playStartUs_ = 0; // where the current play started
    bool followingDevice_ = false;
};

} // namespace ombrix::media
