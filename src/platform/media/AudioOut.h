#pragma once

#include "platform/media/MediaFile.h"

#include <QAudioDevice>
#include <QtGlobal>

class QAudioSink;
class QIODevice;

namespace ombrix::media {

// What the device is asked to hold ahead of what it plays.
constexpr int DeviceBufferMs = 300;

// When a device whose played time does not move is taken as stuck: after stallMs, or after
// startStallMs within the first startMs of a stream, until the device has once been stuck.
struct DeviceStall {
    int stallMs;
    int startStallMs;
    int startMs;
};

// The PCM format to decode into for a device: its own rate, at most two channels, 16-bit when
// it takes that. A null device (no sound output) gets a plain 44.1 kHz stereo format.
PcmFormat pcmFormatFor(const QAudioDevice& device);

// The sound output of one player. It only makes the sound: when a sound has ended is decided
// by the player's own clock. With no device, or once the device has failed, it is silent and
// takes every sample, so sounds still end on time.
class AudioOut {
public:
    AudioOut(const QAudioDevice& device, const PcmFormat& format);
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    bool isSilent() const { return sink_ == nullptr; }

    // How many bytes the device takes now (unbounded when silent).
    qint64 bytesFree();
    // Hands bytes to the device; returns how many it took (all of them when silent).
    qint64 write(const char* data, qint64 bytes);
    // Drops what the device still holds, for a stop or a jump.
    void reset();

    // How much of what was handed over the device has not played yet, and whether it is
    // playing at all: the played time it reports has moved recently enough before nowNs
    // (steady-clock nanoseconds).
    qint64 queuedUs() const;
    bool isFlowing(qint64 nowNs, const DeviceStall& limits);

private:
    bool ensureStarted();
    void fail();

    qint64 playedUs() const;

    QAudioSink* sink_ = nullptr;
    QIODevice* io_ = nullptr;
    PcmFormat format_;
    qsizetype bufferBytes_ = 0;
    // Since the last start: bytes handed over, and the device's played time at the start.
    qint64 writtenBytes_ = 0;
    qint64 playedBaseUs_ = 0;
    qint64 lastPlayedUs_ = -1;
    qint64 lastProgressNs_ = 0;
    qint64 startNs_ = 0;
    bool stuckBefore_ = false;
};

} // namespace ombrix::media
