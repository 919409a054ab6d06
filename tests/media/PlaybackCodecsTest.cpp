// The playback library carries only the formats and codecs of the time, linked from FFmpeg's
// archives with its C code in place of the assembly. Each kind of file that discs of the time
// hold must come out of it as it comes out of the whole of FFmpeg (the transcoder library):
// the same streams, the same sound and the same pictures.
#include "platform/media/CodecLibrary.h"
#include "platform/media/MediaFile.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace ombrix::media {
namespace {

struct Clip {
    const char* name;      // file name; its suffix picks the container
    const char* size;      // picture size, or null for a sound file
    std::vector<const char*> codecs; // ffmpeg's options for the streams
};

// Two seconds of a moving test picture and a tone, made by the ffmpeg tool.
const Clip Clips[] = {
    {"mpeg1.mpg", "352x240", {"-c:v", "mpeg1video", "-c:a", "mp2"}},
    {"mpeg2.mpg", "352x240", {"-c:v", "mpeg2video", "-c:a", "mp2"}},
    {"mpeg4.avi", "320x240", {"-c:v", "mpeg4", "-c:a", "pcm_s16le"}},
    {"divx2.avi", "320x240", {"-c:v", "msmpeg4v2", "-c:a", "adpcm_ms"}},
    {"divx3.avi", "320x240", {"-c:v", "msmpeg4", "-c:a", "adpcm_ima_wav"}},
    {"cinepak.avi", "320x240", {"-c:v", "cinepak", "-c:a", "pcm_u8"}},
    {"msvideo1.avi", "160x120", {"-c:v", "msvideo1", "-c:a", "pcm_s16le"}},
    {"mjpeg.avi", "320x240", {"-c:v", "mjpeg", "-c:a", "pcm_mulaw"}},
    {"h263.avi", "352x288", {"-c:v", "h263", "-c:a", "pcm_alaw"}},
    {"h261.avi", "176x144", {"-c:v", "h261", "-c:a", "mp3", "-b:a", "64k"}},
    {"raw.avi", "160x120", {"-c:v", "rawvideo", "-pix_fmt", "bgr24", "-c:a", "wmav2"}},
    {"zmbv.avi", "160x120", {"-c:v", "zmbv", "-pix_fmt", "bgr0", "-c:a", "pcm_s16le"}},
    {"qtrle.mov", "160x120", {"-c:v", "qtrle", "-c:a", "adpcm_ima_qt"}},
    {"svq1.mov", "160x120", {"-c:v", "svq1", "-pix_fmt", "yuv410p", "-c:a", "pcm_s16be"}},
    {"yamaha.wav", nullptr, {"-c:a", "adpcm_yamaha"}},
    {"mp3.wav", nullptr, {"-c:a", "libmp3lame"}},
    {"float.wav", nullptr, {"-c:a", "pcm_f32le"}},
    {"gsm.wav", nullptr, {"-c:a", "libgsm_ms", "-ar", "8000", "-ac", "1"}},
    {"sound.aiff", nullptr, {"-c:a", "pcm_s16be"}},
    {"sound.au", nullptr, {"-c:a", "pcm_mulaw"}},
    {"sound.voc", nullptr, {"-c:a", "pcm_u8"}},
    {"layer2.mp2", nullptr, {"-c:a", "mp2"}},
};

QString makeClip(const QDir& dir, const Clip& clip)
{
    QStringList args{"-y", "-loglevel", "error"};
    if (clip.size)
        args << "-f" << "lavfi" << "-i"
             << QStringLiteral("testsrc=size=%1:rate=25").arg(QLatin1String(clip.size));
    args << "-f" << "lavfi" << "-i" << "sine=frequency=660:sample_rate=22050" << "-t" << "2";
    for (const char* option : clip.codecs)
        args << QString::fromLatin1(option);
    const QString path = dir.filePath(QString::fromLatin1(clip.name));
    args << path;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return {};
    return path;
}

struct Played {
    bool audio = false;
    bool video = false;
    QSize size;
    QByteArray pcm;
    std::vector<QImage> pictures;
};

Played play(const CodecTable* codecs, const QString& path)
{
    Played out;
    const PcmFormat format{44100, 2, false};
    auto source = codecs->open(path, format, true);
    if (!source)
        return out;
    out.audio = source->hasAudio();
    out.video = source->hasVideo();
    out.size = source->videoSize();
    Decoded decoded;
    for (bool more = true; more;) {
        more = source->step(decoded);
        for (VideoFrame& frame : decoded.frames) {
            out.pictures.push_back(source->toImage(frame.frame));
            MediaFile::release(frame);
        }
        decoded.frames.clear();
    }
    out.pcm = decoded.pcm;
    return out;
}

// The mean difference of two pictures' colour channels, 0 to 255.
double meanDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const uchar*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const uchar*>(y.constScanLine(row));
        for (int i = 0; i < x.width() * 4; i += 4)
            for (int c = 0; c < 3; ++c)
                sum += std::abs(int(p[i + c]) - int(q[i + c]));
    }
    return sum / (double(x.width()) * x.height() * 3);
}

