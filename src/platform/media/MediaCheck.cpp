#include "platform/media/MediaCheck.h"

#include "platform/media/MediaFile.h"

extern "C" {
#include <libavutil/log.h>
}

namespace ombrix {

MediaCheck CheckMediaDecodes(const QString& name)
{
    MediaCheck result;
    av_log_set_level(AV_LOG_QUIET);
    media::MediaFile file;
    if (!file.open(name, media::PcmFormat{}, true))
        return result;
    result.opened = true;
    result.hasAudio = file.hasAudio();
    result.hasVideo = file.decodesPictures();
    result.videoSize = file.videoSize();
    // A few seconds of packets are enough to tell a stream that decodes from one that does
    // not; a damaged file ends or gives nothing.
    for (int packets = 0; packets < 2000; ++packets) {
        const bool sound = !result.hasAudio || !file.pcm().isEmpty();
        const bool pictures = !result.hasVideo || !file.frames().empty();
        if (sound && pictures) {
            result.decoded = true;
            break;
        }
        if (!file.step() && file.atEnd()) {
            result.decoded = (!result.hasAudio || !file.pcm().isEmpty()) &&
                             (!result.hasVideo || !file.frames().empty());
            break;
        }
    }
    return result;
}

} // namespace ombrix
