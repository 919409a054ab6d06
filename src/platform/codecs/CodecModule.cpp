// The codec library's one entry: the program hands over its door to disc images and gets the
// table of what the library does.
#include "platform/codecs/FfmpegInput.h"
#include "platform/codecs/FfmpegSource.h"
#include "platform/codecs/WebmTranscoder.h"

namespace {

const ombrix::media::CodecTable table{
    .abi = ombrix::media::CodecAbi,
    .open = ombrix::codecs::OpenFfmpegSource,
    .probeDurationMs = ombrix::codecs::ProbeDurationMs,
    .transcodeToWebm = ombrix::codecs::TranscodeToWebm,
    .isPlainPcmWave = ombrix::codecs::IsPlainPcmWave,
};

} // namespace

extern "C" __attribute__((visibility("default"))) const ombrix::media::CodecTable*
ombrix_codec_table(const ombrix::media::CodecHost* host)
{
    if (host)
        ombrix::codecs::SetHost(*host);
    return &table;
}
