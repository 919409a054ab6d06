#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <deque>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;
struct SwsContext;

namespace ombrix::media {

// The PCM layout that decoded sound is converted to (what the output device takes).
struct PcmFormat {
    int sampleRate = 44100;
    int channels = 2;
    bool floatSamples = false;

    int bytesPerFrame() const { return channels * (floatSamples ? 4 : 2); }
};

// A decoded picture, kept in the decoder's own pixel format until it is shown.
struct VideoFrame {
    qint64 ptsMs = 0;
    qint64 endMs = 0;
    AVFrame* frame = nullptr;
};

// One opened file: demuxes it and decodes its first sound and picture streams. Sound comes
// out as PCM in the requested format, on a timeline that starts at 0 where the file starts;
// pictures come out with their times on the same timeline. Not thread-safe: one thread owns it.
class MediaFile {
public:
    MediaFile() = default;
    ~MediaFile();
    MediaFile(const MediaFile&) = delete;
    MediaFile& operator=(const MediaFile&) = delete;

    // False when the file cannot be read or holds no stream that can be decoded.
    bool open(const QString& path, const PcmFormat& pcm, bool decodePictures);
    void close();

    bool hasAudio() const { return audio_ != nullptr; }
    bool hasVideo() const { return videoStream_ >= 0; }
    bool decodesPictures() const { return video_ != nullptr; }
    QSize videoSize() const { return videoSize_; }

    // Reads one packet and decodes it; at the end of the file drains the decoders.
    // Returns false once nothing more will come out.
    bool step();
    bool atEnd() const { return drained_; }

    // Decoded PCM not yet taken; its first frame is number pcmBase() on the timeline.
    QByteArray& pcm() { return pcm_; }
    qint64 pcmBase() const { return pcmBase_; }
    qint64 pcmEnd() const { return pcmBase_ + pcm_.size() / pcmFormat_.bytesPerFrame(); }
    void dropPcmBefore(qint64 frame);

    std::deque<VideoFrame>& frames() { return frames_; }
    const std::deque<VideoFrame>& frames() const { return frames_; }
    static void release(VideoFrame& frame);

    // How far every stream in use has been decoded, and the end of everything decoded so far.
    qint64 bufferedUntilMs() const;
    qint64 endMs() const;

    const PcmFormat& pcmFormat() const { return pcmFormat_; }
    QImage toImage(const AVFrame* frame);

private:
    bool openAudio();
    bool openVideo();
    void decodeAudio(const AVPacket* packet);
    void decodeVideo(const AVPacket* packet);
    void appendAudio(const AVFrame* frame);
    void flushResampler();
    qint64 frameTimeMs(qint64 pts, int stream) const;

    AVFormatContext* format_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVCodecContext* video_ = nullptr;
    SwrContext* resampler_ = nullptr;
    SwsContext* scaler_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* decoded_ = nullptr;
    int audioStream_ = -1;
    int videoStream_ = -1;
    qint64 startUs_ = 0;
    QSize videoSize_;
    PcmFormat pcmFormat_;

    bool audioStarted_ = false;
    bool drained_ = false;
    QByteArray pcm_;
    qint64 pcmBase_ = 0;
    std::deque<VideoFrame> frames_;
    qint64 videoEndMs_ = 0; // end of the last picture seen (decoded or only demuxed)
    qint64 frameDurationMs_ = 40;
    int resamplerInRate_ = 0;
    int resamplerInFormat_ = -1;
    int resamplerInChannels_ = 0;
    quint64 resamplerInMask_ = 0;
};

} // namespace ombrix::media
