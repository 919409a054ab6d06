#include "platform/media/PcmConverter.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <algorithm>

namespace ombrix::media {

PcmConverter::~PcmConverter()
{
    swr_free(&resampler_);
}

bool PcmConverter::setInput(int rate, int format, const AVChannelLayout& layout)
{
    // A damaged stream can change its channels midway (mono to stereo) at the same rate: the
    // resampler is made anew for every change, else it reads planes the frame does not have.
    const quint64 mask = layout.order == AV_CHANNEL_ORDER_NATIVE ? layout.u.mask : 0;
    if (!resampler_ || rate != inRate_ || format != inFormat_ ||
        layout.nb_channels != inChannels_ || mask != inMask_) {
        AVChannelLayout in{};
        if (layout.order != AV_CHANNEL_ORDER_UNSPEC && layout.nb_channels > 0)
            av_channel_layout_copy(&in, &layout);
        else
            av_channel_layout_default(&in, std::max(1, layout.nb_channels));
        AVChannelLayout out{};
        av_channel_layout_default(&out, to_.channels);
        swr_free(&resampler_);
        int rc = swr_alloc_set_opts2(&resampler_, &out,
                                     to_.floatSamples ? AV_SAMPLE_FMT_FLT : AV_SAMPLE_FMT_S16,
                                     to_.sampleRate, &in, AVSampleFormat(format), rate, 0,
                                     nullptr);
        av_channel_layout_uninit(&in);
        av_channel_layout_uninit(&out);
        if (rc < 0 || swr_init(resampler_) < 0) {
            swr_free(&resampler_);
            return false;
        }
        inRate_ = rate;
        inFormat_ = format;
        inChannels_ = layout.nb_channels;
        inMask_ = mask;
    }
    return true;
}

void PcmConverter::reset()
{
    // Made again with the same settings, the resampler keeps its filter bank and clears the
    // rest.
    if (resampler_ && swr_init(resampler_) < 0)
        swr_free(&resampler_);
}

void PcmConverter::flush(QByteArray& pcm)
{
    convert(nullptr, 0, pcm);
}

void PcmConverter::convert(const uint8_t* const* planes, int samples, QByteArray& pcm)
{
    if (!resampler_)
        return;
    const int bpf = to_.bytesPerFrame();
    int capacity = swr_get_out_samples(resampler_, samples);
    if (capacity <= 0)
        return;
    const qsizetype old = pcm.size();
    pcm.resize(old + qsizetype(capacity) * bpf);
    auto* out = reinterpret_cast<uint8_t*>(pcm.data() + old);
    int n = swr_convert(resampler_, &out, capacity, const_cast<const uint8_t**>(planes), samples);
    pcm.resize(old + qsizetype(std::max(n, 0)) * bpf);
}

} // namespace ombrix::media
