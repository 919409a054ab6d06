#include "platform/codecs/FfmpegInput.h"

#include <QFile>
#include <QIODevice>

#include <cstring>
#include <memory>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

namespace ombrix::codecs {

namespace {

constexpr int BufferSize = 64 * 1024;
// What is read for the parameters of a plain PCM wave file: its header and a packet. Reading
// the default (the whole of a music file) took 5 ms of a screen change for nothing.
constexpr int WavePcmProbeBytes = 4096;
// How much of any other file is read for its streams' parameters. FFmpeg's default, five
// seconds, read and partly decoded 0.8 MB of an MPEG-1 video (1.5 ms of the change into the
// video player); the files of the time have every stream, and its parameters, within the
// first second.
constexpr int64_t MaxAnalyzeUs = 1'000'000;

media::CodecHost host{};

struct DiscInput {
    std::unique_ptr<QIODevice> file;
};

int readPacket(void* opaque, uint8_t* buf, int size)
{
    auto* in = static_cast<DiscInput*>(opaque);
    const qint64 n = in->file->read(reinterpret_cast<char*>(buf), size);
    if (n < 0)
        return AVERROR(EIO);
    if (n == 0)
        return AVERROR_EOF;
    return int(n);
}

int64_t seekTo(void* opaque, int64_t offset, int whence)
{
    auto* in = static_cast<DiscInput*>(opaque);
    const qint64 size = in->file->size();
    whence &= ~AVSEEK_FORCE;
    qint64 target = 0;
    switch (whence) {
    case AVSEEK_SIZE:
        return size;
    case SEEK_SET:
        target = offset;
        break;
    case SEEK_CUR:
        target = in->file->pos() + offset;
        break;
    case SEEK_END:
        target = size + offset;
        break;
    default:
        return AVERROR(EINVAL);
    }
    if (target < 0 || target > size || !in->file->seek(target))
        return AVERROR(EINVAL);
    return target;
}

void freeInput(AVIOContext** pb)
{
    if (!*pb)
        return;
    delete static_cast<DiscInput*>((*pb)->opaque);
    av_freep(&(*pb)->buffer);
    avio_context_free(pb);
}

bool isOurs(const AVIOContext* pb)
{
    return pb && pb->read_packet == readPacket;
}

// Media files inside a disc image in use: false when name is not one (*handled false), or
// when it is but cannot be opened as media (*handled true: nothing else should try it).
bool OpenDiscMediaInput(AVFormatContext** ctx, const QString& name, bool* handled)
{
    *ctx = nullptr;
    *handled = false;
    if (!host.openDiscFile)
        return false;
    auto input = std::make_unique<DiscInput>();
    QString inside;
    input->file = host.openDiscFile(name, handled, &inside);
    if (!input->file)
        return false;
    auto* buffer = static_cast<unsigned char*>(av_malloc(BufferSize));
    if (!buffer)
        return false;
    AVIOContext* pb =
        avio_alloc_context(buffer, BufferSize, 0, input.get(), readPacket, nullptr, seekTo);
    if (!pb) {
        av_free(buffer);
        return false;
    }
    input.release(); // pb owns it now
    AVFormatContext* format = avformat_alloc_context();
    if (!format) {
        freeInput(&pb);
        return false;
    }
    format->pb = pb;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // The name goes along as a plain open would pass it: demuxers take hints from its suffix.
    // On failure FFmpeg frees the context, never a custom input.
    if (avformat_open_input(&format, inside.toUtf8().constData(), nullptr, nullptr) < 0) {
        freeInput(&pb);
        return false;
    }
    *ctx = format;
    return true;
}

} // namespace

void SetHost(const media::CodecHost& given)
{
    host = given;
}

void CloseMediaInput(AVFormatContext** ctx)
{
    AVIOContext* pb = *ctx && isOurs((*ctx)->pb) ? (*ctx)->pb : nullptr;
    avformat_close_input(ctx);
    freeInput(&pb);
}

bool OpenLocalMediaInput(AVFormatContext** ctx, const QString& path)
{
    bool image = false;
    if (OpenDiscMediaInput(ctx, path, &image) || image)
        return *ctx != nullptr;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const QByteArray native = QFile::encodeName(path);
    const int rc = avformat_open_input(ctx, native.constData(), nullptr, &options);
    av_dict_free(&options);
    if (rc < 0) {
        *ctx = nullptr;
        return false;
    }
    return true;
}

int FindStreamInfo(AVFormatContext* ctx)
{
    // PCM codecs come first among the sound codecs, before the first ADPCM one.
    const auto plainPcm = [](AVCodecID id) {
        return id >= AV_CODEC_ID_PCM_S16LE && id < AV_CODEC_ID_ADPCM_IMA_QT;
    };
    if (ctx->nb_streams == 1 && std::strcmp(ctx->iformat->name, "wav") == 0 &&
        plainPcm(ctx->streams[0]->codecpar->codec_id))
        ctx->probesize = WavePcmProbeBytes;
    else
        ctx->max_analyze_duration = MaxAnalyzeUs;
    return avformat_find_stream_info(ctx, nullptr);
}

qint64 ProbeDurationMs(const QString& path)
{
    if (path.isEmpty())
        return -1;
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* ctx = nullptr;
    if (!OpenLocalMediaInput(&ctx, path))
        return -1;
    qint64 ms = -1;
    if (FindStreamInfo(ctx) >= 0) {
        if (ctx->duration != AV_NOPTS_VALUE && ctx->duration >= 0) {
            ms = (ctx->duration + 500) / 1000; // AV_TIME_BASE is microseconds
        } else {
            for (unsigned i = 0; i < ctx->nb_streams; ++i) {
                const AVStream* s = ctx->streams[i];
                if (s->duration != AV_NOPTS_VALUE && s->duration >= 0)
                    ms = std::max<qint64>(ms, av_rescale_q(s->duration, s->time_base, {1, 1000}));
            }
        }
    }
    CloseMediaInput(&ctx);
    return ms;
}

} // namespace ombrix::codecs
