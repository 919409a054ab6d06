/*
 * Re-encodes a media file as WebM, with VP9 pictures and Opus sound, and tells whether a file is a
 * plain PCM wave. TranscodeToWebm pulls decoded pictures and sound from a MediaSource step by step
 * and pushes them into a WebmWriter, which scales, cuts into frames, encodes and muxes them. Both
 * encoders share one packet and one output context. The writer must be opened first, fed in time
 * order and then finished, since the encoders hold back data and the trailer comes last.
 */
#include "platform/codecs/WebmTranscoder.h"

#include "platform/codecs/FfmpegInput.h"
#include "platform/codecs/FfmpegSource.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <QFile>
#include <cstring>

namespace ombrix::codecs {

namespace {

// Decoder output and Opus encoder both run at this rate, so sound passes through without
// resampling here. It is also the unit of soundSamples_.
constexpr int SoundRate = 48000;

// One output file being written: its muxer, encoders and streams.
class WebmWriter {
public:
    ~WebmWriter()
    {
        // These calls accept null, so a writer whose open() stopped halfway is released the same
        // way.
        avcodec_free_context(&video_);
        avcodec_free_context(&audio_);
        sws_freeContext(scaler_);
        av_frame_free(&yuv_);
        av_frame_free(&pcmFrame_);
        av_packet_free(&packet_);
        if (out_) {
            // avformat_free_context frees the streams but does not close the file, so that has to
            // happen first.
            if (out_->pb)
                avio_closep(&out_->pb);
            avformat_free_context(out_);
        }
    }

    bool open(const QString& path, QSize size, bool sound, int threads, QString* error);
    bool writePicture(const AVFrame* frame, qint64 ptsMs);
    bool writeSound(QByteArray& pcm, bool last);
    bool finish();
    // The later of the last picture's time and the sound's length: 48000 samples give 1000 ms. The
    // sound count includes the silence that pads the last frame.
    qint64 writtenMs() const { return std::max(lastVideoMs_, soundSamples_ * 1000 / SoundRate); }

private:
    bool encode(AVCodecContext* ctx, AVStream* stream, const AVFrame* frame);

