#include "platform/media/MediaFile.h"

#include "platform/MediaProbe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <limits>

namespace ombrix::media {

namespace {

// A lead-in longer than this is taken for a broken time stamp, not for real silence.
constexpr qint64 MaxLeadInMs = 5000;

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

} // namespace

MediaFile::~MediaFile()
{
    close();
}

bool MediaFile::open(const QString& path, const PcmFormat& pcm, bool decodePictures)
{
    close();
    pcmFormat_ = pcm;

    if (!OpenLocalMediaInput(&format_, path))
        return false;
    if (FindStreamInfo(format_) < 0) {
        close();
        return false;
    }
    startUs_ = format_->start_time != AV_NOPTS_VALUE ? format_->start_time : 0;

    audioStream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (audioStream_ >= 0) {
        audio_ = openDecoder(format_->streams[audioStream_]);
        if (!audio_)
            audioStream_ = -1;
    }
    videoStream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoStream_ >= 0) {
        AVStream* stream = format_->streams[videoStream_];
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
            if (rate.num > 0 && rate.den > 0)
                frameDurationMs_ = std::max<qint64>(1, 1000LL * rate.den / rate.num);
        }
    }
    if (!audio_ && videoStream_ < 0) {
        close();
        return false;
    }
    packet_ = av_packet_alloc();
    decoded_ = av_frame_alloc();
    return packet_ && decoded_;
}

void MediaFile::close()
{
    for (VideoFrame& f : frames_)
        release(f);
    frames_.clear();
    av_frame_free(&decoded_);
    av_packet_free(&packet_);
    swr_free(&resampler_);
    sws_freeContext(scaler_);
    scaler_ = nullptr;
    avcodec_free_context(&audio_);
    avcodec_free_context(&video_);
    CloseMediaInput(&format_);
    audioStream_ = videoStream_ = -1;
    videoSize_ = QSize();
    audioStarted_ = drained_ = false;
    pcm_.clear();
    pcmBase_ = 0;
    videoEndMs_ = 0;
    frameDurationMs_ = 40;
    resamplerInRate_ = 0;
    resamplerInFormat_ = -1;
    resamplerInChannels_ = 0;
    resamplerInMask_ = 0;
}

bool MediaFile::step()
{
    if (drained_ || !format_)
        return false;
    if (av_read_frame(format_, packet_) < 0) {
        // End of file, or a read error that ends it just the same: drain what is buffered.
        if (audio_)
            decodeAudio(nullptr);
        if (video_)
            decodeVideo(nullptr);
        flushResampler();
        drained_ = true;
        return false;
    }
    if (packet_->stream_index == audioStream_) {
        decodeAudio(packet_);
    } else if (packet_->stream_index == videoStream_) {
        if (video_) {
            decodeVideo(packet_);
        } else if (packet_->pts != AV_NOPTS_VALUE) {
            qint64 duration =
                packet_->duration > 0
                    ? av_rescale_q(packet_->duration, format_->streams[videoStream_]->time_base,
                                   AVRational{1, 1000})
                    : frameDurationMs_;
            videoEndMs_ = std::max(videoEndMs_, frameTimeMs(packet_->pts, videoStream_) + duration);
        }
    }
    av_packet_unref(packet_);
    return true;
}

void MediaFile::decodeAudio(const AVPacket* packet)
{
    // A packet the decoder refuses is skipped: play what decodes.
    if (avcodec_send_packet(audio_, packet) < 0 && packet)
        return;
    while (avcodec_receive_frame(audio_, decoded_) == 0) {
        appendAudio(decoded_);
        av_frame_unref(decoded_);
    }
}

void MediaFile::decodeVideo(const AVPacket* packet)
{
    if (avcodec_send_packet(video_, packet) < 0 && packet)
        return;
    while (avcodec_receive_frame(video_, decoded_) == 0) {
        VideoFrame f;
        qint64 pts = decoded_->best_effort_timestamp;
        f.ptsMs = pts != AV_NOPTS_VALUE ? frameTimeMs(pts, videoStream_) : videoEndMs_;
        qint64 duration =
            decoded_->pkt_duration > 0
                ? av_rescale_q(decoded_->pkt_duration, format_->streams[videoStream_]->time_base,
                               AVRational{1, 1000})
                : frameDurationMs_;
        f.endMs = f.ptsMs + std::max<qint64>(1, duration);
        f.frame = av_frame_alloc();
        if (!f.frame)
            break;
        av_frame_move_ref(f.frame, decoded_);
        videoEndMs_ = std::max(videoEndMs_, f.endMs);
        frames_.push_back(f);
    }
}

