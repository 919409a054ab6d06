/*
 * Turns a media file into PCM and timed pictures, one small step at a time, for a player that
 * calls step until it returns false. Each step reads one packet or decodes one kept picture: sound
 * is decoded at once, while picture packets queue in waiting_ until the caller's Decoded has room.
 * All times are milliseconds counted from the start time the container reports. Once reading ends,
 * the queue is emptied first, then the decoders and the PCM converter are flushed. A source must
 * be opened successfully before it is stepped, and it does no locking of its own.
 */
#include "platform/codecs/FfmpegSource.h"

#include "platform/codecs/FfmpegInput.h"
#include "platform/media/PcmConverter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <deque>

namespace ombrix::codecs {

using media::Decoded;
using media::PcmFormat;
using media::VideoFrame;

namespace {

// A lead-in longer than this is taken for a broken time stamp, not for real silence.
constexpr qint64 MaxLeadInMs = 5000;
// Decoded pictures held ahead of the one shown (a fifth of a second at 30 a second); the rest
// wait as read. Sound is decoded half a second ahead, and the pictures read with it took
// 4.4 MB decoded for a 352 x 240 video.
constexpr size_t PicturesAhead = 6;

AVCodecContext* openDecoder(AVStream* stream)
{
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return nullptr;
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    if (!ctx)
        return nullptr;
    // One decoding thread a player: the players of a run are already several threads.
    ctx->thread_count = 1;
    if (avcodec_parameters_to_context(ctx, stream->codecpar) < 0 ||
        avcodec_open2(ctx, codec, nullptr) < 0) {
        avcodec_free_context(&ctx);
        return nullptr;
    }
    ctx->pkt_timebase = stream->time_base;
    return ctx;
}

class FfmpegSource : public media::MediaSource {
public:
    explicit FfmpegSource(const PcmFormat& pcm) : pcmFormat_(pcm), converter_(pcm) {}
    ~FfmpegSource() override;

    bool open(const QString& path, bool decodePictures);

    bool hasAudio() const override { return audio_ != nullptr; }
    bool hasVideo() const override { return videoStream_ >= 0; }
    bool decodesPictures() const override { return video_ != nullptr; }
    QSize videoSize() const override { return videoSize_; }
    bool step(Decoded& out) override;
    qint64 videoEndMs() const override { return videoEndMs_; }
    // The limit counts the frames still in the caller's out, so decoding resumes as the caller
    // removes shown ones: with 5 held and a packet waiting this is true, with 6 it is false.
    bool picturesToDecode(const Decoded& out) const override
    {
        return !waiting_.empty() && out.frames.size() < PicturesAhead;
    }
    QImage toImage(const AVFrame* frame) override;

private:
    void decodeAudio(const AVPacket* packet, Decoded& out);
    void decodeVideo(const AVPacket* packet, Decoded& out);
    void decodeWaitingPicture(Decoded& out);
    void noteVideoPacket(const AVPacket* packet);
    void appendAudio(const AVFrame* frame, Decoded& out);
    qint64 frameTimeMs(qint64 pts, int stream) const;

