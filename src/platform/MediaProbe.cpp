#include "platform/MediaProbe.h"

#include <QFile>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

namespace ombrix {

qint64 ProbeDurationMs(const QString& path)
{
    if (path.isEmpty() || !QFile::exists(path))
        return -1;
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* ctx = nullptr;
    const QByteArray native = QFile::encodeName(path);
    if (avformat_open_input(&ctx, native.constData(), nullptr, nullptr) < 0)
        return -1;
    qint64 ms = -1;
    if (avformat_find_stream_info(ctx, nullptr) >= 0) {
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
    avformat_close_input(&ctx);
    return ms;
}

} // namespace ombrix
