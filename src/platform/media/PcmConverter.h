#pragma once

#include "platform/media/MediaFile.h"

#include <QByteArray>

#include <cstdint>

struct AVChannelLayout;
struct SwrContext;

namespace ombrix::media {

// Converts decoded sound (any rate, sample format and channels) to one PCM format, appending
// it to a buffer. Shared by the program's own wave reader and the codec library, so that a
// sound comes out the same whichever of them read it.
class PcmConverter {
public:
    explicit PcmConverter(const PcmFormat& to) : to_(to) {}
    ~PcmConverter();
    PcmConverter(const PcmConverter&) = delete;
    PcmConverter& operator=(const PcmConverter&) = delete;

    // Sound to come at rate, in format (an AVSampleFormat) and layout (its order may be
    // unspecified: the usual layout for its channel count is taken). A change of any of these
    // makes the converter anew. False when such sound cannot be converted.
    bool setInput(int rate, int format, const AVChannelLayout& layout);
    // Converts samples frames of the input set last and appends them to pcm.
    void convert(const uint8_t* const* planes, int samples, QByteArray& pcm);
    // What the converter still holds, at the end of the sound.
    void flush(QByteArray& pcm);
    // Forgets the sound so far, as a new converter would, but keeps what it has worked out
    // for its input (the resampling filters): a sound opened again starts at once.
    void reset();

    const PcmFormat& format() const { return to_; }

private:

    PcmFormat to_;
    SwrContext* resampler_ = nullptr;
    int inRate_ = 0;
    int inFormat_ = -1;
    int inChannels_ = 0;
    quint64 inMask_ = 0;
};

} // namespace ombrix::media