    PcmFormat pcmFormat_;
    media::PcmConverter converter_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVCodecContext* video_ = nullptr;
    SwsContext* scaler_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* decoded_ = nullptr;
    int audioStream_ = -1;
    int videoStream_ = -1;
    qint64 startUs_ = 0;
    QSize videoSize_;
    bool audioStarted_ = false;
    qint64 videoEndMs_ = 0; // end of the last picture seen (decoded or only demuxed)
    // Kept apart from videoEndMs_, which runs ahead as packets are queued; an undated picture has
    // to follow the last one decoded, not the last one read.
    qint64 decodedEndMs_ = 0; // end of the last picture decoded
    std::deque<AVPacket*> waiting_; // pictures read and not yet decoded, in order
    bool readToEnd_ = false;
    bool drained_ = false;
    // Stands in for a picture's length when its packet or frame gives none; open replaces it when
    // the stream states an average rate.
    qint64 frameDurationMs_ = 40;
};

} // namespace

// Also cleans up after an open that failed halfway: every call here accepts a null pointer, so
// open can return false at any point without freeing anything itself.
FfmpegSource::~FfmpegSource()
{
    for (AVPacket*& p : waiting_)
        av_packet_free(&p);
    av_frame_free(&decoded_);
    av_packet_free(&packet_);
    sws_freeContext(scaler_);
    avcodec_free_context(&audio_);
    avcodec_free_context(&video_);
    CloseMediaInput(&format_);
}

bool FfmpegSource::open(const QString& path, bool decodePictures)
{
    if (!OpenLocalMediaInput(&format_, path))
        return false;
    if (FindStreamInfo(format_) < 0)
        return false;
    // Some containers start their time stamps well above zero; frameTimeMs subtracts this so that
    // sound and pictures share one origin.
    startUs_ = format_->start_time != AV_NOPTS_VALUE ? format_->start_time : 0;

    audioStream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (audioStream_ >= 0) {
        audio_ = openDecoder(format_->streams[audioStream_]);
        // A sound stream without a usable decoder is dropped rather than failing the file, whose
        // pictures may still play.
        if (!audio_)
            audioStream_ = -1;
    }
    videoStream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoStream_ >= 0) {
        AVStream* stream = format_->streams[videoStream_];
        // The decoder is looked up even when pictures are not wanted, so hasVideo speaks only of
        // streams that could be decoded. Without decodePictures, video_ stays null and step merely
        // tracks the packets' times.
        if (!avcodec_find_decoder(stream->codecpar->codec_id) || stream->codecpar->width <= 0) {
            videoStream_ = -1;
        } else {
            if (decodePictures) {
                video_ = openDecoder(stream);
                if (!video_)
                    videoStream_ = -1;
            }
            videoSize_ = QSize(stream->codecpar->width, stream->codecpar->height);
            AVRational rate = stream->avg_frame_rate;
            // Integer milliseconds, at least 1: 25/1 gives 40, and 30000/1001 gives 33.
            if (rate.num > 0 && rate.den > 0)
                frameDurationMs_ = std::max<qint64>(1, 1000LL * rate.den / rate.num);
        }
    }
    if (!audio_ && videoStream_ < 0)
        return false;
    packet_ = av_packet_alloc();
    decoded_ = av_frame_alloc();
    return packet_ && decoded_;
}

bool FfmpegSource::step(Decoded& out)
{
    if (!format_ || drained_)
        return false;
    // Queued pictures go before any new read. After the end of the file they are decoded one a
    // step even when out already holds PicturesAhead frames, since the decoder can be drained only
    // after its last packet.
    if (picturesToDecode(out) || (readToEnd_ && !waiting_.empty())) {
        decodeWaitingPicture(out);
        return true;
    }
    if (readToEnd_ || av_read_frame(format_, packet_) < 0) {
        // End of file, or a read error that ends it just the same: drain what is buffered.
        readToEnd_ = true;
        if (!waiting_.empty())
            return true;
        // A null packet tells a decoder that no more input comes and makes it give up the frames
        // it holds back. It accepts no packets afterwards, which is why waiting_ must be empty by
        // now.
        if (audio_)
            decodeAudio(nullptr, out);
        if (video_)
            decodeVideo(nullptr, out);
        converter_.flush(out.pcm);
        drained_ = true;
        // This last call may have added sound and pictures to out, so the caller must use out even
        // though the result is false. Later calls return false at once and add nothing.
        return false;
    }
    if (packet_->stream_index == audioStream_) {
        decodeAudio(packet_, out);
    } else if (packet_->stream_index == videoStream_) {
        noteVideoPacket(packet_);
        if (video_) {
            // packet_ is reused for the next read, so the queue needs its own reference to the
            // data. If none can be made, this picture is skipped and playing goes on.
            AVPacket* kept = av_packet_alloc();
            if (kept && av_packet_ref(kept, packet_) == 0)
                waiting_.push_back(kept);
            else
                av_packet_free(&kept);
            if (picturesToDecode(out))
                decodeWaitingPicture(out);
        }
    }
    av_packet_unref(packet_);
    return true;
}

void FfmpegSource::noteVideoPacket(const AVPacket* packet)
{
    if (packet->pts == AV_NOPTS_VALUE)
        return;
    const qint64 duration =
        packet->duration > 0 ? av_rescale_q(packet->duration,
                                            format_->streams[videoStream_]->time_base,
                                            AVRational{1, 1000})
                             : frameDurationMs_;
    // Packets come in decoding order, which can differ from display order, hence the maximum: ends
    // of 120, 40 and 80 ms leave 120.
    videoEndMs_ = std::max(videoEndMs_, frameTimeMs(packet->pts, videoStream_) + duration);
}

void FfmpegSource::decodeWaitingPicture(Decoded& out)
{
    AVPacket* packet = waiting_.front();
    waiting_.pop_front();
    decodeVideo(packet, out);
    av_packet_free(&packet);
}

