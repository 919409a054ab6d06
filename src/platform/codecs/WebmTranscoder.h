#pragma once

#include "platform/media/WebmTranscoder.h"

namespace ombrix::codecs {

// What the program's TranscodeToWebm and IsPlainPcmWave do, in the codec library.
TranscodeResult TranscodeToWebm(const QString& input, const QString& output,
                                const TranscodeOptions& options,
                                const std::function<void(qint64, qint64)>& progress);
bool IsPlainPcmWave(const QString& input);

} // namespace ombrix::codecs
