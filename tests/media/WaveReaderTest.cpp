// The program reads plain PCM wave files itself, without the codec library. What it plays
// must be, sample for sample, what the codec library gives for the same file; every other
// file must still reach the codec library.
#include "platform/media/CodecLibrary.h"
#include "platform/media/PcmConverter.h"
#include "platform/media/WaveFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace ombrix::media {
namespace {

const PcmFormat DeviceFormats[] = {{44100, 2, false}, {48000, 2, true}};

std::unique_ptr<QIODevice> openBytes(const QString& path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

QByteArray drain(MediaSource& source)
{
    Decoded out;
    while (source.step(out)) {
    }
    return out.pcm;
}

void expectSameAsTheCodecLibrary(const QString& path)
{
    const CodecTable* codecs = Codecs();
    ASSERT_NE(codecs, nullptr);
    for (const PcmFormat& format : DeviceFormats) {
        SCOPED_TRACE(path.toStdString() + " at " + std::to_string(format.sampleRate));
        PcmConverter converter(format);
        WaveOpen ours = OpenPlainWave(openBytes(path), converter);
        ASSERT_EQ(ours.result, WaveOpen::Opened);
        auto theirs = codecs->open(path, format, true);
        ASSERT_NE(theirs, nullptr);
        EXPECT_TRUE(ours.source->hasAudio());
        EXPECT_FALSE(ours.source->hasVideo());
        const QByteArray a = drain(*ours.source);
        const QByteArray b = drain(*theirs);
        EXPECT_GT(a.size(), 0);
        ASSERT_EQ(a.size(), b.size());
        EXPECT_TRUE(a == b) << "the samples differ";
    }
}

// A RIFF wave file put together chunk by chunk.
struct Wave {
    quint16 tag = 1;
    quint16 channels = 1;
    quint32 rate = 22050;
    quint16 bits = 16;
    int blockAlign = -1; // -1: what channels and bits make
    QByteArray before;   // chunks before "fmt "
    QByteArray between;  // chunks between "fmt " and "data"
    QByteArray after;    // chunks after "data"
    qint64 claimed = -1; // the data size the header gives; -1: the real one
    bool dataFirst = false;
    QByteArray samples;
};

QByteArray le(quint32 v, int bytes)
{
    QByteArray b(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        b[i] = char((v >> (8 * i)) & 0xff);
    return b;
}

QByteArray chunk(const char* id, const QByteArray& body)
{
    return QByteArray(id, 4) + le(quint32(body.size()), 4) + body +
           (body.size() % 2 ? QByteArray(1, '\0') : QByteArray());
}

QByteArray tone(int frames, int channels, int bits)
{
    QByteArray out;
    for (int i = 0; i < frames; ++i) {
        const double v = std::sin(2 * M_PI * 440 * i / 22050.0) * 0.6;
        for (int c = 0; c < channels; ++c) {
            if (bits == 8)
                out += char(quint8(128 + std::lround(v * 127) * (c ? -1 : 1)));
            else
                out += le(quint16(qint16(std::lround(v * 32767) * (c ? -1 : 1))), 2);
        }
    }
    return out;
}

QByteArray bytesOf(const Wave& w)
{
    const int align = w.blockAlign >= 0 ? w.blockAlign : w.channels * w.bits / 8;
    QByteArray fmt = le(w.tag, 2) + le(w.channels, 2) + le(w.rate, 4) +
                     le(w.rate * quint32(align), 4) + le(quint16(align), 2) + le(w.bits, 2);
    QByteArray data = QByteArray("data", 4) +
                      le(quint32(w.claimed >= 0 ? w.claimed : w.samples.size()), 4) + w.samples;
    QByteArray body = w.before;
    body += w.dataFirst ? data + chunk("fmt ", fmt) : chunk("fmt ", fmt) + w.between + data;
    body += w.after;
    return QByteArray("RIFF", 4) + le(quint32(body.size() + 4), 4) + "WAVE" + body;
}

struct WaveCase {
    const char* name;
    Wave wave;
    bool plain; // read by the program itself
};

Wave with(std::function<void(Wave&)> change)
{
    Wave w;
    w.samples = tone(5000, 1, 16);
    change(w);
    return w;
}

const WaveCase Cases[] = {
    {"mono 16-bit", with([](Wave&) {}), true},
    {"stereo 16-bit behind an odd-sized chunk",
     with([](Wave& w) {
         w.channels = 2;
         w.samples = tone(7001, 2, 16);
         w.before = chunk("LIST", QByteArray("INFOISFT\x05\0\0\0abcde", 17));
     }),
     true},
    {"stereo 8-bit with chunks around the data",
     with([](Wave& w) {
         w.channels = 2;
         w.bits = 8;
         w.rate = 11025;
         w.samples = tone(3000, 2, 8);
         w.between = chunk("fact", le(3000, 4));
         w.after = chunk("LIST", QByteArray("INFOjunk", 8));
     }),
     true},
    {"cut short, its last frame half there",
     with([](Wave& w) {
         w.claimed = w.samples.size() * 4;
         w.samples.chop(1);
     }),
     true},
    {"a longer format chunk",
     with([](Wave& w) { w.rate = 8000; }),
     true},
    {"extensible format", with([](Wave& w) { w.tag = 0xfffe; }), false},
    {"24-bit", with([](Wave& w) {
         w.bits = 24;
         w.samples = w.samples.left(3000 * 3);
     }),
     false},
    {"block alignment that does not fit", with([](Wave& w) { w.blockAlign = 4; }), false},
    {"data before its format", with([](Wave& w) { w.dataFirst = true; }), false},
    {"no data", with([](Wave& w) { w.claimed = 0; w.samples.clear(); }), false},
};

TEST(WaveReader, PlainWaveFilesGiveTheCodecLibrarysSamplesAndOthersGoToIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PcmConverter converter(DeviceFormats[0]);
    for (const WaveCase& c : Cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".wav");
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytesOf(c.wave));
        }
        if (c.plain) {
            expectSameAsTheCodecLibrary(path);
            continue;
        }
        EXPECT_EQ(OpenPlainWave(openBytes(path), converter).result, WaveOpen::NotPlain);
        // Whatever the codec library makes of it is what the players get.
        MediaFile file;
        EXPECT_EQ(file.open(path, DeviceFormats[0], true),
                  Codecs()->open(path, DeviceFormats[0], true) != nullptr);
    }
    EXPECT_EQ(OpenPlainWave(openBytes(dir.filePath("missing.wav")), converter).result,
              WaveOpen::Unreadable);
    QFile text(dir.filePath("text.wav"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a wave file at all");
    text.close();
    EXPECT_EQ(OpenPlainWave(openBytes(text.fileName()), converter).result, WaveOpen::NotPlain);
}

TEST(WaveReader, EverySoundOfTheSampleDiscIsReadAsTheCodecLibraryReadsIt)
{
    const QDir dir(QStringLiteral(OMBRIX_SAMPLE_DISC "/parts/WAV"));
    const QStringList names = dir.entryList({QStringLiteral("*.wav")}, QDir::Files);
    ASSERT_GE(names.size(), 30);
    for (const QString& name : names)
        expectSameAsTheCodecLibrary(dir.filePath(name));
}

// A player keeps its converter from file to file, and a rewind opens the file again: every
// open must sound as in a new player.
TEST(WaveReader, AFileOpenedAgainMidwayOrAfterOthersSoundsAsInANewPlayer)
{
    const QDir dir(QStringLiteral(OMBRIX_SAMPLE_DISC "/parts/WAV"));
    // Narrations alike in format one after the other, music, a click at another rate.
    const QStringList names{"file01.wav", "file02.wav", "bgm1.wav", "pi.wav", "file01.wav"};
    const auto drain = [](MediaFile& f) {
        while (f.step()) {
        }
        return f.pcm();
    };
    MediaFile kept;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString path = dir.filePath(name);
        // Cut off midway, as a stop and a rewind do, then played from the start.
        ASSERT_TRUE(kept.open(path, DeviceFormats[1], true));
        for (int i = 0; i < 3; ++i)
            kept.step();
        ASSERT_TRUE(kept.open(path, DeviceFormats[1], true));
        const QByteArray again = drain(kept);
        MediaFile fresh;
        ASSERT_TRUE(fresh.open(path, DeviceFormats[1], true));
        const QByteArray first = drain(fresh);
        ASSERT_GT(first.size(), 0);
        EXPECT_TRUE(again == first) << "differs from a new player's";
    }
}

} // namespace
} // namespace ombrix::media
