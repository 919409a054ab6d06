// Sounds and videos: the formats the media back end plays, and lengths that make sense for a
// narration, a music loop, the click and the product videos.

#include "Disc.h"

#include <QCryptographicHash>
#include <QSet>

#include <algorithm>

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

using namespace disctest;

namespace {

// What readWave found; ok stays false unless a format chunk came before a data chunk that is
// present in full.
struct Wave {
    bool ok = false;
    int format = 0, channels = 0, rate = 0, bits = 0;
    qsizetype dataBytes = 0;
    QByteArray data;
    double seconds() const
    {
        // Bytes divided by bytes per second: 22050 Hz, 16 bits, mono is 44100 a second, so 88200
        // bytes last 2 s. A missing rate or depth gives 0.
        return rate && bits ? double(dataBytes) / (rate * bits / 8 * channels) : 0;
    }
};

// Reads n little-endian bytes, starting from the highest: 0x22 0x56 becomes 0x5622 = 22050. The
// caller makes sure that at + n lies within the data.
quint32 le(const QByteArray& b, qsizetype at, int n)
{
    quint32 v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

Wave readWave(const QString& name)
{
    const QByteArray b = ReadAll(QStringLiteral("parts/WAV/%1.wav").arg(name));
    Wave w;
    // 44 bytes is the smallest plain PCM file: 12 of RIFF header, 24 of format chunk, 8 of data
    // header. A missing file arrives as empty data and is turned away here too.
    if (b.size() < 44 || b.left(4) != "RIFF" || b.mid(8, 4) != "WAVE")
        return w;
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = le(b, at + 4, 4);
        if (id == "fmt ") {
            w.format = int(le(b, at + 8, 2));
            w.channels = int(le(b, at + 10, 2));
            w.rate = int(le(b, at + 12, 4));
            w.bits = int(le(b, at + 22, 2));
        } else if (id == "data") {
            w.dataBytes = size;
            w.data = b.mid(at + 8, size);
            // mid() returns fewer bytes when the file ends early, so comparing the sizes catches a
            // truncated recording.
            w.ok = w.format != 0 && w.data.size() == size;
        }
        // Chunks start on even offsets, so an odd size is followed by one padding byte.
        at += 8 + size + (size & 1);
    }
    return w;
}

QStringList narrations()
{
    QStringList names;
    // Two digits with a leading zero, file01 to file31; with the two lettered variants that makes
    // 33 names.
    for (int i = 1; i <= 31; ++i)
        names << QStringLiteral("file%1").arg(i, 2, 10, QLatin1Char('0'));
    return names << QStringLiteral("file05b") << QStringLiteral("file06a");
}

// The loudest sample as a fraction of full scale.
double peak(const Wave& w)
{
    double top = 0;
    const int step = w.bits / 8;
    for (qsizetype i = 0; i + step <= w.data.size(); i += step) {
        // 8-bit samples are unsigned with silence at 128, 16-bit ones signed around 0. An 8-bit 64
        // gives (64 - 128) / 128 = -0.5, counted as 0.5.
        const double v =
            step == 1 ? (quint8(w.data[i]) - 128) / 128.0 : qint16(le(w.data, i, 2)) / 32768.0;
        top = std::max(top, v < 0 ? -v : v);
    }
    return top;
}

// A failed ASSERT leaves this helper but not the calling test, which carries on with its own
// checks.
void expectPcm(const Wave& w)
{
    ASSERT_TRUE(w.ok);
    // Format tag 1 is uncompressed PCM.
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_TRUE(w.rate == 11025 || w.rate == 22050) << w.rate;
    EXPECT_TRUE(w.bits == 8 || w.bits == 16) << w.bits;
    EXPECT_GT(peak(w), 0.3) << "audible, not silence";
}

TEST(SampleDiscSounds, NarrationsAreDistinctPhrasesOfAFewSeconds)
{
    QSet<QByteArray> seen;
    for (const QString& name : narrations()) {
        SCOPED_TRACE(name.toStdString());
        const Wave w = readWave(name);
        expectPcm(w);
        EXPECT_GE(w.seconds(), 1.5);
        EXPECT_LE(w.seconds(), 5.0);
        // Hashes the samples without the header, so the same sound under other header data still
        // counts as a repeat.
        const QByteArray digest = QCryptographicHash::hash(w.data, QCryptographicHash::Sha1);
        EXPECT_FALSE(seen.contains(digest)) << "the same phrase twice";
        seen << digest;
    }
}

TEST(SampleDiscSounds, MusicLoopsClickAndEffect)
{
    for (const char* name : {"bgm1", "bgm2", "bgm3", "bgm4b"}) {
        SCOPED_TRACE(name);
        const Wave w = readWave(QLatin1String(name));
        expectPcm(w);
        EXPECT_GE(w.seconds(), 5.0);
        EXPECT_LE(w.seconds(), 20.0);
    }
    const Wave click = readWave(QStringLiteral("pi"));
    expectPcm(click);
    EXPECT_GT(click.seconds(), 0.02);
    EXPECT_LT(click.seconds(), 0.150);
    expectPcm(readWave(QStringLiteral("se1")));
}

struct Probe {
    QString format;
    QList<QString> codecs;
    int width = 0, height = 0;
    double seconds = 0;
};

// Reads the container's headers and stream parameters through FFmpeg. A file that will not open
// returns a Probe with its initial empty values, which the tests' expectations reject.
Probe probe(const QString& relative)
{
    Probe p;
    AVFormatContext* ctx = nullptr;
    const QByteArray path = QFile::encodeName(DiscPath(relative));
    if (avformat_open_input(&ctx, path.constData(), nullptr, nullptr) < 0)
        return p;
    if (avformat_find_stream_info(ctx, nullptr) >= 0) {
        p.format = QString::fromLatin1(ctx->iformat->name);
        // FFmpeg counts the duration in units of 1/AV_TIME_BASE s, so 10000000 is 10 s. An unknown
        // duration is negative and becomes 0.
        p.seconds = ctx->duration > 0 ? double(ctx->duration) / AV_TIME_BASE : 0;
        for (unsigned i = 0; i < ctx->nb_streams; ++i) {
            const AVCodecParameters* par = ctx->streams[i]->codecpar;
            p.codecs << QString::fromLatin1(avcodec_get_name(par->codec_id));
            if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
                p.width = par->width;
                p.height = par->height;
            }
        }
    }
    avformat_close_input(&ctx);
    return p;
}

