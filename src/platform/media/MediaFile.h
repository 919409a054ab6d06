#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <deque>
#include <memory>

struct AVFrame;

namespace ombrix::media {

class PcmConverter;

// The PCM layout that decoded sound is converted to (what the output device takes).
struct PcmFormat {
    int sampleRate = 44100;
    int channels = 2;
    bool floatSamples = false;

    int bytesPerFrame() const { return channels * (floatSamples ? 4 : 2); }
    bool operator==(const PcmFormat&) const = default;
};

// A decoded picture, kept in the decoder's own pixel format until it is shown.
struct VideoFrame {
    qint64 ptsMs = 0;
    qint64 endMs = 0;
    AVFrame* frame = nullptr;
};

// What a file has given so far and not yet taken: sound as PCM whose first frame is number
// pcmBase on the file's timeline, pictures in order.
struct Decoded {
    QByteArray pcm;
    qint64 pcmBase = 0;
    std::deque<VideoFrame> frames;
};

// The decoder of one open file. Plain PCM wave files are read by the program itself; every
// other file by the codec library, which is loaded the first time one is opened.
class MediaSource {
public:
    virtual ~MediaSource() = default;
    virtual bool hasAudio() const = 0;
    virtual bool hasVideo() const = 0;
    virtual bool decodesPictures() const = 0;
    virtual QSize videoSize() const = 0;
    // Reads one packet and decodes it into out; at the end of the file drains the decoders.
    // Returns false once nothing more will come out.
    virtual bool step(Decoded& out) = 0;
    // The end of the last picture seen (decoded or only demuxed).
    virtual qint64 videoEndMs() const = 0;
    // Whether step() would now decode a picture already read, out holding too few to show:
    // pictures are kept as read until shortly before they are due, since a decoded one is
    // twenty to thirty times bigger.
    virtual bool picturesToDecode(const Decoded& out) const = 0;
    virtual QImage toImage(const AVFrame* frame) = 0;
};

// One opened file: demuxes it and decodes its first sound and picture streams. Sound comes
// out as PCM in the requested format, on a timeline that starts at 0 where the file starts;
// pictures come out with their times on the same timeline. Not thread-safe: one thread owns it.
class MediaFile {
public:
    MediaFile();
    ~MediaFile();
    MediaFile(const MediaFile&) = delete;
    MediaFile& operator=(const MediaFile&) = delete;

    // False when the file cannot be read or holds no stream that can be decoded.
    bool open(const QString& path, const PcmFormat& pcm, bool decodePictures);
    void close();

    bool hasAudio() const { return source_ && source_->hasAudio(); }
    bool hasVideo() const { return source_ && source_->hasVideo(); }
    bool decodesPictures() const { return source_ && source_->decodesPictures(); }
    QSize videoSize() const { return source_ ? source_->videoSize() : QSize(); }

    // Reads one packet and decodes it; at the end of the file drains the decoders.
    // Returns false once nothing more will come out.
    bool step();
    bool atEnd() const { return drained_; }
    bool picturesToDecode() const { return source_ && source_->picturesToDecode(decoded_); }

    // Decoded PCM not yet taken; its first frame is number pcmBase() on the timeline.
    QByteArray& pcm() { return decoded_.pcm; }
    qint64 pcmBase() const { return decoded_.pcmBase; }
    qint64 pcmEnd() const { return decoded_.pcmBase + decoded_.pcm.size() / pcmFormat_.bytesPerFrame(); }
    void dropPcmBefore(qint64 frame);

    std::deque<VideoFrame>& frames() { return decoded_.frames; }
    const std::deque<VideoFrame>& frames() const { return decoded_.frames; }
    static void release(VideoFrame& frame);

    // How far every stream in use has been decoded, and the end of everything decoded so far.
    qint64 bufferedUntilMs() const;
    qint64 endMs() const;

    const PcmFormat& pcmFormat() const { return pcmFormat_; }
    QImage toImage(const AVFrame* frame);

private:
    // Kept from one file to the next (a rewind opens the file again): the sound converter of
    // the wave files read here, whose resampling filters take a while to make.
    std::unique_ptr<PcmConverter> waveConverter_;
    std::unique_ptr<MediaSource> source_;
    PcmFormat pcmFormat_;
    Decoded decoded_;
    bool drained_ = false;
};

} // namespace ombrix::media
