#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace ombrix {

// Browsers play neither MPEG-1 system streams nor the old AVI codecs: a disc's video becomes
// WebM with VP9 pictures and Opus sound, a sound that is not plain PCM becomes WebM with Opus
// alone. Decoding goes through the players' own decoder, so what a browser plays is what the
// catalogue shows.
struct TranscodeOptions {
    bool pictures = true; // false: the sound alone
    int threads = 1;      // encoder threads (transcodes run side by side, one a core)
};

struct TranscodeResult {
    bool ok = false;
    QString error;         // why not, in a few words
    qint64 durationMs = 0; // of what was written
};

// input is a name DiscFiles resolved (a real path or a name inside an image in use); output
// a local file path, replaced. progress gets the time reached so far and the input's length
// as its container tells it (0 when unknown); it is called on the transcoding thread.
TranscodeResult TranscodeToWebm(const QString& input, const QString& output,
                                const TranscodeOptions& options,
                                const std::function<void(qint64, qint64)>& progress = {});

// Whether a sound file is uncompressed PCM in a WAV container, which browsers play as it is.
bool IsPlainPcmWave(const QString& input);

} // namespace ombrix
