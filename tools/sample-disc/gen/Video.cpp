/*
 * Encodes drawn pictures and synthesised sound into one MPEG or AVI file through FFmpeg.
 * EncodeVideo sets up the container, encoders and streams in that order, then feeds whichever
 * track is behind and passes finished packets to the muxer through drain. After the last input it
 * flushes both encoders and writes the trailer. Output holds the FFmpeg objects shared by these
 * steps and frees them on each way out. Bit-exact flags and single threads keep the result
 * repeatable.
 */
#include "gen/Video.h"

#include "gen/Files.h"
#include "gen/Synth.h"

#include <QDir>
#include <QFileInfo>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <algorithm>

namespace ombrix::disc {

namespace {

// Owns the contexts and the packet. The two streams belong to format and are freed with it, so
// they need no cleanup of their own.
struct Output {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVPacket* packet = nullptr;

    // Also runs after a partial setup: the free functions accept pointers that are still null.
    ~Output()
    {
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        av_packet_free(&packet);
        if (format) {
            // Freeing the format context does not close its file, so the file has to be closed
            // first.
            if (format->pb)
                avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

QString avError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

// Needs a 32-bit RGB image at least as large as the frame, with even width and height. Rows are
// found through linesize because they may be padded beyond the width.
void toYuv420(const QImage& rgb, AVFrame* frame)
{
    const int w = frame->width;
    const int h = frame->height;
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uint8_t* yRow = frame->data[0] + y * frame->linesize[0];
        for (int x = 0; x < w; ++x) {
            const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            // Integer weights for video-range luma: black gives 16, and white gives (56100 + 128)
            // >> 8 = 219, plus 16 = 235.
            yRow[x] = uint8_t(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
        }
    }
    for (int y = 0; y < h / 2; ++y) {
        const auto* l0 = reinterpret_cast<const QRgb*>(rgb.constScanLine(2 * y));
        const auto* l1 = reinterpret_cast<const QRgb*>(rgb.constScanLine(2 * y + 1));
        uint8_t* uRow = frame->data[1] + y * frame->linesize[1];
        uint8_t* vRow = frame->data[2] + y * frame->linesize[2];
        for (int x = 0; x < w / 2; ++x) {
            int r = 0, g = 0, b = 0;
            // Each colour sample covers a block of 2 x 2 pixels, so their average is used.
            for (QRgb c : {l0[2 * x], l0[2 * x + 1], l1[2 * x], l1[2 * x + 1]}) {
                r += qRed(c);
                g += qGreen(c);
                b += qBlue(c);
            }
            r /= 4;
            g /= 4;
            b /= 4;
            // The weights add up to zero in both lines, so grey gives 128, the neutral value.
            uRow[x] = uint8_t(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
            vRow[x] = uint8_t(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
        }
    }
}

// Moves the finished packets from the encoder to the muxer. Call it after each frame sent, so that
// the encoder can accept the next one.
bool drain(Output& out, AVCodecContext* codec, AVStream* stream)
{
    for (;;) {
        const int ret = avcodec_receive_packet(codec, out.packet);
        // Both codes are normal ends: the encoder wants more input, or it has been flushed
        // completely.
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return true;
        if (ret < 0)
            return false;
        // Writing the header may change a stream's time base, so the times are converted from the
        // encoder's units here.
        av_packet_rescale_ts(out.packet, codec->time_base, stream->time_base);
        out.packet->stream_index = stream->index;
        // The muxer takes over the packet's data and leaves the packet empty, ready for the next
        // round.
        if (av_interleaved_write_frame(out.format, out.packet) < 0)
            return false;
    }
}

// Returns an open encoder that the caller must free, or null if it is missing or refuses the
// settings.
AVCodecContext* openVideo(const VideoSpec& spec, Output& out)
{
    const AVCodec* codec = avcodec_find_encoder(
        spec.kind == VideoSpec::Kind::MpegSystem ? AV_CODEC_ID_MPEG1VIDEO : AV_CODEC_ID_MPEG4);
    if (!codec)
        return nullptr;
    AVCodecContext* c = avcodec_alloc_context3(codec);
    c->width = spec.width;
    c->height = spec.height;
    // One tick is one picture, so a frame number can serve directly as its timestamp.
    c->time_base = AVRational{spec.fpsDen, spec.fpsNum};
    c->framerate = AVRational{spec.fpsNum, spec.fpsDen};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->bit_rate = spec.bitRate;
    c->gop_size = 15;
    // Without B-frames, packets leave in display order.
    c->max_b_frames = 0;
    c->thread_count = 1;
    c->flags |= AV_CODEC_FLAG_BITEXACT;
    // Naming the transforms keeps FFmpeg from choosing one to suit the processor, which could
    // change the output.
    c->dct_algo = FF_DCT_FASTINT;
    c->idct_algo = FF_IDCT_SIMPLE;
    // Some containers keep the codec setup in the file header; the encoder must be told before it
    // is opened.
    if (out.format->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(c, codec, nullptr) < 0) {
        avcodec_free_context(&c);
        return nullptr;
    }
    return c;
}

AVCodecContext* openAudio(const VideoSpec& spec, Output& out)
{
    // The MPEG file gets the fixed-point MP2 encoder, which takes 16-bit samples; the AVI gets
    // plain PCM.
    const AVCodec* codec = spec.kind == VideoSpec::Kind::MpegSystem
                               ? avcodec_find_encoder_by_name("mp2fixed")
                               : avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
    if (!codec)
        return nullptr;
    AVCodecContext* c = avcodec_alloc_context3(codec);
    c->sample_fmt = AV_SAMPLE_FMT_S16;
    c->sample_rate = spec.sampleRate;
    av_channel_layout_default(&c->ch_layout, 1);
    // One tick is one sample, so timestamps are sample counts.
    c->time_base = AVRational{1, spec.sampleRate};
    if (spec.kind == VideoSpec::Kind::MpegSystem)
        c->bit_rate = 64000;
    c->thread_count = 1;
    c->flags |= AV_CODEC_FLAG_BITEXACT;
    if (out.format->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(c, codec, nullptr) < 0) {
        avcodec_free_context(&c);
        return nullptr;
    }
    return c;
}

AVStream* addStream(Output& out, AVCodecContext* codec)
{
    AVStream* stream = avformat_new_stream(out.format, nullptr);
    // The encoder must already be open, since opening it fills in setup data that is copied here.
    avcodec_parameters_from_context(stream->codecpar, codec);
    stream->time_base = codec->time_base;
    return stream;
}

} // namespace

bool EncodeVideo(const VideoSpec& spec, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    Output out;
    const char* formatName = spec.kind == VideoSpec::Kind::MpegSystem ? "mpeg" : "avi";
    const QByteArray file = QFile::encodeName(path);
    if (avformat_alloc_output_context2(&out.format, nullptr, formatName, file.constData()) < 0) {
        Fail(QStringLiteral("%1: no %2 muxer").arg(path, QLatin1String(formatName)));
        return false;
    }
    // Keeps version-dependent details such as the library's name out of the file.
    out.format->flags |= AVFMT_FLAG_BITEXACT;
    out.video = openVideo(spec, out);
    out.audio = openAudio(spec, out);
    if (!out.video || !out.audio) {
        Fail(QStringLiteral("%1: cannot open the encoders").arg(path));
        return false;
    }
    out.videoStream = addStream(out, out.video);
    out.audioStream = addStream(out, out.audio);
    out.packet = av_packet_alloc();

    int ret = avio_open(&out.format->pb, file.constData(), AVIO_FLAG_WRITE);
    // The streams must exist by now, because the header describes them.
    if (ret >= 0)
        ret = avformat_write_header(out.format, nullptr);
    if (ret < 0) {
        Fail(QStringLiteral("%1: %2").arg(path, avError(ret)));
        return false;
    }

    const std::vector<qint16> pcm = ToPcm16(spec.audio);
    // PCM encoders report a frame size of 0 and take blocks of any length, so 1024 is used; MP2
    // demands its own size.
    const int audioFrame = out.audio->frame_size > 0 ? out.audio->frame_size : 1024;
    AVFrame* picture = av_frame_alloc();
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = spec.width;
    picture->height = spec.height;
    av_frame_get_buffer(picture, 0);
    AVFrame* sound = av_frame_alloc();
    sound->format = AV_SAMPLE_FMT_S16;
    sound->sample_rate = spec.sampleRate;
    av_channel_layout_default(&sound->ch_layout, 1);
    sound->nb_samples = audioFrame;
    av_frame_get_buffer(sound, 0);

    int frame = 0;
    qint64 sample = 0;
    const qint64 totalSamples = qint64(pcm.size());
    bool ok = true;
    while (ok && (frame < spec.frames || sample < totalSamples)) {
        // The track with the earlier next timestamp goes first, and video wins a tie. At 25
        // pictures a second and 11025 Hz: picture 0, then 1024 samples (0.093 s), then pictures 1
        // and 2, then sound again.
        const bool videoFirst =
            sample >= totalSamples ||
            (frame < spec.frames &&
             av_compare_ts(frame, out.video->time_base, sample, out.audio->time_base) <= 0);
        if (videoFirst) {
            // The encoder may still hold the previous contents, so the buffer must be made private
            // before it is overwritten.
            av_frame_make_writable(picture);
            toYuv420(spec.draw(frame).convertToFormat(QImage::Format_RGB32), picture);
            picture->pts = frame++;
            ok = avcodec_send_frame(out.video, picture) >= 0 &&
                 drain(out, out.video, out.videoStream);
        } else {
            av_frame_make_writable(sound);
            auto* dst = reinterpret_cast<qint16*>(sound->data[0]);
            // The last block is filled up with silence: 1500 samples make two blocks of 1024, the
            // second with 548 zeros.
            for (int i = 0; i < audioFrame; ++i)
                dst[i] = sample + i < totalSamples ? pcm[size_t(sample + i)] : 0;
            sound->pts = sample;
            sample += audioFrame;
            ok =
                avcodec_send_frame(out.audio, sound) >= 0 && drain(out, out.audio, out.audioStream);
        }
    }
    av_frame_free(&picture);
    av_frame_free(&sound);
    // A null frame tells the encoder that input has ended, and drain then collects what it still
    // holds. Both tracks must be flushed before the trailer closes the file.
    ok =
        ok && avcodec_send_frame(out.video, nullptr) >= 0 && drain(out, out.video, out.videoStream);
    ok =
        ok && avcodec_send_frame(out.audio, nullptr) >= 0 && drain(out, out.audio, out.audioStream);
    ok = ok && av_write_trailer(out.format) >= 0;
    if (!ok)
        Fail(QStringLiteral("%1: encoding failed").arg(path));
    return ok;
}

} // namespace ombrix::disc