void FfmpegSource::decodeAudio(const AVPacket* packet, Decoded& out)
{
    // A packet the decoder refuses is skipped: play what decodes.
    if (avcodec_send_packet(audio_, packet) < 0 && packet)
        return;
    // Taking out every ready frame leaves the decoder able to accept the next packet; one packet
    // may yield none or several.
    while (avcodec_receive_frame(audio_, decoded_) == 0) {
        appendAudio(decoded_, out);
        av_frame_unref(decoded_);
    }
}

void FfmpegSource::decodeVideo(const AVPacket* packet, Decoded& out)
{
    if (avcodec_send_packet(video_, packet) < 0 && packet)
        return;
    while (avcodec_receive_frame(video_, decoded_) == 0) {
        VideoFrame f;
        qint64 pts = decoded_->best_effort_timestamp;
        f.ptsMs = pts != AV_NOPTS_VALUE ? frameTimeMs(pts, videoStream_) : decodedEndMs_;
        qint64 duration =
            decoded_->pkt_duration > 0
                ? av_rescale_q(decoded_->pkt_duration, format_->streams[videoStream_]->time_base,
                               AVRational{1, 1000})
                : frameDurationMs_;
        // At least 1 ms long, so that a picture's end always lies after its start.
        f.endMs = f.ptsMs + std::max<qint64>(1, duration);
        f.frame = av_frame_alloc();
        if (!f.frame)
            break;
        // Hands over the picture's buffers without copying them and leaves decoded_ blank for the
        // next receive.
        av_frame_move_ref(f.frame, decoded_);
        decodedEndMs_ = std::max(decodedEndMs_, f.endMs);
        videoEndMs_ = std::max(videoEndMs_, f.endMs);
        out.frames.push_back(f);
    }
}

void FfmpegSource::appendAudio(const AVFrame* frame, Decoded& out)
{
    // A frame in a format the converter refuses is dropped before audioStarted_ is set, so the
    // lead-in is still worked out from the first frame accepted.
    if (!converter_.setInput(frame->sample_rate, frame->format, frame->ch_layout))
        return;
    if (!audioStarted_) {
        audioStarted_ = true;
        // Sound that starts after the file's start (common in system streams) keeps its place
        // against the pictures.
        qint64 pts = frame->best_effort_timestamp;
        if (pts != AV_NOPTS_VALUE) {
            qint64 leadMs = frameTimeMs(pts, audioStream_);
            // Whole sample frames are counted before multiplying by their size, so channels stay
            // aligned: 200 ms at 22050 Hz is 4410 frames, or 17640 bytes at 4 bytes each. A lead
            // of zero, below zero, or of MaxLeadInMs and more adds nothing.
            if (leadMs > 0 && leadMs < MaxLeadInMs)
                out.pcm.append(QByteArray(int(leadMs * pcmFormat_.sampleRate / 1000) *
                                              pcmFormat_.bytesPerFrame(),
                                          '\0'));
        }
    }
    converter_.convert(frame->extended_data, frame->nb_samples, out.pcm);
}

qint64 FfmpegSource::frameTimeMs(qint64 pts, int stream) const
{
    // With a 1/90000 time base and a start of 500000 us, a pts of 135000 is 1500 - 500 = 1000 ms.
    // The result is negative for stamps before the start.
    return av_rescale_q(pts, format_->streams[stream]->time_base, AVRational{1, 1000}) -
           startUs_ / 1000;
}

QImage FfmpegSource::toImage(const AVFrame* frame)
{
    if (!frame || frame->width <= 0 || frame->height <= 0)
        return {};
    // Only the pixel format changes, not the size, so the cheapest scaling method will do. The
    // context is reused until a frame's size or format differs.
    scaler_ = sws_getCachedContext(scaler_, frame->width, frame->height,
                                   AVPixelFormat(frame->format), frame->width, frame->height,
                                   AV_PIX_FMT_RGB32, SWS_POINT, nullptr, nullptr, nullptr);
    if (!scaler_)
        return {};
    QImage image(frame->width, frame->height, QImage::Format_RGB32);
    uint8_t* planes[4] = {image.bits(), nullptr, nullptr, nullptr};
    // QImage pads its rows as it needs, so the stride comes from the image and not from width
    // times 4.
    int strides[4] = {int(image.bytesPerLine()), 0, 0, 0};
    sws_scale(scaler_, frame->data, frame->linesize, 0, frame->height, planes, strides);
    return image;
}

std::unique_ptr<media::MediaSource> OpenFfmpegSource(const QString& path, const PcmFormat& pcm,
                                                     bool decodePictures)
{
    auto source = std::make_unique<FfmpegSource>(pcm);
    if (!source->open(path, decodePictures))
        return nullptr;
    return source;
}

} // namespace ombrix::codecs