class PlaybackCodecs : public testing::TestWithParam<Clip> {
protected:
    static void SetUpTestSuite() { dir_ = new QTemporaryDir; }
    static void TearDownTestSuite() { delete dir_; }
    static QTemporaryDir* dir_;
};

QTemporaryDir* PlaybackCodecs::dir_ = nullptr;

TEST_P(PlaybackCodecs, PlayAsTheWholeOfFfmpegPlays)
{
    const Clip& clip = GetParam();
    const CodecTable* playback = Codecs();
    const CodecTable* whole = Transcoder();
    ASSERT_NE(playback, nullptr);
    ASSERT_NE(whole, nullptr);
    const QString path = makeClip(QDir(dir_->path()), clip);
    ASSERT_FALSE(path.isEmpty()) << "ffmpeg could not make " << clip.name;

    const Played ours = play(playback, path);
    const Played theirs = play(whole, path);
    ASSERT_TRUE(theirs.audio || theirs.video) << "the whole of FFmpeg plays nothing";
    EXPECT_EQ(ours.audio, theirs.audio);
    EXPECT_EQ(ours.video, theirs.video);
    EXPECT_EQ(ours.size, theirs.size);
    EXPECT_EQ(playback->probeDurationMs(path), whole->probeDurationMs(path));

    // Sound: the same length, each 16-bit sample within 2 of FFmpeg's (its float decoders'
    // assembly rounds otherwise than their C code).
    ASSERT_EQ(ours.pcm.size(), theirs.pcm.size());
    EXPECT_EQ(ours.audio, ours.pcm.size() > 0);
    const auto* a = reinterpret_cast<const qint16*>(ours.pcm.constData());
    const auto* b = reinterpret_cast<const qint16*>(theirs.pcm.constData());
    int worst = 0;
    for (qsizetype i = 0; i < ours.pcm.size() / 2; ++i)
        worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    EXPECT_LE(worst, 2) << "sound samples differ by up to " << worst;

    // Pictures: as many, each alike to within a level on average (the C transforms are not
    // all bit for bit the assembly's); a wrong decoder or set-up differs by tens.
    ASSERT_EQ(ours.pictures.size(), theirs.pictures.size());
    EXPECT_EQ(ours.video, !ours.pictures.empty());
    for (size_t i = 0; i < ours.pictures.size(); ++i) {
        ASSERT_EQ(ours.pictures[i].size(), theirs.pictures[i].size()) << "picture " << i;
        EXPECT_LE(meanDifference(ours.pictures[i], theirs.pictures[i]), 1.0) << "picture " << i;
    }
}

// Sound is decoded ahead of the clock, and the pictures read along with it wait as read: only
// a few are decoded ahead of the one shown, and the rest follow as those are taken.
TEST(PlaybackPictures, AFewAreDecodedAheadAndTheRestAsTheyAreTaken)
{
    QTemporaryDir dir;
    const QString path =
        makeClip(QDir(dir.path()), {"ahead.mpg", "352x240", {"-c:v", "mpeg1video", "-c:a", "mp2"}});
    ASSERT_FALSE(path.isEmpty());
    const CodecTable* codecs = Codecs();
    ASSERT_NE(codecs, nullptr);
    const PcmFormat format{44100, 2, false};
    auto source = codecs->open(path, format, true);
    ASSERT_NE(source, nullptr);

    // A second of sound, as a player decoding ahead reads it, no picture taken meanwhile.
    Decoded out;
    const qsizetype second = qsizetype(format.sampleRate) * format.bytesPerFrame();
    while (out.pcm.size() < second && source->step(out)) {
        while (source->picturesToDecode(out))
            source->step(out);
    }
    ASSERT_GE(out.pcm.size(), second);
    EXPECT_GE(out.frames.size(), 1u);
    EXPECT_LE(out.frames.size(), 8u) << "pictures decoded a second ahead";
    EXPECT_GT(source->videoEndMs(), 900) << "the pictures read count as read";

    // Taking them one by one brings every picture of the two seconds, in order.
    qint64 lastPts = -1;
    int pictures = 0;
    for (bool more = true; more;) {
        more = source->step(out);
        for (; !out.frames.empty(); out.frames.pop_front()) {
            EXPECT_GT(out.frames.front().ptsMs, lastPts);
            lastPts = out.frames.front().ptsMs;
            ++pictures;
            MediaFile::release(out.frames.front());
        }
    }
    EXPECT_EQ(pictures, 50);
}

std::string clipName(const testing::TestParamInfo<Clip>& info)
{
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Media, PlaybackCodecs, testing::ValuesIn(Clips), clipName);

} // namespace
} // namespace ombrix::media