void MediaFile::appendAudio(const AVFrame* frame)
{
    const int bpf = pcmFormat_.bytesPerFrame();
    // A damaged stream can change its channels midway (mono to stereo) at the same rate: the
    // resampler is made anew for every change, else it reads planes the frame does not have.
    const quint64 mask =
        frame->ch_layout.order == AV_CHANNEL_ORDER_NATIVE ? frame->ch_layout.u.mask : 0;
    if (!resampler_ || frame->sample_rate != resamplerInRate_ ||
        frame->format != resamplerInFormat_ ||
        frame->ch_layout.nb_channels != resamplerInChannels_ || mask != resamplerInMask_) {
        AVChannelLayout in{};
        if (frame->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC && frame->ch_layout.nb_channels > 0)
            av_channel_layout_copy(&in, &frame->ch_layout);
        else
            av_channel_layout_default(&in, std::max(1, frame->ch_layout.nb_channels));
        AVChannelLayout out{};
        av_channel_layout_default(&out, pcmFormat_.channels);
        swr_free(&resampler_);
        int rc = swr_alloc_set_opts2(
            &resampler_, &out, pcmFormat_.floatSamples ? AV_SAMPLE_FMT_FLT : AV_SAMPLE_FMT_S16,
            pcmFormat_.sampleRate, &in, AVSampleFormat(frame->format), frame->sample_rate, 0,
            nullptr);
        av_channel_layout_uninit(&in);
        av_channel_layout_uninit(&out);
        if (rc < 0 || swr_init(resampler_) < 0) {
            swr_free(&resampler_);
            return;
        }
        resamplerInRate_ = frame->sample_rate;
        resamplerInFormat_ = frame->format;
        resamplerInChannels_ = frame->ch_layout.nb_channels;
        resamplerInMask_ = mask;
    }
    if (!audioStarted_) {
        audioStarted_ = true;
        // Sound that starts after the file's start (common in system streams) keeps its place
        // against the pictures.
        qint64 pts = frame->best_effort_timestamp;
        if (pts != AV_NOPTS_VALUE) {
            qint64 leadMs = frameTimeMs(pts, audioStream_);
            if (leadMs > 0 && leadMs < MaxLeadInMs)
                pcm_.append(QByteArray(int(leadMs * pcmFormat_.sampleRate / 1000) * bpf, '\0'));
        }
    }
    int capacity = swr_get_out_samples(resampler_, frame->nb_samples);
    if (capacity <= 0)
        return;
    const qsizetype old = pcm_.size();
    pcm_.resize(old + qsizetype(capacity) * bpf);
    auto* out = reinterpret_cast<uint8_t*>(pcm_.data() + old);
    int n = swr_convert(resampler_, &out, capacity,
                        const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    pcm_.resize(old + qsizetype(std::max(n, 0)) * bpf);
}

void MediaFile::flushResampler()
{
    if (!resampler_)
        return;
    const int bpf = pcmFormat_.bytesPerFrame();
    int capacity = swr_get_out_samples(resampler_, 0);
    if (capacity <= 0)
        return;
    const qsizetype old = pcm_.size();
    pcm_.resize(old + qsizetype(capacity) * bpf);
    auto* out = reinterpret_cast<uint8_t*>(pcm_.data() + old);
    int n = swr_convert(resampler_, &out, capacity, nullptr, 0);
    pcm_.resize(old + qsizetype(std::max(n, 0)) * bpf);
}

void MediaFile::dropPcmBefore(qint64 frame)
{
    qint64 n = std::min(frame, pcmEnd()) - pcmBase_;
    if (n <= 0)
        return;
    pcm_.remove(0, n * pcmFormat_.bytesPerFrame());
    pcmBase_ += n;
}

void MediaFile::release(VideoFrame& frame)
{
    av_frame_free(&frame.frame);
}

qint64 MediaFile::frameTimeMs(qint64 pts, int stream) const
{
    return av_rescale_q(pts, format_->streams[stream]->time_base, AVRational{1, 1000}) -
           startUs_ / 1000;
}

qint64 MediaFile::bufferedUntilMs() const
{
    qint64 until = std::numeric_limits<qint64>::max();
    if (audio_)
        until = std::min(until, pcmEnd() * 1000 / pcmFormat_.sampleRate);
    if (videoStream_ >= 0)
        until = std::min(until, videoEndMs_);
    return until;
}

qint64 MediaFile::endMs() const
{
    qint64 end = videoEndMs_;
    if (audio_)
        end = std::max(end, pcmEnd() * 1000 / pcmFormat_.sampleRate);
    return end;
}

QImage MediaFile::toImage(const AVFrame* frame)
{
    if (!frame || frame->width <= 0 || frame->height <= 0)
        return {};
    scaler_ = sws_getCachedContext(scaler_, frame->width, frame->height,
                                   AVPixelFormat(frame->format), frame->width, frame->height,
                                   AV_PIX_FMT_RGB32, SWS_POINT, nullptr, nullptr, nullptr);
    if (!scaler_)
        return {};
    QImage image(frame->width, frame->height, QImage::Format_RGB32);
    uint8_t* planes[4] = {image.bits(), nullptr, nullptr, nullptr};
    int strides[4] = {int(image.bytesPerLine()), 0, 0, 0};
    sws_scale(scaler_, frame->data, frame->linesize, 0, frame->height, planes, strides);
    return image;
}

} // namespace ombrix::media
