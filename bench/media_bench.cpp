// Media back end figures, measured in one run:
//  - CPU time of playing an MPEG-1 video to its end (decode, convert, present offscreen)
//    against `ffmpeg -i FILE -f null -` on the same file;
//  - delay from "Play" of a click to its first sample handed to the output;
//  - peak memory and resident memory across repeated plays.
// Usage: ombrix_media_bench [VIDEO.mpg]   (without a file, a 10 s 352x240 one is made)
// Runs on the platform Qt picks (QT_QPA_PLATFORM=offscreen for no display) and on the audio
// device the environment gives (none: the silent output).
#include "platform/MallocArenas.h"
#include "platform/media/FfmpegPlayer.h"

#include <QApplication>
#include <QAudioDevice>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using ombrix::MediaCommand;
using ombrix::MediaPlayer;
using ombrix::media::FfmpegPlayer;

namespace {

double seconds(const timeval& t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

double selfCpu()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return seconds(r.ru_utime) + seconds(r.ru_stime);
}

// Runs a command and returns its CPU time (user + system), or -1 when it failed.
double childCpu(const std::vector<std::string>& args)
{
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage r{};
    if (pid < 0 || wait4(pid, &status, 0, &r) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return seconds(r.ru_utime) + seconds(r.ru_stime);
}

// CPU seconds of each of this process's threads by name (threads of one name added up).
std::map<std::string, double> threadCpu()
{
    std::map<std::string, double> byName;
    const double tick = double(sysconf(_SC_CLK_TCK));
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile statFile(tasks.filePath(tid + QStringLiteral("/stat")));
        if (!statFile.open(QIODevice::ReadOnly))
            continue;
        const QByteArray stat = statFile.readAll();
        // pid (comm) state ...: the name may hold blanks, so split after its closing bracket.
        const qsizetype open = stat.indexOf('('), close = stat.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (fields.size() < 13)
            continue;
        const double cpu = (fields[11].toDouble() + fields[12].toDouble()) / tick;
        byName[stat.mid(open + 1, close - open - 1).toStdString()] += cpu;
    }
    return byName;
}

qint64 statusKb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Counts the pictures painted on the screen.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Runs the event loop (so pictures are painted) until the player stops.
void playToEnd(MediaPlayer& p)
{
    p.command(MediaCommand::Play);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (p.mode() == MediaPlayer::ModeStopped)
            loop.quit();
    });
    poll.start(50);
    loop.exec();
}

void writeClick(const QString& path)
{
    // 80 ms of a decaying 2 kHz tone, 22.05 kHz mono.
    const int rate = 22050, frames = rate * 80 / 1000;
    QByteArray pcm(frames * 2, '\0');
    auto* s = reinterpret_cast<qint16*>(pcm.data());
    for (int i = 0; i < frames; ++i)
        s[i] = qint16(10000 * std::exp(-i / 400.0) * std::sin(2 * M_PI * 2000 * i / rate));
    QByteArray wav("RIFF");
    auto u32 = [&](quint32 v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](quint16 v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    u32(36 + pcm.size());
    wav += "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    wav += "data";
    u32(pcm.size());
    wav += pcm;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(wav);
}

} // namespace

