/*
 * Opens a file with the plain wave reader or else the codec library, and buffers what the chosen
 * source decodes in decoded_. Callers step() until enough is there, then take pictures and drop
 * used sound. Pictures taken out must be released, since VideoFrame holds a raw AVFrame pointer.
 */
#include "platform/media/MediaFile.h"

#include "platform/media/CodecLibrary.h"
#include "platform/media/PcmConverter.h"
#include "platform/media/WaveFile.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <algorithm>
#include <limits>

namespace ombrix::media {

MediaFile::MediaFile() = default;

MediaFile::~MediaFile()
{
    close();
}

bool MediaFile::open(const QString& path, const PcmFormat& pcm, bool decodePictures)
{
    close();
    pcmFormat_ = pcm;
    if (!waveConverter_ || waveConverter_->format() != pcm)
        waveConverter_ = std::make_unique<PcmConverter>(pcm);
    WaveOpen wave = OpenPlainWave(OpenMediaBytes(path), *waveConverter_);
    if (wave.result == WaveOpen::Opened) {
        source_ = std::move(wave.source);
    } else if (wave.result == WaveOpen::NotPlain) {
        // Tried only when the wave reader answers NotPlain; its other failures leave source_ null,
        // so open() returns false.
        if (const CodecTable* codecs = Codecs())
            source_ = codecs->open(path, pcm, decodePictures);
    }
    return source_ != nullptr;
}

void MediaFile::close()
{
    for (VideoFrame& f : decoded_.frames)
        release(f);
    decoded_ = Decoded{};
    source_.reset();
    drained_ = false;
}

bool MediaFile::step()
{
    if (drained_ || !source_)
        return false;
    if (source_->step(decoded_))
        return true;
    drained_ = true;
    return false;
}

void MediaFile::dropPcmBefore(qint64 frame)
{
    // With pcmBase 1000 and pcmEnd 1500, frame 1200 drops 200 frames (800 bytes in 16-bit stereo)
    // and moves the base to 1200; frame 2000 drops just the 500 held.
    qint64 n = std::min(frame, pcmEnd()) - decoded_.pcmBase;
    if (n <= 0)
        return;
    decoded_.pcm.remove(0, n * pcmFormat_.bytesPerFrame());
    decoded_.pcmBase += n;
}

void MediaFile::release(VideoFrame& frame)
{
    av_frame_free(&frame.frame);
}

// The stream that lags sets the result: sound to 2000 ms and pictures to 1500 ms give 1500, where
// endMs() gives 2000.
qint64 MediaFile::bufferedUntilMs() const
{
    qint64 until = std::numeric_limits<qint64>::max();
    if (hasAudio())
        until = std::min(until, pcmEnd() * 1000 / pcmFormat_.sampleRate);
    if (hasVideo())
        until = std::min(until, source_->videoEndMs());
    return until;
}

qint64 MediaFile::endMs() const
{
    qint64 end = source_ ? source_->videoEndMs() : 0;
    if (hasAudio())
        end = std::max(end, pcmEnd() * 1000 / pcmFormat_.sampleRate);
    return end;
}

QImage MediaFile::toImage(const AVFrame* frame)
{
    return source_ ? source_->toImage(frame) : QImage();
}

} // namespace ombrix::media
