// A media file of the disc as the players open it: probed for its length, then opened and
// decoded for its first pictures and sound. The media code opens files by name, so each input
// goes through a file in a memory-backed folder.
#include "FuzzCheck.h"
#include "FuzzInputFile.h"
#include "platform/MediaProbe.h"
#include "platform/media/MediaFile.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/log.h>
}

using namespace ombrix;

namespace {

// Enough steps for a few pictures and some sound; a real player goes on from there the same way.
constexpr int MaxSteps = 200;
constexpr int WantedFrames = 3;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    av_log_set_level(AV_LOG_QUIET);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzInputFile input("media.bin", data, size);
    if (!input.ok())
        return 0;
    const QString& path = input.path();
    const qint64 ms = ProbeDurationMs(path);
    FUZZ_CHECK(ms >= -1);

    media::MediaFile media;
    if (media.open(path, media::PcmFormat{}, true)) {
        FUZZ_CHECK(media.hasAudio() || media.hasVideo());
        for (int step = 0; step < MaxSteps && int(media.frames().size()) < WantedFrames; ++step)
            if (!media.step())
                break;
        FUZZ_CHECK(media.pcm().size() % media.pcmFormat().bytesPerFrame() == 0);
        for (const media::VideoFrame& f : media.frames()) {
            FUZZ_CHECK(f.endMs > f.ptsMs);
            const QImage image = media.toImage(f.frame);
            if (!image.isNull())
                FUZZ_CHECK(image.width() == f.frame->width && image.height() == f.frame->height);
        }
        media.dropPcmBefore(media.pcmEnd());
        FUZZ_CHECK(media.pcm().isEmpty());
    }
    media.close();
    return 0;
}
