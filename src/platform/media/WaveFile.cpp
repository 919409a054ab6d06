/*
 * Walks the chunks of a RIFF/WAVE file and, when they describe 8 or 16 bit PCM in one or two
 * channels, wraps the device in a source that turns its bytes into converted sound. OpenPlainWave
 * checks the header and hands the device and the data range to a WaveSource, whose step() then
 * reads packet after packet through the caller's converter into the output buffer. The converter
 * is only borrowed, so it must outlive the source.
 */
#include "platform/media/WaveFile.h"

#include "platform/media/PcmConverter.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace ombrix::media {

namespace {

// The demuxer of the codec library reads plain PCM in packets of this many bytes (whole
// frames); the same packets go to the same converter, so the sound comes out the same.
constexpr qint64 PacketBytes = 4096;
constexpr int FormatPcm = 1;
// Bounds the search: a file whose data chunk lies beyond this many headers is left as NotPlain.
constexpr qint64 MaxHeaderChunks = 64;

quint32 le32(const char* p)
{
    return qFromLittleEndian<quint32>(p);
}

quint16 le16(const char* p)
{
    return qFromLittleEndian<quint16>(p);
}

class WaveSource : public MediaSource {
public:
    WaveSource(std::unique_ptr<QIODevice> file, PcmConverter& converter, int rate, int channels,
               int bits, qint64 dataStart, qint64 dataEnd)
        : file_(std::move(file)), converter_(converter), rate_(rate), bits_(bits),
          blockAlign_(channels * bits / 8), dataEnd_(dataEnd), at_(dataStart)
    {
        av_channel_layout_default(&layout_, channels);
    }

    // Must succeed before the first step(), which reads on from the device's position and never
    // seeks.
    bool ready() { return file_->seek(at_) && converter_.setInput(rate_, format(), layout_); }

    bool hasAudio() const override { return true; }
    bool hasVideo() const override { return false; }
    bool decodesPictures() const override { return false; }
    QSize videoSize() const override { return {}; }
    qint64 videoEndMs() const override { return 0; }
    bool picturesToDecode(const Decoded&) const override { return false; }
    QImage toImage(const AVFrame*) override { return {}; }

    bool step(Decoded& out) override
    {
        // Whole frames only, capped at the data's end: 10000 bytes of 16 bit stereo are read as
        // 4096, 4096 and 1808, then nothing is wanted.
        const qint64 want = std::min(PacketBytes / blockAlign_ * blockAlign_, dataEnd_ - at_);
        if (want > 0) {
            packet_.resize(want);
            const qint64 n = file_->read(packet_.data(), want);
            if (n > 0) {
                at_ += n;
                // A last frame cut short by the end of the file is not sound.
                const int samples = int(n / blockAlign_);
                // Both sample formats are interleaved, so one plane holds all the channels.
                const auto* planes = reinterpret_cast<const uint8_t*>(packet_.constData());
                if (samples > 0)
                    converter_.convert(&planes, samples, out.pcm);
                return true;
            }
        }
        // The end of the data and a failed read both come here; the resampler may still hold the
        // last samples.
        converter_.flush(out.pcm);
        return false;
    }

private:
    int format() const { return bits_ == 8 ? AV_SAMPLE_FMT_U8 : AV_SAMPLE_FMT_S16; }

    std::unique_ptr<QIODevice> file_;
    PcmConverter& converter_;
    AVChannelLayout layout_{};
    QByteArray packet_;
    int rate_;
    int bits_;
    int blockAlign_;
    qint64 dataEnd_;
    qint64 at_;
};

} // namespace

WaveOpen OpenPlainWave(std::unique_ptr<QIODevice> file, PcmConverter& converter)
{
    // Comes before any check, so the previous sound's remains are cleared even when this file is
    // refused.
    converter.reset();
    WaveOpen result;
    if (!file || !file->isOpen())
        return result;
    result.result = WaveOpen::NotPlain;
    char riff[12];
    if (file->read(riff, 12) != 12 || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return result;
    const qint64 size = file->size();
    int tag = 0, channels = 0, rate = 0, blockAlign = 0, bits = 0;
    bool haveFormat = false;
    qint64 at = 12;
    for (int chunk = 0; chunk < MaxHeaderChunks && at + 8 <= size; ++chunk) {
        char head[8];
        if (!file->seek(at) || file->read(head, 8) != 8)
            return result;
        const quint32 length = le32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            char f[16];
            if (haveFormat || length < 16 || file->read(f, 16) != 16)
                return result;
            tag = le16(f);
            channels = le16(f + 2);
            // A rate too big for an int turns negative and is refused below by rate < 1.
            rate = int(le32(f + 4));
            blockAlign = le16(f + 12);
            bits = le16(f + 14);
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            // Only the plainest files are read here; anything unusual goes to the codec
            // library, which has always read them.
            if (!haveFormat || tag != FormatPcm || channels < 1 || channels > 2 ||
                (bits != 8 && bits != 16) || blockAlign != channels * bits / 8 || rate < 1 ||
                rate > 384000 || length == 0 || length == 0xffffffffu)
                return result;
            const qint64 start = at + 8;
            // A length that overstates the data is cut to the file: start 44 and length 1000 in a
            // 544 byte file leave 500 bytes.
            const qint64 end = std::min<qint64>(start + length, size);
            // From here the source owns the device.
            auto source = std::make_unique<WaveSource>(std::move(file), converter, rate,
                                                       channels, bits, start, end);
            if (!source->ready())
                return result;
            result.result = WaveOpen::Opened;
            result.source = std::move(source);
            return result;
        }
        // Chunks are padded to even sizes: a length of 5 moves on by 14. The sum is 64 bit, so a
        // huge length cannot wrap back.
        at += 8 + qint64(length) + (length & 1);
    }
    return result;
}

} // namespace ombrix::media
