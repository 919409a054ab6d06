#include "platform/media/AudioOut.h"

#include <QAudioFormat>
#include <QAudioSink>

#include <algorithm>
#include <limits>

namespace ombrix::media {

namespace {

QAudioFormat toQt(const PcmFormat& pcm)
{
    QAudioFormat f;
    f.setSampleRate(pcm.sampleRate);
    f.setChannelCount(pcm.channels);
    f.setSampleFormat(pcm.floatSamples ? QAudioFormat::Float : QAudioFormat::Int16);
    return f;
}

} // namespace

PcmFormat pcmFormatFor(const QAudioDevice& device)
{
    PcmFormat pcm;
    if (device.isNull())
        return pcm;
    QAudioFormat preferred = device.preferredFormat();
    if (preferred.sampleRate() > 0)
        pcm.sampleRate = preferred.sampleRate();
    pcm.channels = preferred.channelCount() == 1 ? 1 : 2;
    pcm.floatSamples = false;
    if (!device.isFormatSupported(toQt(pcm))) {
        pcm.floatSamples = true;
        if (!device.isFormatSupported(toQt(pcm)))
            pcm.floatSamples = preferred.sampleFormat() == QAudioFormat::Float;
    }
    return pcm;
}

AudioOut::AudioOut(const QAudioDevice& device, const PcmFormat& format) : format_(format)
{
    if (device.isNull())
        return;
    sink_ = new QAudioSink(device, toQt(format));
    bufferBytes_ = qsizetype(format.sampleRate) * DeviceBufferMs / 1000 * format.bytesPerFrame();
}

AudioOut::~AudioOut()
{
    if (sink_) {
        sink_->reset();
        delete sink_;
    }
}

bool AudioOut::ensureStarted()
{
    if (!sink_)
        return false;
    if (io_ && sink_->state() != QAudio::StoppedState)
        return true;
    // Asked for again at every start: the sink keeps the size it was granted as the size to
    // ask for next time, and a server that grants less than asked (as PulseAudio does when it
    // adjusts latency) would shrink the buffer with each start until sound breaks up.
    sink_->setBufferSize(bufferBytes_);
    io_ = sink_->start();
    if (!io_) {
        fail();
        return false;
    }
    writtenBytes_ = 0;
    playedBaseUs_ = sink_->processedUSecs();
    lastPlayedUs_ = -1;
    return true;
}

void AudioOut::fail()
{
    // The device refused or broke: go on without sound rather than hold the player up.
    delete sink_;
    sink_ = nullptr;
    io_ = nullptr;
}

qint64 AudioOut::bytesFree()
{
    if (!ensureStarted())
        return std::numeric_limits<qint64>::max();
    qint64 free = sink_->bytesFree();
    return free - free % format_.bytesPerFrame();
}

qint64 AudioOut::write(const char* data, qint64 bytes)
{
    if (!ensureStarted())
        return bytes;
    qint64 n = io_->write(data, bytes);
    QAudio::Error error = sink_->error();
    if (n < 0 || error == QAudio::OpenError || error == QAudio::FatalError ||
        error == QAudio::IOError) {
        fail();
        return bytes;
    }
    writtenBytes_ += n;
    return n;
}

qint64 AudioOut::playedUs() const
{
    // The sound server's own count of the time it has played of this stream.
    return sink_ && io_ ? std::max<qint64>(0, sink_->processedUSecs() - playedBaseUs_) : 0;
}

qint64 AudioOut::queuedUs() const
{
    if (!sink_ || !io_)
        return 0;
    const qint64 writtenUs =
        writtenBytes_ / format_.bytesPerFrame() * 1'000'000 / format_.sampleRate;
    return std::max<qint64>(0, writtenUs - playedUs());
}

bool AudioOut::isFlowing(qint64 nowNs, const DeviceStall& limits)
{
    if (!sink_ || !io_)
        return false;
    const qint64 played = playedUs();
    if (played != lastPlayedUs_) {
        // A fresh start counts as moving until it has had its allowance to get going.
        if (lastPlayedUs_ < 0)
            startNs_ = nowNs;
        lastPlayedUs_ = played;
        lastProgressNs_ = nowNs;
    }
    // A sound server may hold a new stream back for a second or so; pictures wait for it
    // rather than run ahead of the sound. A device that has been stuck gets no such grace.
    const bool starting = !stuckBefore_ && nowNs - startNs_ < qint64(limits.startMs) * 1'000'000;
    const qint64 allowedNs = qint64(starting ? limits.startStallMs : limits.stallMs) * 1'000'000;
    if (nowNs - lastProgressNs_ < allowedNs)
        return true;
    stuckBefore_ = true;
    return false;
}

void AudioOut::reset()
{
    if (sink_ && io_) {
        sink_->reset();
        io_ = nullptr;
    }
}

} // namespace ombrix::media
