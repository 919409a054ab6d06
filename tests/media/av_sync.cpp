// Plays a video with flashes and clicks at known instants through the media back end, in a
// real window with real sound output, and measures how far apart each flash reaches the
// screen and each click reaches the sound server.
//
// Usage: ombrix_av_sync VIDEO [SINK]
// Needs a display and a PulseAudio server (PULSE_SERVER) whose sink SINK (default
// "ombrix_null") is the default output. Prints one line per event and a summary:
//   frames: painted N distinct D of T
//   event K: picture P ms, sound S ms, sound - picture X ms (in the file: F ms)
//   sync: worst |error| W ms, mean error M ms over K events
// Exits 0 when it could measure, 1 when it could not (no flash, no click, no device).
#include "platform/MediaPlayer.h"
#include "platform/media/FfmpegBackend.h"
#include "platform/media/MediaFile.h"
#include "platform/media/VideoSurface.h"

#include <QApplication>
#include <QAudioDevice>
#include <QElapsedTimer>
#include <QEvent>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

using ombrix::media::MediaFile;
using ombrix::media::PcmFormat;

constexpr int Rate = 44100;
constexpr int ChunkFrames = Rate / 200; // 5 ms reads from the recorder
constexpr int Loud = 8000;              // a click sample, in 16-bit units
constexpr double QuietGapMs = 400;      // onsets closer than this belong to one event

