// A codec library's one entry: the program hands over its door to disc images and gets the
// table of what the library does. The playback library (the default build) transcodes nothing.
#include "platform/codecs/FfmpegInput.h"
#include "platform/codecs/FfmpegSource.h"
#ifdef OMBRIX_TRANSCODER
#include "platform/codecs/WebmTranscoder.h"
#endif

namespace {

const ombrix::media::CodecTable table{
    .abi = ombrix::media::CodecAbi,
    .open = ombrix::codecs::OpenFfmpegSource,
    .probeDurationMs = ombrix::codecs::ProbeDurationMs,
#ifdef OMBRIX_TRANSCODER
    .transcodeToWebm = ombrix::codecs::TranscodeToWebm,
    .isPlainPcmWave = ombrix::codecs::IsPlainPcmWave,
#else
    .transcodeToWebm = nullptr,
    .isPlainPcmWave = nullptr,
#endif
};

} // namespace

extern "C" __attribute__((visibility("default"))) const ombrix::media::CodecTable*
ombrix_codec_table(const ombrix::media::CodecHost* host)
{
    if (host)
        ombrix::codecs::SetHost(*host);
    return &table;
}
