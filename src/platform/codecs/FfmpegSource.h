#pragma once

#include "platform/media/MediaFile.h"

namespace ombrix::codecs {

// Opens a file through FFmpeg for the players: its first sound and picture streams. Null when
// the file cannot be read or holds no stream that can be decoded.
std::unique_ptr<media::MediaSource> OpenFfmpegSource(const QString& path,
                                                     const media::PcmFormat& pcm,
                                                     bool decodePictures);

} // namespace ombrix::codecs
