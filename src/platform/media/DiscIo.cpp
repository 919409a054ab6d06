/*
 * Lets FFmpeg demux a file inside a disc image through an AVIOContext whose callbacks read and
 * seek a QIODevice. The DiscInput behind it passes from a unique_ptr to the context at the
 * handover. FFmpeg leaves a custom input alone, so later failures and the close free it through
 * freeInput.
 */
#include "platform/media/DiscIo.h"

#include "platform/DiscFiles.h"

#include <QIODevice>
#include <memory>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

namespace ombrix::media {

namespace {

constexpr int BufferSize = 64 * 1024;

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
    // FFmpeg may add AVSEEK_FORCE to whence; left in, the flag would match no case and the seek
    // would fail.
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
    // A target equal to size is allowed. In a 1000-byte file, SEEK_END with offset -100 gives 900,
    // while offset 1 gives 1001 and is refused.
    if (target < 0 || target > size || !in->file->seek(target))
        return AVERROR(EINVAL);
    return target;
}

void freeInput(AVIOContext** pb)
{
    if (!*pb)
        return;
    delete static_cast<DiscInput*>((*pb)->opaque);
    // Freed through the context, because FFmpeg may have replaced the buffer it was given, and
    // avio_context_free does not free it.
    av_freep(&(*pb)->buffer);
    avio_context_free(pb);
}

bool isOurs(const AVIOContext* pb)
{
    return pb && pb->read_packet == readPacket;
}

} // namespace

bool OpenDiscMediaInput(AVFormatContext** ctx, const QString& name, bool* handled)
{
    *ctx = nullptr;
    const DiscFiles* disc = DiscFiles::imageHolding(name);
    *handled = disc != nullptr;
    if (!disc)
        return false;
    FileStatus why = FileStatus::Missing;
    auto input = std::make_unique<DiscInput>();
    const QString inside = name.mid(disc->root().size() + 1);
    input->file = disc->openFile(inside, &why);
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

void CloseDiscMediaInput(AVFormatContext** ctx)
{
    // Taken before avformat_close_input, which frees the context and nulls *ctx. It stays null for
    // a plain open, whose input FFmpeg closes itself.
    AVIOContext* pb = *ctx && isOurs((*ctx)->pb) ? (*ctx)->pb : nullptr;
    avformat_close_input(ctx);
    freeInput(&pb);
}

} // namespace ombrix::media
