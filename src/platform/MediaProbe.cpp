#include "platform/MediaProbe.h"

#include "platform/DiscFiles.h"
#include "platform/media/DiscIo.h"

#include <QFile>

#include <cstring>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

namespace ombrix {

namespace {
// What is read for the parameters of a plain PCM wave file: its header and a packet. Reading
// the default (the whole of a music file) took 5 ms of a screen change for nothing.
constexpr int WavePcmProbeBytes = 4096;
} // namespace

bool OpenLocalMediaInput(AVFormatContext** ctx, const QString& path)
{
    bool image = false;
    if (media::OpenDiscMediaInput(ctx, path, &image) || image)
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

void CloseMediaInput(AVFormatContext** ctx)
{
    media::CloseDiscMediaInput(ctx);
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
    return avformat_find_stream_info(ctx, nullptr);
}

qint64 ProbeDurationMs(const QString& path)
{
    if (path.isEmpty() || (!QFile::exists(path) && !DiscFiles::imageHolding(path)))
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

} // namespace ombrix
