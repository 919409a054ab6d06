/*
 * Draws the frames and builds the soundtracks of six sample videos, then has them written to disk.
 * WriteVideos picks paths, titles and colours, and three helpers each fill a VideoSpec and pass it
 * to EncodeVideo. Pictures go in as a callback that paints a frame from its number alone, with no
 * state kept between frames, while the audio is a complete sample buffer built beforehand.
 */
#include "gen/Art.h"
#include "gen/GlyphText.h"
#include "gen/Synth.h"
#include "gen/Video.h"

#include <QPainter>

namespace ombrix::disc {

namespace {

struct VideoLook {
    QString title;
    QRgb top, bottom, ball;
};

// A frame of a sample video: its title, a ball that moves across the picture, a progress
// bar and a time counter with the frame number.
QImage drawFrame(const VideoLook& look, int width, int height, int frame, int frames, double fps)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    DrawBackdrop(p, image.rect(), look.top, look.bottom);
    DrawCaption(p, look.title, QRect(0, 8, width, 30), 20, 0xFFF080);

    // The ball runs out and back once per period of four seconds. In the 320x240 AVI at 15 fps,
    // ball is 40, span 280 and period 60, so x is 140 at frame 15, 280 at frame 30 and 140 again
    // at frame 45.
    const int ball = height / 6;
    const int span = width - ball;
    const int period = int(fps * 4);
    const int phase = frame % period;
    const int x =
        phase < period / 2 ? span * phase / (period / 2) : span * (period - phase) / (period / 2);
    const double wave = Synth::Sine(double(frame) / (fps * 1.5));
    const int y = height / 2 - ball / 2 + int(wave * height / 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(look.ball));
    p.drawEllipse(QRect(x, y, ball, ball));
    p.setBrush(QColor(0xFFFFFF));
    p.drawEllipse(QRect(x + ball / 4, y + ball / 4, ball / 4, ball / 4));

    p.fillRect(QRect(10, height - 58, width - 20, 6), QColor(0x303030));
    // Counting from frame + 1 makes the bar reach full width on the last frame; multiplying before
    // dividing keeps the integer fraction from truncating to zero.
    p.fillRect(QRect(10, height - 58, (width - 20) * (frame + 1) / frames, 6), QColor(0xFFE000));

    // Time is cut down to whole hundredths of a second, then split: frame 89 at 15 fps gives 593,
    // shown as 00:05.93.
    const int hundredths = int(frame * 100 / fps);
    const QString counter = QStringLiteral("%1:%2.%3")
                                .arg(hundredths / 6000, 2, 10, QLatin1Char('0'))
                                .arg(hundredths / 100 % 60, 2, 10, QLatin1Char('0'))
                                .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    p.fillRect(QRect(0, height - 46, width, 46), QColor(Qt::black));
    DrawCaption(p, counter, QRect(0, height - 46, width - 90, 46), 30, 0xFFFFFF);
    GlyphText::Draw(p, QStringLiteral("#%1").arg(frame, 3, 10, QLatin1Char('0')), 14,
                    QPointF(width - 80, height - 32), QColor(0xA0A0A0));
    return image;
}

// Size and frame rate come from the VideoSpec defaults and are repeated as literals here, so a
// changed default must be changed here too. The title also seeds the music, so editing it can
// alter the sound.
void product(const QString& path, const VideoLook& look, int frames)
{
    VideoSpec spec;
    spec.frames = frames;
    const double fps = 30000.0 / 1001;
    spec.draw = [look, frames, fps](int f) { return drawFrame(look, 352, 240, f, frames, fps); };
    spec.audio = Synth::Music(Synth::Seed(look.title), spec.sampleRate, 5);
    // Fits the music to the picture, cutting any excess or padding with silence: 300 frames last
    // 10.01 seconds, about 441441 samples.
    spec.audio.resize(size_t(frames / fps * spec.sampleRate));
    EncodeVideo(spec, path);
}

// The callback repeats the size, frame count and rate set in spec, and both places must agree.
// Ninety frames at 15 fps last 6 seconds.
void aviDemo(const QString& path, const VideoLook& look)
{
    VideoSpec spec;
    spec.kind = VideoSpec::Kind::Avi;
    spec.width = 320;
    spec.height = 240;
    spec.fpsNum = 15;
    spec.fpsDen = 1;
    spec.frames = 90;
    spec.bitRate = 300000;
    spec.sampleRate = 11025;
    spec.draw = [look](int f) { return drawFrame(look, 320, 240, f, 90, 15); };
    spec.audio = Synth::Music(Synth::Seed(look.title), spec.sampleRate, 3);
    EncodeVideo(spec, path);
}

// A video for measuring how well sound and picture keep together: a dark picture with a bar
// that moves every frame, turned white for three frames at each whole second from 1 to 5,
// and silence with a short loud click at the same instants.
void syncVideo(const QString& path)
{
    VideoSpec spec;
    spec.fpsNum = 25;
    spec.fpsDen = 1;
    spec.frames = 150;
    spec.draw = [](int f) {
        QImage image(352, 240, QImage::Format_RGB32);
        // The first test keeps frame 0 dark; flashes cover frames 25 to 27, 50 to 52 and so on up
        // to 125 to 127.
        const bool flash = f >= 25 && f % 25 < 3;
        image.fill(flash ? QColor(Qt::white) : QColor(0x202020));
        QPainter p(&image);
        p.fillRect(QRect(f * 2 % 352, 200, 8, 40), QColor(0x40C040));
        return image;
    };
    spec.audio.assign(size_t(spec.sampleRate) * spec.frames / 25, 0.0);
    // A click lasts 10 ms, or 441 samples. Second s starts at sample s * 44100 and at frame s *
    // 25, which lines up click and flash; the last click ends well inside the 264600-sample
    // buffer.
    const int clickLength = spec.sampleRate / 100;
    for (int second = 1; second <= 5; ++second)
        for (int i = 0; i < clickLength; ++i)
            spec.audio[size_t(second * spec.sampleRate + i)] =
                0.9 * Synth::Sine(double(i) * 2000 / spec.sampleRate);
    EncodeVideo(spec, path);
}

} // namespace

void WriteVideos(const QString& root)
{
    product(root + QStringLiteral("/mpeg/tolvi03.mpg"),
            {QStringLiteral("製品紹介ビデオ１"), 0x102040, 0x4080C0, 0xFF6040}, 300);
    product(root + QStringLiteral("/mpeg/tolvi01.mpg"),
            {QStringLiteral("製品紹介ビデオ２"), 0x301020, 0xC06080, 0x40E0FF}, 300);
    product(root + QStringLiteral("/demo/hagaki.mpg"),
            {QStringLiteral("デモ：はがき名人"), 0x203010, 0x80A040, 0xFFFFFF}, 150);
    aviDemo(root + QStringLiteral("/demo/sora.avi"),
            {QStringLiteral("デモ：空の映像詩"), 0x103060, 0x80C0FF, 0xFFFFFF});
    aviDemo(root + QStringLiteral("/demo/UMI.AVI"),
            {QStringLiteral("デモ：海のいきもの映像館"), 0x002040, 0x2080A0, 0xFFA040});
    syncVideo(root + QStringLiteral("/mpeg/avsync.mpg"));
}

} // namespace ombrix::disc