TEST(SampleDiscVideos, ProductVideosAreMpeg1SystemStreams)
{
    for (const char* name : {"mpeg/tolvi03.mpg", "mpeg/tolvi01.mpg"}) {
        SCOPED_TRACE(name);
        const QByteArray head = ReadAll(QLatin1String(name)).left(4);
        // The length is given because the bytes begin with zeros; without it the literal would end
        // at once.
        EXPECT_EQ(head, QByteArray("\x00\x00\x01\xBA", 4)) << "pack header";
        const Probe p = probe(QLatin1String(name));
        EXPECT_EQ(p.format, QStringLiteral("mpeg"));
        EXPECT_TRUE(p.codecs.contains(QStringLiteral("mpeg1video")));
        EXPECT_TRUE(p.codecs.contains(QStringLiteral("mp2")));
        EXPECT_EQ(p.width, 352);
        EXPECT_EQ(p.height, 240);
        EXPECT_GT(p.seconds, 9.0);
        EXPECT_LT(p.seconds, 11.5);
    }
}

// Luma planes of the first decoded frame and of the frame `later` frames after it.
std::pair<QByteArray, QByteArray> twoFrames(const QString& relative, int later)
{
    std::pair<QByteArray, QByteArray> out;
    AVFormatContext* ctx = nullptr;
    const QByteArray path = QFile::encodeName(DiscPath(relative));
    if (avformat_open_input(&ctx, path.constData(), nullptr, nullptr) < 0)
        return out;
    avformat_find_stream_info(ctx, nullptr);
    const int stream = av_find_best_stream(ctx, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVCodec* codec =
        stream >= 0 ? avcodec_find_decoder(ctx->streams[stream]->codecpar->codec_id) : nullptr;
    AVCodecContext* dec = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (dec && avcodec_parameters_to_context(dec, ctx->streams[stream]->codecpar) >= 0 &&
        avcodec_open2(dec, codec, nullptr) >= 0) {
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        int n = 0;
        // Takes every frame the decoder has ready, since one packet may complete none or several.
        // n counts frames across calls, so each of the two wanted frames is stored once.
        auto take = [&] {
            while (avcodec_receive_frame(dec, frame) >= 0) {
                QByteArray luma;
                // Copied row by row: linesize can exceed the width because of padding, which must
                // not enter the comparison.
                for (int y = 0; y < frame->height; ++y)
                    luma.append(
                        reinterpret_cast<const char*>(frame->data[0] + y * frame->linesize[0]),
                        frame->width);
                if (n == 0)
                    out.first = luma;
                if (n == later)
                    out.second = luma;
                ++n;
            }
        };
        // Packets of other streams are read and released without being decoded.
        while (n <= later && av_read_frame(ctx, packet) >= 0) {
            if (packet->stream_index == stream && avcodec_send_packet(dec, packet) >= 0)
                take();
            av_packet_unref(packet);
        }
        // A null packet tells the decoder that the input is over, so it hands out frames it was
        // still holding back.
        avcodec_send_packet(dec, nullptr);
        take();
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
    // Reached from every path after the open; the free call accepts a null context.
    avcodec_free_context(&dec);
    avformat_close_input(&ctx);
    return out;
}

TEST(SampleDiscVideos, PicturesMove)
{
    for (const char* name : {"mpeg/tolvi03.mpg", "mpeg/tolvi01.mpg", "demo/sora.avi"}) {
        SCOPED_TRACE(name);
        const auto [first, later] = twoFrames(QLatin1String(name), 20);
        ASSERT_FALSE(first.isEmpty());
        // Equal sizes also keep the index into the later frame within bounds.
        ASSERT_EQ(first.size(), later.size());
        int changed = 0;
        // Adds 1 for a pixel whose brightness moved by more than 24 of 255, so compression noise
        // below that is ignored. The casts matter because char may be signed.
        for (qsizetype i = 0; i < first.size(); ++i)
            changed += std::abs(int(quint8(first[i])) - int(quint8(later[i]))) > 24;
        // The ball, the progress bar and the counter: well over a thousand pixels.
        EXPECT_GT(changed, 1000);
    }
}

TEST(SampleDiscVideos, VideoDemonstrationsPlay)
{
    // Container names are those of FFmpeg's demuxers. File names are spelled in the disc's own
    // case, which counts on case-sensitive file systems.
    const struct {
        const char* file;
        const char* format;
    } demos[] = {{"demo/sora.avi", "avi"}, {"demo/UMI.AVI", "avi"}, {"demo/hagaki.mpg", "mpeg"}};
    for (const auto& d : demos) {
        SCOPED_TRACE(d.file);
        const Probe p = probe(QLatin1String(d.file));
        EXPECT_EQ(p.format, QLatin1String(d.format));
        EXPECT_GT(p.width, 0);
        EXPECT_EQ(p.codecs.size(), 2) << "a picture and a sound stream";
        EXPECT_GT(p.seconds, 3.0);
    }
}

} // namespace
