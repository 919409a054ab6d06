#pragma once

#include "platform/media/MediaFile.h"

#include <QIODevice>

#include <memory>

namespace ombrix::media {

class PcmConverter;

// A wave file of plain 8- or 16-bit PCM, mono or stereo, read by the program itself: the
// sounds of a disc need no codec library. It gives what the codec library gives for the same
// file: the same packets, converted by the same converter.
struct WaveOpen {
    enum Result {
        Opened,   // source holds the file
        NotPlain, // a file, but not such a wave file: the codec library is to try it
        Unreadable,
    } result = Unreadable;
    std::unique_ptr<MediaSource> source;
};

// converter (for the format wanted) is lent to the source for as long as it lives; it is reset
// first, so a converter kept from an earlier file gives what a new one would.
WaveOpen OpenPlainWave(std::unique_ptr<QIODevice> file, PcmConverter& converter);

} // namespace ombrix::media