    AVFormatContext* out_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVStream* videoStream_ = nullptr;
    AVStream* audioStream_ = nullptr;
    SwsContext* scaler_ = nullptr;
    AVFrame* yuv_ = nullptr;
    AVFrame* pcmFrame_ = nullptr;
    AVPacket* packet_ = nullptr;
    // Starts below zero so that a picture at 0 ms is accepted.
    qint64 lastVideoMs_ = -1;
    qint64 soundSamples_ = 0;
    bool headerWritten_ = false;
};

bool WebmWriter::open(const QString& path, QSize size, bool sound, int threads, QString* error)
{
    const QByteArray native = QFile::encodeName(path);
    if (avformat_alloc_output_context2(&out_, nullptr, "webm", native.constData()) < 0) {
        *error = QStringLiteral("no WebM muxer");
        return false;
    }
    packet_ = av_packet_alloc();
    // An invalid size means sound only: video_ stays null, and the other methods take that as
    // having no picture stream.
    if (size.isValid()) {
        const AVCodec* vp9 = avcodec_find_encoder_by_name("libvpx-vp9");
        if (!vp9) {
            *error = QStringLiteral("no VP9 encoder");
            return false;
        }
        video_ = avcodec_alloc_context3(vp9);
        // Even sides: the 4:2:0 planes need them.
        video_->width = size.width() & ~1;
        // Clearing the low bit rounds down, so 853 becomes 852 and a side of 1 becomes 0, which
        // the check before avcodec_open2 refuses.
        video_->height = size.height() & ~1;
        video_->pix_fmt = AV_PIX_FMT_YUV420P;
        video_->time_base = AVRational{1, 1000};
        video_->thread_count = std::max(1, threads);
        // With no target bit rate, crf alone steers the encoder: constant quality, with a size
        // that follows the content.
        video_->bit_rate = 0;
        av_opt_set(video_->priv_data, "deadline", "realtime", 0);
        av_opt_set_int(video_->priv_data, "cpu-used", 8, 0);
        av_opt_set_int(video_->priv_data, "crf", 33, 0);
        av_opt_set_int(video_->priv_data, "row-mt", 1, 0);
        // Such a container keeps codec headers in its own header instead of in the packets. The
        // encoder must know this before it is opened.
        if (out_->oformat->flags & AVFMT_GLOBALHEADER)
            video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (video_->width < 2 || video_->height < 2 || avcodec_open2(video_, vp9, nullptr) < 0) {
            *error = QStringLiteral("the VP9 encoder does not open");
            return false;
        }
        videoStream_ = avformat_new_stream(out_, nullptr);
        // Copied only after avcodec_open2, because opening is what fills in the codec's extra data
        // that the muxer needs.
        avcodec_parameters_from_context(videoStream_->codecpar, video_);
        videoStream_->time_base = video_->time_base;
        yuv_ = av_frame_alloc();
        yuv_->format = AV_PIX_FMT_YUV420P;
        yuv_->width = video_->width;
        yuv_->height = video_->height;
        if (av_frame_get_buffer(yuv_, 0) < 0)
            return false;
    }
    if (sound) {
        const AVCodec* opus = avcodec_find_encoder_by_name("libopus");
        if (!opus) {
            *error = QStringLiteral("no Opus encoder");
            return false;
        }
        audio_ = avcodec_alloc_context3(opus);
        audio_->sample_rate = SoundRate;
        // Interleaved floats, so both channels lie in data[0] and writeSound can copy them in one
        // go.
        audio_->sample_fmt = AV_SAMPLE_FMT_FLT;
        av_channel_layout_default(&audio_->ch_layout, 2);
        audio_->bit_rate = 96000;
        audio_->time_base = AVRational{1, SoundRate};
        if (out_->oformat->flags & AVFMT_GLOBALHEADER)
            audio_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(audio_, opus, nullptr) < 0) {
            *error = QStringLiteral("the Opus encoder does not open");
            return false;
        }
        audioStream_ = avformat_new_stream(out_, nullptr);
        avcodec_parameters_from_context(audioStream_->codecpar, audio_);
        audioStream_->time_base = audio_->time_base;
        pcmFrame_ = av_frame_alloc();
        pcmFrame_->format = AV_SAMPLE_FMT_FLT;
        pcmFrame_->sample_rate = SoundRate;
        av_channel_layout_default(&pcmFrame_->ch_layout, 2);
        // Opus takes a fixed number of samples per frame, known once the encoder is open. The
        // fallback of 960 is 20 ms at 48 kHz.
        pcmFrame_->nb_samples = audio_->frame_size > 0 ? audio_->frame_size : 960;
        if (av_frame_get_buffer(pcmFrame_, 0) < 0)
            return false;
    }
    if (!video_ && !audio_) {
        *error = QStringLiteral("nothing to write");
        return false;
    }
    // The output is created only now, so a missing or refused encoder leaves an existing file at
    // this path untouched.
    if (avio_open(&out_->pb, native.constData(), AVIO_FLAG_WRITE) < 0) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    if (avformat_write_header(out_, nullptr) < 0) {
        *error = QStringLiteral("the WebM header cannot be written");
        return false;
    }
    headerWritten_ = true;
    return true;
}

// Sends one frame, or null to drain the encoder, and writes out whatever packets are ready.
bool WebmWriter::encode(AVCodecContext* ctx, AVStream* stream, const AVFrame* frame)
{
    if (avcodec_send_frame(ctx, frame) < 0)
        return false;
    // One frame may yield no packet or several. EAGAIN means the encoder wants more input and EOF
    // that it is drained; both are success. Emptying it here leaves it ready for the next frame.
    for (;;) {
        const int rc = avcodec_receive_packet(ctx, packet_);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return true;
        if (rc < 0)
            return false;
        // Writing the header may change a stream's time base, so times are converted: sample 960
        // at 1/48000 becomes 20 at 1/1000.
        av_packet_rescale_ts(packet_, ctx->time_base, stream->time_base);
        packet_->stream_index = stream->index;
        // Takes over the packet's data and leaves it blank, so packet_ can be reused at once.
        if (av_interleaved_write_frame(out_, packet_) < 0)
            return false;
    }
}

bool WebmWriter::writePicture(const AVFrame* frame, qint64 ptsMs)
{
    // Times must rise strictly: of 0, 40, 40, 33, 80 the writer keeps 0, 40 and 80. Skipping
    // counts as success, so the transcode goes on.
    if (!video_ || ptsMs <= lastVideoMs_)
        return true; // a picture out of order or repeated adds nothing
    // The scaler is kept while the source's size and format stay the same and rebuilt when they
    // change, so a change midway still ends in the fixed output size.
    scaler_ = sws_getCachedContext(scaler_, frame->width, frame->height,
                                   AVPixelFormat(frame->format), yuv_->width, yuv_->height,
                                   AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    // The encoder may still hold a reference to the previous picture's buffer; this gives yuv_ a
    // fresh one in that case instead of overwriting it.
    if (!scaler_ || av_frame_make_writable(yuv_) < 0)
        return false;
    sws_scale(scaler_, frame->data, frame->linesize, 0, frame->height, yuv_->data, yuv_->linesize);
    yuv_->pts = std::max<qint64>(ptsMs, 0);
    lastVideoMs_ = ptsMs;
    return encode(video_, videoStream_, yuv_);
}

// Consumes whole frames from the front of pcm and leaves the remainder for the next call. With 960
// samples a frame is 7680 bytes, so 10000 bytes write one frame and leave 2320; when last is set,
// those go out too, followed by 5360 zero bytes.
bool WebmWriter::writeSound(QByteArray& pcm, bool last)
{
    if (!audio_)
        return true;
    const int samples = pcmFrame_->nb_samples;
    const qsizetype frameBytes = qsizetype(samples) * 2 * sizeof(float);
    while (pcm.size() >= frameBytes || (last && !pcm.isEmpty())) {
        if (av_frame_make_writable(pcmFrame_) < 0)
            return false;
        const qsizetype n = std::min(pcm.size(), frameBytes);
        std::memcpy(pcmFrame_->data[0], pcm.constData(), size_t(n));
        // The last frame is filled out with silence.
        std::memset(pcmFrame_->data[0] + n, 0, size_t(frameBytes - n));
        pcm.remove(0, n);
        pcmFrame_->pts = soundSamples_;
        soundSamples_ += samples;
        if (!encode(audio_, audioStream_, pcmFrame_))
            return false;
    }
    return true;
}

bool WebmWriter::finish()
{
    // The call stands before "&& ok" in these steps, so a failure in one does not skip the next.
    // Both encoders are drained before the trailer, after which no packet may follow.
    bool ok = true;
    if (video_)
        ok = encode(video_, videoStream_, nullptr) && ok;
    if (audio_)
        ok = encode(audio_, audioStream_, nullptr) && ok;
    if (headerWritten_)
        ok = av_write_trailer(out_) == 0 && ok;
    return ok;
}

} // namespace

// True only for a WAV container with a single stream of unsigned 8-bit or little-endian 16-bit
// samples. Other wave files, such as 24-bit or float ones, give false, as does a file that cannot
// be opened.
bool IsPlainPcmWave(const QString& input)
{
    AVFormatContext* ctx = nullptr;
    if (!OpenLocalMediaInput(&ctx, input))
        return false;
    bool plain = false;
    if (avformat_find_stream_info(ctx, nullptr) >= 0 && ctx->nb_streams == 1 &&
        std::strcmp(ctx->iformat->name, "wav") == 0) {
        const AVCodecID id = ctx->streams[0]->codecpar->codec_id;
        plain = id == AV_CODEC_ID_PCM_U8 || id == AV_CODEC_ID_PCM_S16LE;
    }
    CloseMediaInput(&ctx);
    return plain;
}

TranscodeResult TranscodeToWebm(const QString& input, const QString& output,
                                const TranscodeOptions& options,
                                const std::function<void(qint64, qint64)>& progress)
{
    TranscodeResult result;
    // A negative probe result becomes 0, so progress may be called with a total of 0.
    const qint64 totalMs = std::max<qint64>(0, ProbeDurationMs(input));
    // Must agree with the layout writeSound copies: stereo floats, 8 bytes per sample pair.
    const media::PcmFormat pcm{SoundRate, 2, true};
    const std::unique_ptr<media::MediaSource> in = OpenFfmpegSource(input, pcm, options.pictures);
    if (!in) {
        result.error = QStringLiteral("not a media file FFmpeg can open");
        return result;
    }
    // Pictures that were asked for but cannot be decoded fail the job here, before any output
    // exists, rather than yield a file with sound alone.
    const bool pictures = options.pictures && in->decodesPictures();
    if (options.pictures && !pictures) {
        result.error = QStringLiteral("no picture stream that decodes");
        return result;
    }
    WebmWriter out;
    if (!out.open(output, pictures ? in->videoSize() : QSize(), in->hasAudio(), options.threads,
                  &result.error))
        return result;
    // Low enough that the first pass through the loop reports; after that, a report needs 250 ms
    // of new output.
    qint64 reported = -1000;
    bool ok = true;
    QByteArray sound;
    media::Decoded decoded;
    while (ok) {
        const bool more = in->step(decoded);
        // The frames belong to this loop, so they are freed even after a write has failed and the
        // rest are no longer encoded.
        for (media::VideoFrame& f : decoded.frames) {
            ok = ok && out.writePicture(f.frame, f.ptsMs);
            av_frame_free(&f.frame);
        }
        decoded.frames.clear();
        sound += decoded.pcm;
        decoded.pcm.clear();
        // Bytes short of a full frame stay in sound between steps. The final step may still carry
        // data, so it is written before the loop ends.
        ok = ok && out.writeSound(sound, !more);
        if (progress && out.writtenMs() - reported >= 250) {
            reported = out.writtenMs();
            progress(reported, totalMs);
        }
        if (!more)
            break;
    }
    // Runs even after a failed write, but cannot turn that failure into success.
    ok = out.finish() && ok;
    if (!ok) {
        result.error = QStringLiteral("encoding failed");
        return result;
    }
    result.ok = true;
    result.durationMs = out.writtenMs();
    if (progress)
        progress(std::max(result.durationMs, totalMs), totalMs);
    return result;
}

} // namespace ombrix::codecs
