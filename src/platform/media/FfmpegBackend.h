#pragma once

#include "platform/MediaPlayer.h"

#include <memory>

namespace ombrix {

// The real media back end: FFmpeg decoding on a thread per player name, sound through the
// default audio device (silent, at the real rate, when there is none), video into the given
// window.
std::unique_ptr<MediaBackend> createFfmpegBackend();

} // namespace ombrix