int main(int argc, char** argv)
{
    // As the program does, so that its figures are the program's.
    ombrix::LimitMallocArenas();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QString video = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath("bench.mpg");
    if (argc <= 1) {
        std::vector<std::string> make{"ffmpeg",
                                      "-y",
                                      "-loglevel",
                                      "error",
                                      "-f",
                                      "lavfi",
                                      "-i",
                                      "testsrc=size=352x240:rate=25",
                                      "-f",
                                      "lavfi",
                                      "-i",
                                      "sine=frequency=440",
                                      "-t",
                                      "10",
                                      "-c:v",
                                      "mpeg1video",
                                      "-b:v",
                                      "1150k",
                                      "-c:a",
                                      "mp2",
                                      "-f",
                                      "mpeg",
                                      video.toStdString()};
        if (childCpu(make) < 0) {
            std::fprintf(stderr, "ffmpeg could not make the sample video\n");
            return 1;
        }
    }
    const bool device = !QMediaDevices::defaultAudioOutput().isNull();
    std::printf("audio output: %s\n", device ? "device" : "none (silent output)");

    // ffmpeg's own decode of the file, for reference; the median of three runs, as for the
    // player, so that a busy machine moves the figures less.
    std::vector<double> ffmpegCpus;
    for (int i = 0; i < 3; ++i)
        ffmpegCpus.push_back(childCpu(
            {"ffmpeg", "-loglevel", "error", "-i", video.toStdString(), "-f", "null", "-"}));
    std::sort(ffmpegCpus.begin(), ffmpegCpus.end());
    const double ffmpegCpu = ffmpegCpus.front() < 0 ? -1 : ffmpegCpus[1];

    QWidget window;
    window.resize(356, 244);
    window.show();
    FfmpegPlayer player(QStringLiteral("AVI"));
    player.setVideoWindow(&window);
    player.setFileName(video);

    std::vector<qint64> rssAfterPlay;
    std::vector<double> playerCpus;
    std::map<std::string, std::vector<double>> threadCpus;
    double durationS = 0;
    PaintCounter counter;
    const int videoPlays = 3;
    for (int i = 0; i < videoPlays; ++i) {
        player.command(MediaCommand::Open);
        if (!player.isOpen()) {
            std::fprintf(stderr, "cannot open %s\n", qPrintable(video));
            return 1;
        }
        if (i == 0 && player.videoSurface())
            player.videoSurface()->installEventFilter(&counter);
        const double before = selfCpu();
        const auto threadsBefore = threadCpu();
        playToEnd(player);
        playerCpus.push_back(selfCpu() - before);
        for (const auto& [name, cpu] : threadCpu()) {
            const auto was = threadsBefore.find(name);
            threadCpus[name].push_back(cpu - (was == threadsBefore.end() ? 0 : was->second));
        }
        if (i == 0)
            durationS = double(player.position()) / 1000;
        player.command(MediaCommand::Close);
        rssAfterPlay.push_back(statusKb("VmRSS:"));
    }

    // The click: opened once, played and rewound again and again, as the sound window does.
    const QString clickPath = dir.filePath("click.wav");
    writeClick(clickPath);
    FfmpegPlayer click(QStringLiteral("MM1"));
    click.setFileName(clickPath);
    click.command(MediaCommand::Open);
    std::vector<double> delaysMs;
    const qint64 rssBeforeClicks = statusKb("VmRSS:");
    for (int i = 0; i < 100; ++i) {
        click.setWait(true);
        click.command(MediaCommand::Play);
        delaysMs.push_back(double(click.lastStartDelayNs()) / 1e6);
        click.command(MediaCommand::Prev);
    }
    const qint64 rssAfterClicks = statusKb("VmRSS:");
    std::sort(delaysMs.begin(), delaysMs.end());

    std::sort(playerCpus.begin(), playerCpus.end());
    const double playerCpu = playerCpus[playerCpus.size() / 2];
    std::printf("video: %s (%.2f s, %d pictures painted in the first play)\n", qPrintable(video),
                durationS, counter.paints);
    if (ffmpegCpu > 0)
        std::printf(
            "cpu (median of 3): player %.3f s, ffmpeg -f null %.3f s, ratio %.2f (goal <= 1.2)\n",
            playerCpu, ffmpegCpu, playerCpu / ffmpegCpu);
    else
        std::printf("cpu: player %.3f s, ffmpeg reference failed\n", playerCpu);
    std::printf("click play-to-first-sample: median %.2f ms, 95th %.2f ms, max %.2f ms "
                "(goal < 30 ms)\n",
                delaysMs[delaysMs.size() / 2], delaysMs[delaysMs.size() * 95 / 100],
                delaysMs.back());
    std::printf("cpu by thread (mean of %d plays):", videoPlays);
    for (const auto& [name, cpus] : threadCpus) {
        double sum = 0;
        for (double c : cpus)
            sum += c;
        if (sum / videoPlays >= 0.005)
            std::printf(" %s %.3f s;", name.c_str(), sum / videoPlays);
    }
    std::printf("\n");
    std::printf("memory: peak %.1f MB; resident after each video play:",
                statusKb("VmHWM:") / 1024.0);
    for (qint64 kb : rssAfterPlay)
        std::printf(" %.1f", kb / 1024.0);
    std::printf(" MB; growth over plays 2..%d: %+lld kB; over 100 clicks: %+lld kB\n", videoPlays,
                static_cast<long long>(rssAfterPlay.back() - rssAfterPlay[1]),
                static_cast<long long>(rssAfterClicks - rssBeforeClicks));
    return 0;
}