double nowMs()
{
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool isFlash(const QImage& image)
{
    if (image.isNull())
        return false;
    return qGray(image.pixel(image.width() / 2, image.height() / 4)) > 200;
}

// Where the moving bar stands in a picture: tells one frame from the next.
int barPosition(const QImage& image)
{
    const int y = image.height() * 11 / 12;
    for (int x = 0; x < image.width(); ++x)
        if (qGreen(image.pixel(x, y)) > 150 && qRed(image.pixel(x, y)) < 120)
            return x;
    return -1;
}

void addOnset(std::vector<double>& onsets, double at)
{
    if (onsets.empty() || at - onsets.back() > QuietGapMs)
        onsets.push_back(at);
}

// The instants of the flashes and clicks on the file's own timeline.
bool fileOnsets(const QString& path, std::vector<double>* flashes, std::vector<double>* clicks,
                int* frames)
{
    MediaFile file;
    PcmFormat pcm;
    pcm.sampleRate = Rate;
    pcm.channels = 1;
    if (!file.open(path, pcm, true))
        return false;
    for (bool more = true; more;) {
        more = file.step();
        for (auto& frame : file.frames()) {
            ++*frames;
            if (isFlash(file.toImage(frame.frame)))
                addOnset(*flashes, double(frame.ptsMs));
            MediaFile::release(frame);
        }
        file.frames().clear();
        const auto* samples = reinterpret_cast<const qint16*>(file.pcm().constData());
        const qint64 count = file.pcm().size() / 2;
        for (qint64 i = 0; i < count; ++i)
            if (std::abs(samples[i]) > Loud)
                addOnset(*clicks, double(file.pcmBase() + i) * 1000.0 / Rate);
        file.dropPcmBefore(file.pcmEnd());
    }
    return true;
}

// Reads the sink's monitor in small pieces and notes when each click came out of the sink,
// on the steady clock: the time a piece was read, less what the server still held behind it.
// The server's report of what it holds is unreliable for a moment after a stream starts
// (one read may say 200 ms where every other says nearly nothing), so the median of all the
// reports of the run is taken.
class Recorder {
public:
    bool start(const char* monitor)
    {
        pa_sample_spec spec{PA_SAMPLE_S16LE, Rate, 1};
        pa_buffer_attr attr{};
        attr.maxlength = uint32_t(-1);
        attr.fragsize = ChunkFrames * 2;
        int error = 0;
        stream_ = pa_simple_new(nullptr, "ombrix-av-sync", PA_STREAM_RECORD, monitor, "monitor",
                                &spec, nullptr, &attr, &error);
        if (!stream_) {
            std::fprintf(stderr, "cannot record %s: %s\n", monitor, pa_strerror(error));
            return false;
        }
        thread_ = std::thread([this] { run(); });
        return true;
    }
    void stop()
    {
        running_ = false;
        if (thread_.joinable())
            thread_.join();
        if (stream_)
            pa_simple_free(stream_);
        stream_ = nullptr;
    }
    double medianBehindMs()
    {
        std::lock_guard lock(mutex_);
        if (behind_.empty())
            return 0;
        std::vector<double> sorted = behind_;
        std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
        return sorted[sorted.size() / 2];
    }
    double maxBehindMs()
    {
        std::lock_guard lock(mutex_);
        return behind_.empty() ? 0 : *std::max_element(behind_.begin(), behind_.end());
    }
    std::vector<double> onsets()
    {
        const double behind = medianBehindMs();
        std::lock_guard lock(mutex_);
        std::vector<double> result;
        for (double readAt : readOnsets_)
            result.push_back(readAt - behind);
        return result;
    }

private:
    void run()
    {
        std::vector<qint16> chunk(ChunkFrames);
        while (running_) {
            int error = 0;
            if (pa_simple_read(stream_, chunk.data(), chunk.size() * 2, &error) < 0)
                return;
            const double readAt = nowMs();
            const double behindMs = double(pa_simple_get_latency(stream_, &error)) / 1000.0;
            std::lock_guard lock(mutex_);
            behind_.push_back(behindMs);
            for (int i = 0; i < ChunkFrames; ++i) {
                if (std::abs(chunk[size_t(i)]) <= Loud)
                    continue;
                addOnset(readOnsets_, readAt - double(ChunkFrames - 1 - i) * 1000.0 / Rate);
            }
        }
    }

    pa_simple* stream_ = nullptr;
    std::thread thread_;
    std::atomic<bool> running_{true};
    std::mutex mutex_;
    std::vector<double> readOnsets_;
    std::vector<double> behind_;
};

// Notes every picture the video surface paints: when, and which frame it was.
class PaintWatch : public QObject {
public:
    std::vector<double> flashes;
    std::set<int> bars;
    int painted = 0;

private:
    qint64 lastKey_ = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* surface = qobject_cast<ombrix::media::VideoSurface*>(watched);
            if (!surface)
                return false;
            const QImage image = surface->currentFrame();
            // A repaint of the picture already on show (an expose) is not a new frame.
            if (image.cacheKey() == lastKey_)
                return false;
            lastKey_ = image.cacheKey();
            ++painted;
            bars.insert(barPosition(image));
            if (isFlash(image))
                addOnset(flashes, nowMs());
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: ombrix_av_sync VIDEO [SINK]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QByteArray monitor = QByteArray(argc > 2 ? argv[2] : "ombrix_null") + ".monitor";

    std::vector<double> fileFlashes, fileClicks;
    int fileFrames = 0;
    if (!fileOnsets(path, &fileFlashes, &fileClicks, &fileFrames) || fileFlashes.empty() ||
        fileFlashes.size() != fileClicks.size()) {
        std::fprintf(stderr, "the file holds %zu flashes and %zu clicks\n", fileFlashes.size(),
                     fileClicks.size());
        return 1;
    }
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        std::fprintf(stderr, "no sound output device\n");
        return 1;
    }

    QWidget window;
    window.resize(640, 480);
    window.setStyleSheet(QStringLiteral("background: black"));
    window.show();

    Recorder recorder;
    if (!recorder.start(monitor.constData()))
        return 1;

    auto backend = ombrix::createFfmpegBackend();
    std::unique_ptr<ombrix::MediaPlayer> player(
        backend->createPlayer(QStringLiteral("AVI"), nullptr));
    player->setVideoWindow(&window);
    player->setFileName(path);
    player->command(ombrix::MediaCommand::Open);
    if (!player->isOpen()) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        recorder.stop();
        return 1;
    }

    PaintWatch watch;
    QPointer<QWidget> surface;
    bool ended = false;
    QObject::connect(player.get(), &ombrix::MediaSource::mediaEvent,
                     [&](const QString&, const QString& op, const QString&, bool) {
                         if (op == QLatin1String("end"))
                             ended = true;
                     });
    player->command(ombrix::MediaCommand::Play);
    QElapsedTimer limit;
    limit.start();
    while (!ended && limit.elapsed() < 30'000) {
        if (!surface) {
            surface = window.findChild<QWidget*>(QStringLiteral("VideoSurface"));
            if (surface)
                surface->installEventFilter(&watch);
        }
        app.processEvents(QEventLoop::AllEvents, 5);
    }
    // The last click may still be on its way through the server.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        app.processEvents(QEventLoop::AllEvents, 5);
    recorder.stop();
    player->command(ombrix::MediaCommand::Close);

    const std::vector<double> clicks = recorder.onsets();
    std::printf("monitor latency reported: median %.1f ms, at most %.1f ms\n",
                recorder.medianBehindMs(), recorder.maxBehindMs());
    std::printf("frames: painted %d distinct %zu of %d\n", watch.painted, watch.bars.size(),
                fileFrames);
    if (!ended) {
        std::printf("the video did not end within 30 s\n");
        return 1;
    }
    if (watch.flashes.size() != fileFlashes.size() || clicks.size() != fileClicks.size()) {
        std::printf("saw %zu flashes and heard %zu clicks; the file holds %zu\n",
                    watch.flashes.size(), clicks.size(), fileFlashes.size());
        return 1;
    }
    double worst = 0, sum = 0;
    for (size_t k = 0; k < clicks.size(); ++k) {
        const double inFile = fileClicks[k] - fileFlashes[k];
        const double played = clicks[k] - watch.flashes[k];
        const double error = played - inFile;
        worst = std::max(worst, std::abs(error));
        sum += error;
        std::printf("event %zu: picture %.1f ms, sound %.1f ms, sound - picture %.1f ms "
                    "(in the file: %.1f ms)\n",
                    k + 1, watch.flashes[k] - watch.flashes[0], clicks[k] - watch.flashes[0],
                    played, inFile);
    }
    std::printf("sync: worst |error| %.1f ms, mean error %.1f ms over %zu events\n", worst,
                sum / double(clicks.size()), clicks.size());
    return 0;
}
